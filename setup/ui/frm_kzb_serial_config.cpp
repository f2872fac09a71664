// The port and rate boxes are drop-down lists: a text they do not hold selects nothing,
// so "Start" only ever stores a listed port and rate.
#include "setup/ui/frm_kzb_serial_config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "platform/serial_device_list.h"
#include "setup/com_port_devices.h"
#include "setup/serial_config.h"
#include "setup/serial_reopen_setting.h"
#include "station/station.h"

bool frmKZBserialconfig::BaudHintShown = false;

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

QComboBox* List(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

template <typename Items>
void Fill(QComboBox* box, const Items& items) {
    box->clear();
    for (const auto& item : items) box->addItem(FromCp1252(item));
    box->setCurrentIndex(-1);
}

// Selects the item equal to the text in any case, or nothing.
void PutText(QComboBox* box, const std::string& text) {
    box->setCurrentIndex(box->findText(FromCp1252(text), Qt::MatchFixedString));
}

std::string TextOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? std::string() : ToCp1252(box->currentText());
}

void Paint(QComboBox* box, const QColor& color) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    box->setPalette(palette);
}

}  // namespace

frmKZBserialconfig::frmKZBserialconfig(Station& s, QWidget* parent)
    : QWidget(parent, Qt::Window), m_s(s) {
    setObjectName(QStringLiteral("frmKZBserialconfig"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmKZBserialconfig::CreateControls() {
    CboPort = List(this, "CboPort");
    Cbobaud = List(this, "Cbobaud");
    cboHandshake = List(this, "cboHandshake");
    cboSerialMode = List(this, "cboSerialMode");
    TxtDevice = new QComboBox(this);
    TxtDevice->setObjectName(QStringLiteral("TxtDevice"));
    TxtDevice->setEditable(true);
    TxtDevice->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& device : ListSerialDevices()) TxtDevice->addItem(FromCp1252(device));
    chkReopen = new QCheckBox(QStringLiteral("Reopen the device when it returns"), this);
    chkReopen->setObjectName(QStringLiteral("chkReopen"));
    chkReopen->setAccessibleName(chkReopen->text());
    Cmdok = new QPushButton(QStringLiteral("Start"), this);
    Cmdok->setObjectName(QStringLiteral("Cmdok"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    cmdreset = new QPushButton(QStringLiteral("Reset"), this);
    cmdreset->setObjectName(QStringLiteral("cmdreset"));
    QLabel* labels[5] = {new QLabel(QStringLiteral("Pick Port Number"), this),
                         new QLabel(QStringLiteral("Device for this port"), this),
                         new QLabel(QStringLiteral("Pick Baud Rate"), this),
                         new QLabel(QStringLiteral("Handshake"), this),
                         new QLabel(QStringLiteral("Kiss or Terminal mode"), this)};
    QWidget* boxes[5] = {CboPort, TxtDevice, Cbobaud, cboHandshake, cboSerialMode};
    for (int i = 0; i < 5; ++i) labels[i]->setBuddy(boxes[i]);
    LayOut(labels);
}

void frmKZBserialconfig::LayOut(QLabel* labels[5]) {
    auto* grid = new QGridLayout;
    QWidget* boxes[5] = {CboPort, TxtDevice, Cbobaud, cboHandshake, cboSerialMode};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(labels[row], row, 0);
        grid->addWidget(boxes[row], row, 1);
    }
    grid->addWidget(chkReopen, 5, 1);
    TxtDevice->setMinimumWidth(180);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Cmdok, CmdCancel, cmdreset}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(ScrollingPage(*this));
    FitToScreen(*this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmKZBserialconfig::ConnectHandlers() {
    for (QComboBox* box : {CboPort, Cbobaud, cboSerialMode})
        connect(box, &QComboBox::currentIndexChanged, this, &frmKZBserialconfig::SelectionCheck);
    connect(CboPort, &QComboBox::currentIndexChanged, this, &frmKZBserialconfig::ShowDevice);
    connect(TxtDevice->lineEdit(), &QLineEdit::textEdited, this, &frmKZBserialconfig::NoteDevice);
    connect(TxtDevice, &QComboBox::textActivated, this, &frmKZBserialconfig::NoteDevice);
    connect(Cmdok, &QPushButton::clicked, this, &frmKZBserialconfig::Cmdok_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmKZBserialconfig::CmdCancel_Click);
    connect(cmdreset, &QPushButton::clicked, this, &frmKZBserialconfig::cmdreset_Click);
}

void frmKZBserialconfig::Form_Load() {
    const SerialConfigChoice stored = LoadSerialConfig(m_s.ProgramFolder());
    {
        const QSignalBlocker quietPort(CboPort), quietBaud(Cbobaud), quietMode(cboSerialMode);
        Fill(CboPort, ComPortItems());
        Fill(Cbobaud, kBaudRates);
        Fill(cboHandshake, kHandshakeItems);
        Fill(cboSerialMode, std::array{kModeTerminal, kModeKiss});
        PutText(cboHandshake, stored.handshake);
        PutText(cboSerialMode, stored.mode);
    }
    // Putting the stored port in runs the check while no rate is chosen yet,
    // so an opening with a stored port shows the hint once more.
    if (!stored.port.empty()) PutText(CboPort, stored.port);
    PutText(Cbobaud, stored.baud);
    ShowDevice();
    chkReopen->setChecked(ReadSerialReopen(m_s.userSettings()));
    SelectionCheck();
}

void frmKZBserialconfig::SelectionCheck() {
    Paint(CboPort, CboPort->currentIndex() < 0 ? kRed : kWhite);
    if (Cbobaud->currentIndex() < 0) {
        Paint(Cbobaud, kRed);
        BaudHintShown = false;
    } else {
        Paint(Cbobaud, kWhite);
        if (!BaudHintShown) {
            BaudHintShown = true;
            m_s.dialogs().ShowMessage(
                "Please select the handshake and operating mode before starting.",
                MessageIcon::Information, "Serial Configuration");
        }
    }
    Cmdok->setEnabled(CboPort->currentIndex() >= 0 && Cbobaud->currentIndex() >= 0 &&
                      cboHandshake->currentIndex() >= 0 && cboSerialMode->currentIndex() >= 0);
}

void frmKZBserialconfig::ShowDevice() {
    const int port = CboPort->currentIndex() + 1;
    TxtDevice->setEnabled(port > 0);
    if (port <= 0) return TxtDevice->clearEditText();
    const auto edited = m_editedDevices.find(port);
    TxtDevice->setEditText(edited != m_editedDevices.end()
                               ? edited->second
                               : FromCp1252(ComPortDevice(m_s.userSettings(), port)));
}

void frmKZBserialconfig::NoteDevice(const QString& text) {
    const int port = CboPort->currentIndex() + 1;
    if (port > 0) m_editedDevices[port] = text;
}

void frmKZBserialconfig::SaveDevices() {
    for (const auto& [port, text] : m_editedDevices) {
        const std::string device = ToCp1252(text.trimmed());
        if (!device.empty() && device != ComPortDevice(m_s.userSettings(), port))
            SaveComPortDevice(m_s.userSettings(), port, device);
    }
    m_editedDevices.clear();
}

void frmKZBserialconfig::Cmdok_Click() {
    SaveDevices();
    SaveSerialReopen(m_s.userSettings(), chkReopen->isChecked());
    SelectedPort = ToCp1252(CboPort->currentText().trimmed());
    SelectedBaud = ToCp1252(Cbobaud->currentText().trimmed());
    const SerialConfigChoice choice{TextOf(CboPort), TextOf(Cbobaud), TextOf(cboHandshake),
                                    TextOf(cboSerialMode)};
    const auto portText = StoreSerialConfig(m_s.ProgramFolder(), m_s.dialogs(), choice);
    if (!portText) return;
    m_s.out().ShowPortText(*portText);
    close();
}

void frmKZBserialconfig::CmdCancel_Click() {
    SelectedPort.clear();
    SelectedBaud.clear();
    close();
}

void frmKZBserialconfig::cmdreset_Click() {
    ResetSerialConfig(m_s.ProgramFolder(), m_s.dialogs());
    SelectedPort.clear();
    SelectedBaud.clear();
    CboPort->setCurrentIndex(-1);
    PutText(Cbobaud, std::string(kDefaultBaud));
    m_s.out().ShowPortText(std::string(kNoPortOpen));
    SelectionCheck();
}
