// The unproto chat on the air: lines typed in the pane go out from Dire Wolf A
// as UI frames with the path the operator chose, heard by the remote on
// Dire Wolf B byte for byte, and the remote's UI line to CQ shows in the pane
// with its sender while the monitor lists it as before.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "harness/frame_description.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/ui/unproto_pane.h"
#include "terminal/unproto_chat.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

class UnprotoOnAir : public TerminalOnAirFixture {};

TEST_F(UnprotoOnAir, LinesReachTheRemoteWithThePathAndItsLineShowsInThePane) {
    StartChannel({});
    OpenTcpCarrier();
    remote->ToggleRawFrames();
    frm->CmdUnproto->click();
    UnprotoPane& pane = *frm->Unproto;
    ASSERT_FALSE(pane.isHidden());
    QTest::keyClicks(pane.TxtUnprotoPath, QStringLiteral("relay, wide2-2"));

    for (const std::string line : {"first unproto line", "second unproto line"}) {
        QTest::keyClicks(pane.TxtUnprotoLine, QString::fromStdString(line));
        QTest::keyClick(pane.TxtUnprotoLine, Qt::Key_Return);
        const Bytes expected = BuildUnprotoFrame("CQ", kStation, {"RELAY", "WIDE2-2"}, line);
        EXPECT_TRUE(Wait(
            [&] {
                for (const AgwFrame& f : remote->Frames())
                    if (f.kind == 'K' && Bytes(f.data.begin() + 1, f.data.end()) == expected)
                        return true;
                return false;
            },
            15s))
            << line << "\n" << DescribeFrames(remote->RawFrames());
    }

    remote->SendUi(kRemote, "CQ", "hello from B\r");
    const auto chat = [&] { return pane.TxtUnprotoChat->toPlainText().toStdString(); };
    EXPECT_TRUE(Wait([&] { return chat().find(" Q1AB: hello from B") != std::string::npos; }, 15s))
        << chat();
    EXPECT_NE(frm->TxtMonitor->Text().find("Q1AB > CQ [UI] hello from B"), std::string::npos);
    const QString shown = pane.TxtUnprotoChat->toPlainText();
    EXPECT_EQ(shown.count(QStringLiteral("N0CALL: first unproto line")), 1) << chat();
}

}  // namespace
