// The list is filled before its signal is connected, so opening the window
// writes nothing: a station that never touches it keeps no Converse keys.
#include "setup/ui/converse_settings_box.h"

#include <QComboBox>
#include <QFormLayout>

#include "setup/converse_settings.h"

ConverseSettingsBox::ConverseSettingsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Converse"), parent), m_settings(settings) {
    setObjectName("ConverseSettingsBox");
    cboEncoding = new QComboBox;
    cboEncoding->setObjectName("cboEncoding");
    cboEncoding->addItem(QStringLiteral("Windows-1252"), int(TextEncoding::Windows1252));
    cboEncoding->addItem(QStringLiteral("UTF-8"), int(TextEncoding::Utf8));
    // The form's label is the list's buddy, which a screen reader announces.
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Session Text Encoding"), cboEncoding);

    cboEncoding->setCurrentIndex(
        cboEncoding->findData(int(ReadConverseSettings(settings).encoding)));
    connect(cboEncoding, &QComboBox::currentIndexChanged, this, [this] {
        SaveConverseSettings(m_settings,
                             {.encoding = TextEncoding(cboEncoding->currentData().toInt())});
    });
}
