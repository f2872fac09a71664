// FrmTerminal, the main window: converse and monitor panes, status line, carrier
// and TNC buttons, beacon controls, the clock. Controls carry the program's names
// and each handler is named after its control and event; a handler turns the
// event into calls on the station's logic.
#pragma once

#include <QWidget>
#include <cstdint>

#include "terminal/ui/design_state.h"

class ComposeBox;
class ConverseChannels;
class ConversePane;
class FrmAddressBook;
class FrmHeardList;
class FrmMacros;
class MonitorPane;
class PaneSplitter;
class QComboBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QPushButton;
class QTimer;
class QtStation;
class SerialTncControls;
class UnprotoPane;
class Station;
enum class TcpFailure;

class FrmTerminal : public QWidget {
    Q_OBJECT
  public:
    explicit FrmTerminal(QtStation& qs, QWidget* parent = nullptr);

    // Runs the load handling unless the window is loaded already.
    void EnsureLoaded();
    // The window's close handling, once: the station leaves the air, its carriers close.
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    // Restyles the converse pane after the text size changed (the setup window).
    void ApplyTerminalColors();
    // The converse panes' background (the setup window's "Back Color" too).
    void SetConverseBackground(std::uint32_t bgr);
    // Gives the text of every converse pane this colour (the setup window's "Text Color").
    void SetConverseTextColor(std::uint32_t bgr);
    // Shows the channel's pane, where the operator now types (a tab, Alt+1..8).
    void ShowChannel(int channel);
    ConverseChannels* Channels() const { return m_channels; }
    // The converse panes above the monitor, sharing the height as the operator set.
    PaneSplitter* Panes() const { return m_panes; }
    // The stored number of channels, kept at least up to the last engaged one.
    void ApplyChannelCount();
    // Shows or hides the compose box as the operator last left it.
    void ShowComposeBoxAsStored();
    // The window the "EXIT" button brings forward.
    void SetStartWindow(QWidget* start) { m_startWindow = start; }

    ConversePane* TxtConverse;  // the pane of the channel shown
    MonitorPane* TxtMonitor;
    QLineEdit* TxtStatus;
    QLineEdit* TxtCallsign;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* TxtBeaconInterval;
    QLineEdit* txtClock;
    QLineEdit* txtDate;
    QLineEdit* txtshowmodem;
    QComboBox* CboTNC;
    QPushButton* CmdConnectTCP;
    QPushButton* cmdConnectSerial;
    QPushButton* Cmdsetkiss;
    QPushButton* Command3;
    QPushButton* cmdBeaconToggle;
    QPushButton* CmdClearConverse;
    QPushButton* CmdSendYapp;
    QPushButton* cmdLocalMailbox;
    QPushButton* Command4;
    QPushButton* Command8;
    QPushButton* Cmdserialport;
    QPushButton* CmdReturntoDirectory;
    QPushButton* Cmdrestart;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* CmdHeardList;
    QPushButton* CmdAddressBook;  // also Ctrl+B
    QPushButton* CmdMacros;
    QPushButton* CmdUnproto;  // also Alt+U
    UnprotoPane* Unproto;
    QLineEdit* txtCarrierTraffic;  // the modem check: frames each way, last heard, echoes
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label14;
    QTimer* Timer1;
    QTimer* TimerClock;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LayOut();
    void LabelForAssistiveTechnology();
    void ConnectHandlers();

    // A pane's typing and encoding, as channel 1's; new panes take its looks too.
    void WireConversePane(ConversePane& pane);
    void ShowChannelTabs();
    // The insertion style of a channel's pane for its session state.
    void SetPaneInsertionStyle(int channel);

    void Form_Load();
    void LoadDisplaySettings();
    void LoadFileSettings();
    void PreparePanes();
    void Form_Unload();
    void ShowClock();
    void ConnectTcpHandlers();
    // The TCP button's caption and the serial button's visibility for a carrier on or off.
    void ShowTcpButtons(bool on);

    // Returns true when the key is consumed.
    bool TxtConverse_KeyPress(QKeyEvent* key);
    void EnterConverseLines();
    void CmdConnectTCP_Click();
    void wskiss_Connect();
    void wskiss_DataArrival();
    void wskiss_Close();
    void wskiss_AttemptFailed(TcpFailure failure, const QString& description);
    void TcpRetry_Due();
    void Command3_Click();
    void CmdClearConverse_Click();
    void Command1_Click();
    void Timer1_Timer();
    void TimerClock_Timer();

    // The other buttons: serial carrier, TNC set-up, beacon, YAPP, mailbox,
    // setup windows, restart and the heard list.
    void cmdConnectSerial_Click();
    void Cmdsetkiss_Click();
    void cmdBeaconToggle_Click();
    void CmdSendYapp_Click();
    void cmdLocalMailbox_Click();
    void Command4_Click();
    void Command8_Click();
    void Cmdserialport_Click();
    void CmdReturntoDirectory_Click();
    void Cmdrestart_Click();
    void Command2_Click();
    void CmdHeardList_Click();
    void CmdAddressBook_Click();
    // The address book window, made on first use.
    FrmAddressBook& AddressBookWindow();
    void CmdMacros_Click();
    // F1 to F12 send their macros on the channel shown.
    void CreateMacroKeys();
    void ShowCarrierTraffic();
    // The compose box: its text entered on the channel shown, its shown state
    // kept per user, and the channel's bytes queued and unacknowledged.
    void WireComposeBox();
    void ComposeBox_TextSent(const QString& text);
    void ComposeBox_Toggled(bool shown);
    void ShowSendBacklog();

    QtStation& m_qs;
    Station& m_s;
    bool m_loaded = false;
    QWidget* m_startWindow = nullptr;
    SerialTncControls* m_serial = nullptr;
    ConverseChannels* m_channels = nullptr;
    PaneSplitter* m_panes = nullptr;
    DesignState m_design;
    FrmHeardList* m_heardList = nullptr;
    FrmAddressBook* m_addressBook = nullptr;
    FrmMacros* m_macros = nullptr;
    ComposeBox* m_compose = nullptr;
};
