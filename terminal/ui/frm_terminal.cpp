// The main window's construction: its controls with their design texts, the
// wiring of every event to its handler, and the load/unload entry points.
#include "terminal/ui/frm_terminal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "station/qt/qt_station.h"
#include "station/station_tick.h"
#include "terminal/beacon.h"
#include "terminal/ui/compose_box.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/ui/unproto_pane.h"
#include "transport/ui/serial_tnc_controls.h"

namespace {
// Sets only the object name and returns the widget, so creating and naming fit in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Names and design texts are read as Latin-1.
QLineEdit* TextBox(const char* name, const char* text = "") {
    return Named(new QLineEdit(QString::fromLatin1(text)), name);
}

QPushButton* Button(const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption)), name);
}

QLabel* Label(const char* name, const char* caption) {
    return Named(new QLabel(QString::fromLatin1(caption)), name);
}
}  // namespace

// The steps run in order: controls exist before the layout, labels and handlers use them, and the
// serial controls and output need them built. Capture comes after all of that, so it notes the
// buttons and line edits as designed, before any load changes them.
FrmTerminal::FrmTerminal(QtStation& qs, QWidget* parent)
    : QWidget(parent), m_qs(qs), m_s(qs.station) {
    setWindowTitle(QStringLiteral("QD4KZB Terminal"));
    CreateControls();
    LayOut();
    LabelForAssistiveTechnology();
    ConnectHandlers();
    m_serial = new SerialTncControls(*this, m_s);
    m_qs.output.Attach(m_s, *m_channels, *TxtMonitor, *TxtStatus, *Text2);
    m_qs.output.AttachChat(*Unproto);
    m_design.Capture(*this);
    m_qs.attention.Attach(this);
}

void FrmTerminal::CreateControls() {
    TxtConverse = Named(new ConversePane, "TxtConverse");
    // The channel tabs are built over the converse pane that already exists.
    m_channels = new ConverseChannels(TxtConverse);
    TxtMonitor = Named(new MonitorPane, "TxtMonitor");
    m_compose = new ComposeBox;
    TxtStatus = TextBox("TxtStatus");
    TxtCallsign = TextBox("TxtCallsign", "Enter Station Call");
    Text1 = TextBox("Text1");
    Text2 = TextBox("Text2");
    Text3 = TextBox("Text3");
    TxtBeaconInterval = TextBox("TxtBeaconInterval", "1");
    txtClock = TextBox("txtClock", "Time");
    txtDate = TextBox("txtDate", "Date");
    txtshowmodem = TextBox("txtshowmodem");
    CboTNC = Named(new QComboBox, "CboTNC");
    // The TNC list holds a single entry.
    CboTNC->addItem(QStringLiteral("Kenwood TM-D700"));

    CmdConnectTCP = Button("CmdConnectTCP", "Connect SOUND MODEM TNC");
    cmdConnectSerial = Button("cmdConnectSerial", "Connect Serial TNC");
    Cmdsetkiss = Button("Cmdsetkiss", "Set TNC to KISS");
    Command3 = Button("Command3", "Manual Disconnect");
    cmdBeaconToggle = Button("cmdBeaconToggle", "Beacon On or Off");
    CmdClearConverse = Button("CmdClearConverse", "Clear Converse and Monitor");
    CmdSendYapp = Button("CmdSendYapp", "Send Mail by YAPP");
    cmdLocalMailbox = Button("cmdLocalMailbox", "Personal Mailbox");
    Command4 = Button("Command4", "  Sound Modem");
    Command8 = Button("Command8", "Reset Soundmodem");
    Cmdserialport = Button("Cmdserialport", "Serial Port Setup");
    CmdReturntoDirectory = Button("CmdReturntoDirectory", "Set up Files");
    Cmdrestart = Button("Cmdrestart", "Restart Program");
    Command2 = Button("Command2", "Return to Packet Mail");
    Command1 = Button("Command1", "EXIT");
    CmdHeardList = Button("CmdHeardList", "Heard List");
    CmdAddressBook = Button("CmdAddressBook", "Address Book");
    CmdMacros = Button("CmdMacros", "Macros");
    CmdUnproto = Button("CmdUnproto", "Unproto");
    Unproto = new UnprotoPane(m_s);
    txtCarrierTraffic = TextBox("txtCarrierTraffic");

    Label1 = Label("Label1", "Connection Status");
    Label2 = Label("Label2", "Receive File Location");
    Label3 = Label("Label3", "Time is");
    Label4 = Label("Label4", "QD4KZB PACKET TERMINAL");
    Label5 = Label("Label5", "Send File Location");
    Label6 = Label("Label6", "PORT NUMBER");
    Label7 = Label("Label7", "TNC SETUP ");
    Label8 = Label("Label8", "Set Beacon Interval In Min");
    Label9 = Label("Label9", "TERMINAL PROGRAM SETUP ");
    Label10 = Label("Label10", "SOUND MODEM SETUP");
    Label11 = Label("Label11", "Name of Modem running");
    Label12 = Label("Label12", "TNC KISS SETUP");
    Label14 = Label("Label14", "TNC Connections");

    // Both timers belong to the window and are only created here, not started.
    Timer1 = Named(new QTimer(this), "Timer1");
    TimerClock = Named(new QTimer(this), "TimerClock");
}

void FrmTerminal::LabelForAssistiveTechnology() {
    // Each label is tied to the box it describes, so assistive technology reads the label with the
    // box.
    Label1->setBuddy(TxtStatus);
    Label2->setBuddy(Text3);
    Label3->setBuddy(txtClock);
    Label5->setBuddy(Text1);
    Label6->setBuddy(Text2);
    Label8->setBuddy(TxtBeaconInterval);
    Label11->setBuddy(txtshowmodem);
    Label12->setBuddy(CboTNC);
    TxtConverse->setAccessibleName(QStringLiteral("Converse"));
    TxtMonitor->setAccessibleName(QStringLiteral("Monitor"));
    TxtCallsign->setAccessibleName(QStringLiteral("Station Call"));
    txtDate->setAccessibleName(QStringLiteral("Date"));
    txtCarrierTraffic->setAccessibleName(QStringLiteral("Carrier traffic"));
    CmdUnproto->setAccessibleName(QStringLiteral("Show or hide the unproto chat"));
}

void FrmTerminal::ConnectHandlers() {
    // Connects a button's clicked signal to a handler that takes no arguments.
    const auto on = [this](QPushButton* b, void (FrmTerminal::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    on(CmdConnectTCP, &FrmTerminal::CmdConnectTCP_Click);
    on(cmdConnectSerial, &FrmTerminal::cmdConnectSerial_Click);
    on(Cmdsetkiss, &FrmTerminal::Cmdsetkiss_Click);
    on(Command3, &FrmTerminal::Command3_Click);
    on(cmdBeaconToggle, &FrmTerminal::cmdBeaconToggle_Click);
    on(CmdClearConverse, &FrmTerminal::CmdClearConverse_Click);
    on(CmdSendYapp, &FrmTerminal::CmdSendYapp_Click);
    on(cmdLocalMailbox, &FrmTerminal::cmdLocalMailbox_Click);
    on(Command4, &FrmTerminal::Command4_Click);
    on(Command8, &FrmTerminal::Command8_Click);
    on(Cmdserialport, &FrmTerminal::Cmdserialport_Click);
    on(CmdReturntoDirectory, &FrmTerminal::CmdReturntoDirectory_Click);
    on(Cmdrestart, &FrmTerminal::Cmdrestart_Click);
    on(Command2, &FrmTerminal::Command2_Click);
    on(Command1, &FrmTerminal::Command1_Click);
    on(CmdHeardList, &FrmTerminal::CmdHeardList_Click);
    on(CmdAddressBook, &FrmTerminal::CmdAddressBook_Click);
    // Ctrl+B opens the address book just as its button does.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this,
            &FrmTerminal::CmdAddressBook_Click);
    on(CmdMacros, &FrmTerminal::CmdMacros_Click);
    // The button and Alt+U both toggle the unproto pane directly, without a handler on this
    // window.
    connect(CmdUnproto, &QPushButton::clicked, Unproto, &UnprotoPane::Toggle);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this), &QShortcut::activated, Unproto,
            &UnprotoPane::Toggle);
    CreateMacroKeys();
    WireComposeBox();
    connect(Timer1, &QTimer::timeout, this, &FrmTerminal::Timer1_Timer);
    connect(TimerClock, &QTimer::timeout, this, &FrmTerminal::TimerClock_Timer);
    ConnectTcpHandlers();
    WireConversePane(*TxtConverse);
    connect(m_channels, &ConverseChannels::ChannelChosen, this, &FrmTerminal::ShowChannel);
    // Alt+1 shows channel 0, Alt+2 channel 1, and so on, one shortcut for each of the kMaxChannels
    // channels.
    for (int i = 0; i < kMaxChannels; ++i) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] { ShowChannel(i); });
    }
}

// The flag makes Form_Load run once for each load; a repeated call does nothing. It is set only
// after Form_Load returns.
void FrmTerminal::EnsureLoaded() {
    if (m_loaded) return;
    Form_Load();
    m_loaded = true;
}

// Form_Unload runs only while loaded, so closing the window after an explicit Unload does not
// unload twice.
void FrmTerminal::Unload() {
    if (!m_loaded) return;
    Form_Unload();
    m_loaded = false;
}

// Closing always unloads first and is then accepted.
void FrmTerminal::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

// Only key presses on the converse pane are taken here, and the return value of
// TxtConverse_KeyPress decides whether the event stops; everything else goes to the base class.
bool FrmTerminal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtConverse && event->type() == QEvent::KeyPress)
        return TxtConverse_KeyPress(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// The monitor pane's Batch lasts the whole tick. The station is serviced, the serial link followed
// and the beacon run first, so the channel tabs and send backlog show the state after this tick's
// work.
void FrmTerminal::Timer1_Timer() {
    const MonitorPane::Batch batch(*TxtMonitor);
    ServiceTick(m_s);
    m_serial->FollowSerialLink();
    BeaconTick(m_s);
    ShowChannelTabs();
    ShowSendBacklog();
}
