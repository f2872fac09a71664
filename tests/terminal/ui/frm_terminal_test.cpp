// The main window: its controls and labels, load with settings present and
// missing, unload, the clock, clearing the panes, restyling, the labels a screen
// reader announces, and the converse key handler.
#include "terminal/ui/frm_terminal.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/row_name.h"
#include "support/ui/pane_runs.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {
// Reads the name a screen reader would announce, through Qt's accessibility interface instead of
// the widget's own properties.
QString Name(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

using FrmTerminalTest = TerminalFixture;

// Captions must match exactly, including the leading spaces of "  Sound Modem" and the trailing
// space of "TNC SETUP ".
TEST_F(FrmTerminalTest, ShowsEveryCaptionOfItsDesign) {
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("QD4KZB Terminal"));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {frm->CmdConnectTCP, "Connect SOUND MODEM TNC"},
        {frm->cmdConnectSerial, "Connect Serial TNC"},
        {frm->Cmdsetkiss, "Set TNC to KISS"},
        {frm->Command3, "Manual Disconnect"},
        {frm->cmdBeaconToggle, "Beacon On or Off"},
        {frm->CmdClearConverse, "Clear Converse and Monitor"},
        {frm->CmdSendYapp, "Send Mail by YAPP"},
        {frm->cmdLocalMailbox, "Personal Mailbox"},
        {frm->Command4, "  Sound Modem"},
        {frm->Command8, "Reset Soundmodem"},
        {frm->Cmdserialport, "Serial Port Setup"},
        {frm->CmdReturntoDirectory, "Set up Files"},
        {frm->Cmdrestart, "Restart Program"},
        {frm->Command2, "Return to Packet Mail"},
        {frm->Command1, "EXIT"}};
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), QString(caption));
    const std::pair<QLabel*, const char*> labels[] = {{frm->Label1, "Connection Status"},
                                                      {frm->Label2, "Receive File Location"},
                                                      {frm->Label3, "Time is"},
                                                      {frm->Label4, "QD4KZB PACKET TERMINAL"},
                                                      {frm->Label5, "Send File Location"},
                                                      {frm->Label6, "PORT NUMBER"},
                                                      {frm->Label7, "TNC SETUP "},
                                                      {frm->Label8, "Set Beacon Interval In Min"},
                                                      {frm->Label9, "TERMINAL PROGRAM SETUP "},
                                                      {frm->Label10, "SOUND MODEM SETUP"},
                                                      {frm->Label11, "Name of Modem running"},
                                                      {frm->Label12, "TNC KISS SETUP"},
                                                      {frm->Label14, "TNC Connections"}};
    for (const auto& [label, caption] : labels) EXPECT_EQ(label->text(), QString(caption));
    EXPECT_EQ(frm->TxtCallsign->text(), QStringLiteral("Enter Station Call"));
    EXPECT_EQ(frm->TxtBeaconInterval->text(), QStringLiteral("1"));
    EXPECT_EQ(frm->txtClock->text(), QStringLiteral("Time"));
    EXPECT_EQ(frm->txtDate->text(), QStringLiteral("Date"));
    EXPECT_EQ(frm->CboTNC->currentText(), QStringLiteral("Kenwood TM-D700"));
}

// Several boxes take the text of the label beside them as their name, for example Text2 and "PORT
// NUMBER".
TEST_F(FrmTerminalTest, EveryTextBoxHasANameForAScreenReader) {
    const std::pair<QWidget*, const char*> boxes[] = {
        {frm->TxtConverse, "Converse"},
        {frm->TxtMonitor, "Monitor"},
        {frm->TxtCallsign, "Station Call"},
        {frm->TxtStatus, "Connection Status"},
        {frm->Text1, "Send File Location"},
        {frm->Text2, "PORT NUMBER"},
        {frm->Text3, "Receive File Location"},
        {frm->TxtBeaconInterval, "Set Beacon Interval In Min"},
        {frm->txtClock, "Time is"},
        {frm->txtDate, "Date"},
        {frm->txtshowmodem, "Name of Modem running"}};
    for (const auto& [box, name] : boxes) EXPECT_EQ(Name(box), QString(name)) << name;
}

TEST_F(FrmTerminalTest, LoadReadsEverySettingItFinds) {
    // Only the first quoted field of this file is used, so the comma inside the quotes stays in
    // the path and the ",x" after it is dropped.
    WriteBesideProgramFolder("Terminal", "\"/home/op/recv,files\",x\r\n");
    // Here the whole line, comma included, becomes the send path, with its CRLF removed.
    WriteBesideProgramFolder("SENDterminal.DAT", "/home/op/send,box\r\n");
    WriteInProgramFolder("stationc.txt", "Q1AB-2\r\n");
    WriteInProgramFolder("PortNumber.txt", "COM3\r\n");
    // A stored "False" leaves Command4 disabled after load.
    WriteBesideProgramFolder("buttonstates.dat", "False\r\n");
    settings.Save("TerminalColors", "FontSize", "16");
    settings.Save("TerminalColors", "ReceiveColor", "255");
    settings.Save("Link", "Window", "5");
    Load();
    EXPECT_EQ(frm->Text3->text(), QStringLiteral("/home/op/recv,files"));
    EXPECT_EQ(frm->Text1->text(), QStringLiteral("/home/op/send,box"));
    EXPECT_EQ(frm->TxtCallsign->text(), QStringLiteral("Q1AB-2"));
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM3"));
    EXPECT_FALSE(frm->Command4->isEnabled());
    EXPECT_EQ(s->display.TerminalFontSize, 16);
    EXPECT_EQ(s->display.ConverseReceiveColor, 255u);
    EXPECT_EQ(s->links.parameters.window, 5);
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    // Load starts Timer1 at 100 ms.
    EXPECT_TRUE(frm->Timer1->isActive());
    EXPECT_EQ(frm->Timer1->interval(), 100);
    EXPECT_EQ(frm->CboTNC->count(), 4);
    EXPECT_EQ(frm->CboTNC->itemText(2), QStringLiteral("MFJ-1270C / 1274C"));
    EXPECT_EQ(frm->CboTNC->itemText(3), QStringLiteral("Kenwood TH-D7 Portable"));
}

// With no settings, load keeps the design texts and resets the transport it was given, Tcp, to
// None.
TEST_F(FrmTerminalTest, LoadWithNothingStoredKeepsDesignTextsAndDefaultColours) {
    s->links.transport = Transport::Tcp;
    Load();
    EXPECT_EQ(frm->TxtCallsign->text(), QStringLiteral("Enter Station Call"));
    EXPECT_TRUE(frm->Text1->text().isEmpty());
    EXPECT_TRUE(frm->Text2->text().isEmpty());
    EXPECT_TRUE(frm->Text3->text().isEmpty());
    EXPECT_TRUE(frm->Command4->isEnabled());
    EXPECT_EQ(s->links.transport, Transport::None);
    const DisplayState& d = s->display;
    // 16777215 is the stored default background, and the pane draws it as white.
    EXPECT_EQ(d.ConverseBackColor, 16777215u);
    EXPECT_EQ(d.ConverseTextColor, 0u);
    EXPECT_EQ(d.ConverseReceiveColor, 16711680u);
    EXPECT_EQ(d.ConverseTransmitColor, 32768u);
    EXPECT_EQ(frm->TxtConverse->palette().color(QPalette::Base), QColor(Qt::white));
    // The default font size is 12 points.
    EXPECT_EQ(frm->TxtConverse->currentCharFormat().fontPointSize(), 12);
}

// A stored size of zero falls back to 12, both in the state and in text appended afterwards.
TEST_F(FrmTerminalTest, StoredSizeZeroShowsTwelvePoints) {
    settings.Save("TerminalColors", "FontSize", "0");
    Load();
    EXPECT_EQ(s->display.TerminalFontSize, 12);
    s->out().AppendConverseText(0, "x");
    EXPECT_EQ(PaneRuns(*frm->TxtConverse->document()).front().pointSize, 12);
}

TEST_F(FrmTerminalTest, ClockShowsTimeAndLongDate) {
    // The last field is the weekday, which the long date shows as locale.dayName(3).
    clock.date = {2024, 5, 1, 8, 2, 9, 3};
    Load();
    // The time has zero-padded hours: 8 o'clock shows as "08".
    EXPECT_EQ(frm->txtClock->text(), QStringLiteral("08:02:09"));
    const QLocale locale;
    EXPECT_EQ(frm->txtDate->text(), locale.dayName(3) + QStringLiteral(", ") + locale.monthName(5) +
                                        QStringLiteral(" 1, 2024"));
    EXPECT_EQ(frm->TimerClock->interval(), 1000);
}

// Closing stores the callsign box text as typed, spaces and lower case kept, stops Timer1 and
// takes the carrier down.
TEST_F(FrmTerminalTest, UnloadStoresTheCallsignTextAndDropsTheCarrier) {
    Load();
    frm->TxtCallsign->setText(QStringLiteral(" q1ab "));
    s->tcpLink.On = true;
    s->links.transport = Transport::Tcp;
    frm->close();
    EXPECT_EQ(settings.Get("Settings", "MyCallsign", ""), " q1ab ");
    EXPECT_FALSE(frm->Timer1->isActive());
    EXPECT_FALSE(s->tcpLink.On);
    EXPECT_EQ(s->links.transport, Transport::None);
    EXPECT_FALSE(frm->IsLoaded());
}

// Clearing touches only the text: the session stays active.
TEST_F(FrmTerminalTest, ClearEmptiesBothPanesAndNothingElse) {
    Load();
    s->out().AppendConverseText(0, "hello\r\n");
    s->out().AppendMonitorLine("frame");
    s->link(0).SessionActive = true;
    frm->CmdClearConverse->click();
    EXPECT_EQ(frm->TxtConverse->Text(), "");
    EXPECT_EQ(frm->TxtMonitor->Text(), "");
    EXPECT_TRUE(s->link(0).SessionActive);
}

// Restyling resizes text already in the pane to 18 points and keeps its blue. The stored 0x00FFFF
// comes out as QColor(255, 255, 0), so stored values are in blue-green-red order. The typing
// colour is green because a session is active.
TEST_F(FrmTerminalTest, ApplyTerminalColorsResizesAllTextAndKeepsItsColours) {
    Load();
    s->out().AppendReceivedText(0, "blue");
    s->display.TerminalFontSize = 18;
    s->display.ConverseBackColor = 0x00FFFF;  // yellow
    s->link(0).SessionActive = true;
    frm->ApplyTerminalColors();
    const auto runs = PaneRuns(*frm->TxtConverse->document());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].pointSize, 18);
    EXPECT_EQ(runs[0].color, QColor(0, 0, 255));
    EXPECT_EQ(frm->TxtConverse->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(frm->TxtConverse->currentCharFormat().foreground().color(), QColor(0, 128, 0));
}

// Each keypress takes its colour from the state at that moment: black with no session, bold green
// in a session, and black again in local mailbox mode even while the session is active.
TEST_F(FrmTerminalTest, TypedTextIsGreenInASessionAndBlackOutside) {
    Load();
    QTest::keyClicks(frm->TxtConverse, "ab");
    s->link(0).SessionActive = true;
    QTest::keyClicks(frm->TxtConverse, "cd");
    s->localView(0).LocalMailboxMode = true;
    QTest::keyClicks(frm->TxtConverse, "ef");
    const auto runs = PaneRuns(*frm->TxtConverse->document());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_EQ(runs[0].color, QColor(0, 0, 0));
    EXPECT_EQ(runs[1].color, QColor(0, 128, 0));
    EXPECT_EQ(runs[2].color, QColor(0, 0, 0));
    EXPECT_TRUE(runs[1].bold);
}

// A session's text in the pane: system text black, received text blue; keys
// pressed now would type green.
class SessionTextTest : public TerminalFixture {
  protected:
    // The pane starts with two runs, system text and received text, and a session is then set
    // active.
    void SetUp() override {
        Load();
        s->out().AppendConverseText(0, "*** Connected to Q1AB\r\n");
        s->out().AppendReceivedText(0, "hello there\r\nhow copy?");
        s->link(0).SessionActive = true;
    }
    // Sends each key together with its modifiers.
    void Press(const std::vector<QKeyCombination>& keys) {
        for (const QKeyCombination key : keys)
            QTest::keyClick(frm->TxtConverse, key.key(), key.keyboardModifiers());
    }
    // Reduces runs to text and colour, which is all the selection tests compare.
    static std::vector<std::pair<std::string, QColor>> Colours(const std::vector<PaneRun>& runs) {
        std::vector<std::pair<std::string, QColor>> colours;
        for (const PaneRun& run : runs) colours.emplace_back(run.text, run.color);
        return colours;
    }
};

struct SelectionKeysRow {
    const char* name;
    // RowName names each test instance after the row's name.
    std::vector<QKeyCombination> keys;
};

constexpr QKeyCombination kShiftLeft(Qt::ShiftModifier, Qt::Key_Left);
constexpr QKeyCombination kCtrlC(Qt::ControlModifier, Qt::Key_C);
constexpr QKeyCombination kCtrlA(Qt::ControlModifier, Qt::Key_A);

// Each row selects, copies or moves the cursor without typing a character.
const SelectionKeysRow kSelectionKeys[] = {
    {"CtrlC on a selection", {kShiftLeft, kShiftLeft, kShiftLeft, kCtrlC}},
    {"Shift arrows", {QKeyCombination(Qt::ShiftModifier, Qt::Key_Up), kShiftLeft, kShiftLeft}},
    {"CtrlA then an arrow", {kCtrlA, QKeyCombination(Qt::Key_Right)}},
    {"CtrlA then CtrlC", {kCtrlA, kCtrlC}},
    {"cursor moved about", {QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Home)}},
};

class SelectionKeys : public SessionTextTest,
                      public testing::WithParamInterface<SelectionKeysRow> {};

// The two runs from SetUp must come out unchanged after the keys.
TEST_P(SelectionKeys, NeverRecolourTextInThePane) {
    const auto before = Colours(PaneRuns(*frm->TxtConverse->document()));
    ASSERT_EQ(before.size(), 2u);
    Press(GetParam().keys);
    EXPECT_EQ(Colours(PaneRuns(*frm->TxtConverse->document())), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionKeys, testing::ValuesIn(kSelectionKeys),
                         RowName<testing::TestParamInfo<SelectionKeysRow>>);

TEST_F(SessionTextTest, TextTypedOverASelectionReplacesItInTheTypingColour) {
    // Five Shift+Left presses select "copy?", the last five characters of the received text.
    Press({kShiftLeft, kShiftLeft, kShiftLeft, kShiftLeft, kShiftLeft});
    QTest::keyClicks(frm->TxtConverse, "ok");
    const auto runs = PaneRuns(*frm->TxtConverse->document());
    ASSERT_EQ(runs.size(), 3u);
    // The received run now ends at "how " and stays blue, while the typed "ok" takes the session's
    // green.
    EXPECT_EQ(runs[1].text, "hello there\r\nhow ");
    EXPECT_EQ(runs[1].color, QColor(0, 0, 255));
    EXPECT_EQ(runs[2].text, "ok");
    EXPECT_EQ(runs[2].color, QColor(0, 128, 0));
}

// The widget inserts no line break of its own for Enter. The handler echoes CRLF, reads "hello"
// after the prompt and, with no connection, answers and shows a new prompt.
TEST_F(FrmTerminalTest, EnterIsConsumedAndTheLineRead) {
    Load();
    s->out().AppendConverseText(0, "\r\ncmd:");
    QTest::keyClicks(frm->TxtConverse, "hello");
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    EXPECT_EQ(frm->TxtConverse->Text(),
              "\r\ncmd:hello\r\n*** Not connected - type C <callsign> to connect\r\n\r\ncmd:");
}
}  // namespace
