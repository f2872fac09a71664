// The setup window's widgets and handlers. The work on settings files is in
// setup/directory_setup; this turns clicks into those calls and shows the
// results in this window and in the main window.
#include "setup/ui/frm_directory.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "platform/qt/bgr_color.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "setup/directory_setup.h"
#include "setup/link_settings.h"
#include "setup/operator_settings.h"
#include "setup/settings_store.h"
#include "setup/typed_settings.h"
#include "setup/ui/converse_settings_box.h"
#include "setup/ui/dir_list.h"
#include "setup/ui/drive_list.h"
#include "setup/ui/file_list.h"
#include "setup/ui/link_settings_box.h"
#include "setup/ui/mailbox_limits_box.h"
#include "setup/ui/modem_settings_box.h"
#include "setup/ui/operator_settings_box.h"
#include "setup/ui/program_folder_box.h"
#include "setup/ui/yapp_receive_box.h"
#include "setup/user_setting_keys.h"
#include "station/station.h"
#include "terminal/font_size.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

namespace {
// The link, monitor, modem, encoding, YAPP receive, mailbox and folder settings scroll in one
// column, so the window keeps its size however many there are; sideways too where the
// column is narrower than its boxes.
QScrollArea* StationSettingsArea(Station& s) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* link = new LinkSettingsBox(s.userSettings());
    QObject::connect(link, &LinkSettingsBox::Changed, link, [&s] { LoadLinkParameters(s); });
    column->addWidget(link);
    auto* choices = new OperatorSettingsBox(s.userSettings());
    QObject::connect(choices, &OperatorSettingsBox::Changed, choices,
                     [&s] { LoadOperatorSettings(s); });
    column->addWidget(choices);
    column->addWidget(new ModemSettingsBox(s.userSettings()));
    column->addWidget(new ConverseSettingsBox(s.userSettings()));
    column->addWidget(new YappReceiveBox(s.userSettings()));
    column->addWidget(new MailboxLimitsBox(s.userSettings()));
    column->addWidget(ProgramFolderBox(s.ProgramFolder()));
    column->addStretch();
    auto* area = new QScrollArea;
    area->setWidget(inner);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setAccessibleName("Station settings");
    return area;
}

const QStringList kFontSizes{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24"};

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(const char* name, const char* caption) {
    return Named(new QPushButton(caption), name);
}

QLineEdit* TextBox(const char* name) { return Named(new QLineEdit, name); }

QFrame* PictureBox(const char* name) {
    auto* box = Named(new QFrame, name);
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(40, 22);
    box->setAutoFillBackground(true);
    return box;
}

void Paint(QFrame* picture, std::uint32_t color) {
    QPalette p = picture->palette();
    p.setColor(QPalette::Window, FromBgr(color));
    picture->setPalette(p);
    picture->update();
}

std::string Std(const QString& text) { return ToCp1252(text); }

}  // namespace

frmDirectory* frmDirectory::Open(Station& s, FrmTerminal& terminal) {
    auto* window = new frmDirectory(s, terminal);
    window->show();
    return window;
}

frmDirectory::frmDirectory(Station& s, FrmTerminal& terminal, QWidget* parent)
    : QWidget(parent), m_s(s), m_terminal(terminal) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Form1");
    CommonDialog1 = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor picked = QColorDialog::getColor(initial, this);
        return picked.isValid() ? std::optional<QColor>(picked) : std::nullopt;
    };
    const std::array<QGroupBox*, 4> groups{
        CreateGroup("Set DRIVE and DIRECTORY to Receive", 0, Text8 = TextBox("Text8"),
                    {Command1 = Button("Command1", "ENTER"), Text1 = TextBox("Text1"),
                     CmdCreatDir = Button("CmdCreatDir", "Creat Directory"),
                     Command2 = Button("Command2", "Save Directory")}),
        CreateGroup("Set DRIVE and DIRECTORY to SEND", 1, Text2 = TextBox("Text2"),
                    {Command4 = Button("Command4", "ENTER"), Text3 = TextBox("Text3"),
                     Command5 = Button("Command5", "Creat Directory"),
                     Command6 = Button("Command6", "Save Directory")}),
        CreateGroup("Set DRIVE and DIRECTORY of Soundmodem", 2, Text5 = TextBox("Text5"),
                    {Command8 = Button("Command8", "ENTER")}),
        CreateGroup("Set DRIVE and DIRECTORY of TERMINAL Program", 3, Text6 = TextBox("Text6"),
                    {Command9 = Button("Command9", "ENTER")}),
    };
    std::tie(Drive1, Dir1, File1) =
        std::tuple(m_groups[0].drive, m_groups[0].dir, m_groups[0].file);
    std::tie(Drive2, Dir2, File2) =
        std::tuple(m_groups[1].drive, m_groups[1].dir, m_groups[1].file);
    std::tie(Drive3, Dir3, File3) =
        std::tuple(m_groups[2].drive, m_groups[2].dir, m_groups[2].file);
    std::tie(Drive4, Dir4, File4) =
        std::tuple(m_groups[3].drive, m_groups[3].dir, m_groups[3].file);
    Text1->setAccessibleName("New receive folder name");
    Text3->setAccessibleName("New send folder name");
    m_groups[1].folderRecord = settings_files::kSendFolderRecord;
    m_groups[2].folderRecord = settings_files::kSoundModemFolderRecord;
    m_groups[3].folderRecord = settings_files::kTerminalProgramFolderRecord;
    LayOut(groups);
    ConnectHandlers();
    Form_Load();
}

QGroupBox* frmDirectory::CreateGroup(const char* title, int index, QLineEdit* display,
                                     std::initializer_list<QWidget*> buttonRow) {
    Group& g = m_groups[index];
    const QString n = QString::number(index + 1);
    g.drive = Named(new DriveList, qPrintable("Drive" + n));
    g.dir = Named(new DirList, qPrintable("Dir" + n));
    g.file = Named(new FileList, qPrintable("File" + n));
    g.display = display;
    display->setReadOnly(true);
    // The boxes have no labels of their own; a screen reader names them so.
    const QString group(title);
    g.drive->setAccessibleName(group + ": drive");
    g.dir->setAccessibleName(group + ": folders");
    g.file->setAccessibleName(group + ": files");
    display->setAccessibleName(group + ": stored location");

    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    grid->addWidget(g.drive, 0, 0);
    grid->addWidget(g.dir, 1, 0);
    grid->addWidget(g.file, 0, 1, 2, 1);
    grid->addWidget(display, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : buttonRow) buttons->addWidget(w);
    grid->addLayout(buttons, 3, 0, 1, 2);
    return box;
}

QWidget* frmDirectory::CreateCallsignBox() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* listLabel = new QLabel("Click on Your Station Call Sign");
    List2 = Named(new QListWidget, "List2");
    listLabel->setBuddy(List2);
    auto* newLabel = new QLabel("Enter New Call Sign");
    Text4 = TextBox("Text4");
    newLabel->setBuddy(Text4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAdd = Button("CmdAdd", "Add New Call Sign"));
    buttons->addWidget(CommandDelete = Button("CommandDelete", "Delete"));
    v->addWidget(listLabel);
    v->addWidget(List2);
    v->addWidget(newLabel);
    v->addWidget(Text4);
    v->addLayout(buttons);
    return box;
}

QWidget* frmDirectory::CreateColorBox() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* sizeLabel = new QLabel("Terminal Text Size");
    cboTerminalFontSize = Named(new QComboBox, "cboTerminalFontSize");
    sizeLabel->setBuddy(cboTerminalFontSize);
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(cboTerminalFontSize, 0, 1);
    const std::array<std::pair<QPushButton*, QFrame*>, 4> rows{{
        {cmdbackcolor = Button("cmdbackcolor", "Back Color"),
         Picbackcolor = PictureBox("Picbackcolor")},
        {cmdtextcolor = Button("cmdtextcolor", "Text Color"),
         Pictextcolor = PictureBox("Pictextcolor")},
        {cmdreceivecolor = Button("cmdreceivecolor", "Receive Text Color"),
         Picreceivecolor = PictureBox("Picreceivecolor")},
        {cmdtransmitcolor = Button("cmdtransmitcolor", "Transmit  Text Color"),
         Pictransmitcolor = PictureBox("Pictransmitcolor")},
    }};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].first, i + 1, 0);
        grid->addWidget(rows[i].second, i + 1, 1);
    }
    m_colors = {{
        {&TerminalBackColor, Picbackcolor, user_keys::kBackColor, user_defaults::kBackColor},
        {&TerminalTextColor, Pictextcolor, user_keys::kTextColor, user_defaults::kTextColor},
        {&TerminalReceiveColor, Picreceivecolor, user_keys::kReceiveColor,
         user_defaults::kReceiveColor},
        {&TerminalTransmitColor, Pictransmitcolor, user_keys::kTransmitColor,
         user_defaults::kTransmitColor},
    }};
    chkPersonalMailbox = Named(new QCheckBox("Enable Personal Mailbox Y/N"), "chkPersonalMailbox");
    grid->addWidget(chkPersonalMailbox, 5, 0, 1, 2);
    return box;
}

void frmDirectory::LayOut(const std::array<QGroupBox*, 4>& groups) {
    auto* side = new QVBoxLayout;
    side->addWidget(CreateCallsignBox());
    side->addWidget(CreateColorBox());
    side->addWidget(StationSettingsArea(m_s), 1);
    side->addWidget(Command3 = Button("Command3", "Return to Terminal"));
    side->addWidget(Command7 = Button("Command7", "Enter Saved Directories to Drive"));
    side->addWidget(CmdQuit = Button("CmdQuit", "Exit Program"));

    auto* grid = new QGridLayout(ScrollingPage(*this));
    for (int i = 0; i < 4; ++i) grid->addWidget(groups[i], i / 2, i % 2);
    grid->addLayout(side, 0, 2, 2, 1);
    FitToScreen(*this, QSize(1180, 760));
}

void frmDirectory::ConnectHandlers() {
    for (int i = 0; i < 4; ++i) {
        connect(m_groups[i].drive, &DriveList::Change, this,
                [this, i](const QString& d) { DriveN_Change(i, d); });
        connect(m_groups[i].dir, &DirList::Change, this,
                [this, i](const QString& p) { DirN_Change(i, p); });
    }
    auto on = [this](QPushButton* b, void (frmDirectory::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    on(Command1, &frmDirectory::Command1_Click);
    on(Command4, &frmDirectory::Command4_Click);
    on(Command8, &frmDirectory::Command8_Click);
    on(Command9, &frmDirectory::Command9_Click);
    on(CmdCreatDir, &frmDirectory::CmdCreatDir_Click);
    on(Command5, &frmDirectory::Command5_Click);
    on(Command2, &frmDirectory::Reload);
    on(Command6, &frmDirectory::Reload);
    on(Command7, &frmDirectory::Reload);
    connect(CmdQuit, &QPushButton::clicked, this, &QWidget::close);
    on(CmdAdd, &frmDirectory::CmdAdd_Click);
    on(CommandDelete, &frmDirectory::CommandDelete_Click);
    on(cmdbackcolor, &frmDirectory::cmdbackcolor_Click);
    on(cmdtextcolor, &frmDirectory::cmdtextcolor_Click);
    connect(cmdreceivecolor, &QPushButton::clicked, this, [this] { PickColor(m_colors[2]); });
    connect(cmdtransmitcolor, &QPushButton::clicked, this, [this] { PickColor(m_colors[3]); });
    on(Command3, &frmDirectory::Command3_Click);
    connect(List2, &QListWidget::itemClicked, this, &frmDirectory::List2_Click);
}

void frmDirectory::Form_Load() {
    cboTerminalFontSize->clear();
    cboTerminalFontSize->addItems(kFontSizes);
    LoadCallsigns(List2);
    UserSettings& us = m_s.userSettings();
    for (const ColorRow& row : m_colors)
        *row.member = ReadColorSetting(us, row.key, row.defaultText);
    m_s.display.TerminalFontSize = ReadFontSizeSetting(us);
    cboTerminalFontSize->setCurrentIndex(
        kFontSizes.indexOf(QString::number(m_s.display.TerminalFontSize)));
    for (const ColorRow& row : m_colors) Paint(row.picture, *row.member);
    chkPersonalMailbox->setChecked(PersonalMailboxEnabled(us));
    const QString start = QString::fromStdString(m_s.ProgramFolder().string());
    for (const Group& g : m_groups) {
        g.drive->ShowDriveOf(start);
        g.dir->ShowPath(start);
        g.file->SetPath(start);
    }
}

void frmDirectory::LoadCallsigns(QListWidget* list) {
    list->clear();
    for (const auto& call :
         LoadCallsignList(SettingsPath(m_s.ProgramFolder(), settings_files::kCallSignList)))
        list->addItem(FromCp1252(call));
}

void frmDirectory::DriveN_Change(int index, const QString& drive) {
    m_groups[index].dir->SetPath(drive);
}

void frmDirectory::DirN_Change(int index, const QString& path) {
    const Group& g = m_groups[index];
    g.file->SetPath(path);
    if (g.folderRecord) RecordFolder(m_s, *g.folderRecord, Std(path));
}

void frmDirectory::Command1_Click() {
    File1->SetPath(Dir1->Path());
    if (const auto value = EnterFolderLocation(m_s, settings_files::kReceiveLocation,
                                               Std(Dir1->Path()), Std(File1->FileName()))) {
        Text8->setText(FromCp1252(*value));
        m_terminal.Text3->setText(FromCp1252(*value));
    }
}

void frmDirectory::Command4_Click() {
    if (const auto value = EnterFolderLocation(m_s, settings_files::kSendLocation,
                                               Std(Dir2->Path()), Std(File2->FileName()))) {
        Text2->setText(FromCp1252(*value));
        m_terminal.Text1->setText(FromCp1252(*value));
    }
}

void frmDirectory::Command8_Click() { EnterProgram(m_groups[2], kSoundmodemGroup); }

void frmDirectory::Command9_Click() { EnterProgram(m_groups[3], kTerminalProgramGroup); }

void frmDirectory::EnterProgram(const Group& g, const ProgramGroup& group) {
    g.file->SetPath(g.dir->Path());
    if (const auto path =
            EnterProgramLocation(m_s, group, Std(g.dir->Path()), Std(g.file->FileName())))
        g.display->setText(FromCp1252(*path));
}

void frmDirectory::CmdCreatDir_Click() {
    if (CreateFolderFromName(m_s, CreateFolderGroup::Receive, Std(Dir1->Path()),
                             Std(Text1->text())))
        Text1->clear();
}

void frmDirectory::Command5_Click() {
    if (CreateFolderFromName(m_s, CreateFolderGroup::Send, Std(Dir2->Path()), Std(Text3->text())))
        Text3->clear();
}

void frmDirectory::CmdAdd_Click() {
    if (const auto callsign = AddCallsign(m_s, Std(Text4->text()))) {
        List2->addItem(FromCp1252(*callsign));
        Text4->clear();
    }
}

void frmDirectory::CommandDelete_Click() {
    std::vector<std::string> callsigns;
    for (int i = 0; i < List2->count(); ++i) callsigns.push_back(Std(List2->item(i)->text()));
    const int selected = List2->selectedItems().isEmpty() ? -1 : List2->currentRow();
    if (!DeleteCallsign(m_s, callsigns, selected)) return;
    Text1->clear();
    delete List2->takeItem(selected);
}

void frmDirectory::List2_Click() {
    if (const QListWidgetItem* item = List2->currentItem(); item && item->isSelected())
        PickStationCallsign(m_s, Std(item->text()));
}

bool frmDirectory::PickColor(const ColorRow& row) {
    const auto picked = CommonDialog1(FromBgr(*row.member));
    if (!picked) return false;
    *row.member = ToBgr(*picked);
    Paint(row.picture, *row.member);
    SaveColorSetting(m_s.userSettings(), row.key, *row.member);
    return true;
}

void frmDirectory::cmdbackcolor_Click() {
    if (PickColor(m_colors[0])) m_terminal.SetConverseBackground(TerminalBackColor);
}

void frmDirectory::cmdtextcolor_Click() {
    if (PickColor(m_colors[1])) m_terminal.SetConverseTextColor(TerminalTextColor);
}

void frmDirectory::Command3_Click() {
    // The main window may have been closed, and so unloaded, while this one was open.
    m_terminal.EnsureLoaded();
    const int size = cboTerminalFontSize->currentIndex();
    m_s.display.TerminalFontSize = size < 0 ? 12 : cboTerminalFontSize->currentText().toFloat();
    UserSettings& us = m_s.userSettings();
    SaveFontSizeSetting(us, m_s.display.TerminalFontSize);
    for (const ColorRow& row : m_colors) SaveColorSetting(us, row.key, *row.member);
    const auto station = SettingsPath(m_s.ProgramFolder(), settings_files::kStationCall);
    if (SettingsFileExists(station))
        m_terminal.TxtCallsign->setText(
            FromCp1252(ReadSettingValue(station, ReadForm::Line).value));
    else
        m_s.dialogs().ShowMessage("stationc.txt not found at: " + station.string(),
                                  MessageIcon::None);
    const auto port = SettingsPath(m_s.ProgramFolder(), settings_files::kPortNumber);
    if (SettingsFileExists(port))
        m_terminal.Text2->setText(FromCp1252(ReadSettingValue(port, ReadForm::Line).value));
    m_terminal.ApplyTerminalColors();
    m_terminal.ApplyChannelCount();
    m_terminal.ShowComposeBoxAsStored();
    m_terminal.show();
    m_s.dialogs().ShowMessage(
        "Your settings have been saved.\r\n\r\nPlease close and restart the program for the new "
        "settings to take effect.",
        MessageIcon::Information, "Terminal Settings");
    us.Save(user_keys::kPersonalMailbox, user_keys::kEnabled,
            chkPersonalMailbox->isChecked() ? "Yes" : "No");
    close();
}

void frmDirectory::Reload() {
    Open(m_s, m_terminal);
    close();
}
