// The file-open dialog. Filters come in the "description|pattern" form; the
// pattern "*.*" means every file, names without a dot included, as it does
// where that form comes from.
#include "platform/qt/qt_file_chooser.h"

#include "platform/file_path.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"

namespace {
QString QtPattern(const QString& pattern) { return pattern == "*.*" ? "*" : pattern; }

// "All Files (*.*)|*.*" -> "All Files (*.*) (*)"; the dialog hides the
// trailing pattern and shows the description as given.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = FromCp1252(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QtPattern(parts[i + 1]) + ")";
    return filters;
}

QString QtPath(const std::string& text) {
    return QString::fromStdString(FileSystemPath(text).string());
}
}  // namespace

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const std::string& startFolder,
                                                const std::string& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(NameFilters(filter));
    dialog->setDirectory(QtPath(FolderOfLocation(startFolder)));
    FitToScreen(*dialog);
    return dialog;
}

std::string QtFileChooser::ChooseFileToOpen(const std::string& startFolder,
                                            const std::string& filter) {
    const auto dialog = MakeOpenFileDialog(m_parent, startFolder, filter);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return PathText(std::filesystem::path(dialog->selectedFiles().first().toStdString()));
}
