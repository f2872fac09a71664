// Values are the program's text (Windows-1252 bytes) converted at this boundary;
// every save is written through at once, as the program keeps nothing unsaved.
// QSettings replaces its file whole (a temporary file renamed over it), so a
// crash mid-save leaves the old store; a save that fails is reported.
#include "platform/qt/qt_user_settings.h"

#include "platform/dialogs.h"
#include "platform/qt/text_codec.h"

namespace {
QString KeyOf(std::string_view section, std::string_view key) {
    return FromCp1252(section) + QLatin1Char('/') + FromCp1252(key);
}
}  // namespace

QtUserSettings::QtUserSettings()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(kProgramTitle))) {}

QtUserSettings::QtUserSettings(const QString& fileName, QSettings::Format format)
    : m_settings(std::make_unique<QSettings>(fileName, format)) {}

std::string QtUserSettings::Get(std::string_view section, std::string_view key,
                                std::string_view defaultValue) {
    const QVariant value = m_settings->value(KeyOf(section, key));
    if (!value.isValid()) return std::string(defaultValue);
    return ToCp1252(value.toString());
}

void QtUserSettings::Save(std::string_view section, std::string_view key, std::string_view value) {
    m_settings->setValue(KeyOf(section, key), FromCp1252(value));
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError || m_failureReported) return;
    m_failureReported = true;
    if (m_reportFailure) m_reportFailure(ToCp1252(m_settings->fileName()));
}

void QtUserSettings::OnSaveFailure(std::function<void(const std::string& file)> report) {
    m_reportFailure = std::move(report);
}
