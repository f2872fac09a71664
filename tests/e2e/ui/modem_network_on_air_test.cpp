// The main window's TCP carrier to a modem elsewhere on the network: Dire Wolf
// A reached at another address than 127.0.0.1 carries a session, and with
// reconnect on, A going down and coming back ends the running session (said so
// in the converse pane), shows each attempt in the status line, and brings the
// carrier back by itself.
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>

#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

using ModemOnTheNetwork = TerminalOnAirFixture;

TEST_F(ModemOnTheNetwork, ModemAtAnotherAddressCarriesASession) {
    StartChannel({});
    // Dire Wolf listens on every address; the whole of 127/8 is this machine.
    OpenTcpCarrier({.host = "127.0.0.2"});
    EXPECT_EQ(qs->carrier.wskiss.peerAddress(), QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(frm->Text2->text(), QString::number(channel->KissPortA()));
    Call();
    remote->SendData(kRemote, kStation, "hello across the network\r");
    EXPECT_TRUE(WaitConverse("hello across the network\r\n", 20s));
}

TEST_F(ModemOnTheNetwork, ModemRestartEndsTheSessionAndTheCarrierComesBackByItself) {
    StartChannel({});
    OpenTcpCarrier({.reconnect = true});
    Call();

    channel->StopA();
    ASSERT_TRUE(WaitConverse("*** Session with Q1AB lost: link reset\r\n", 10s));
    EXPECT_FALSE(s->link(0).SessionActive);
    const QString trying =
        QStringLiteral("Reconnecting to 127.0.0.1:%1, attempt ").arg(channel->KissPortA());
    ASSERT_TRUE(Wait([&] { return frm->TxtStatus->text().startsWith(trying); }, 20s));
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));

    channel->StartA();
    ASSERT_TRUE(WaitConverse("\r\n*** TCP reconnected\r\n\r\ncmd:", 30s));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("TCP connected"));
    remote->SendUi(kRemote, "CQ", "heard after the restart");
    EXPECT_TRUE(Wait(
        [&] {
            return frm->TxtMonitor->Text().find("[UI] heard after the restart") !=
                   std::string::npos;
        },
        20s));
}
}  // namespace
