#include "setup/ui/program_folder_box.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

QGroupBox* ProgramFolderBox(const std::filesystem::path& folder) {
    auto* box = new QGroupBox(QStringLiteral("Settings folder"));
    auto* shown = new QLineEdit(QString::fromStdString(folder.string()));
    shown->setObjectName(QStringLiteral("TxtProgramFolder"));
    shown->setAccessibleName(box->title());
    shown->setReadOnly(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(shown);
    return box;
}
