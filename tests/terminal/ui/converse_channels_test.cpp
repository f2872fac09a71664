// The main window with several channels: a tab per channel naming its remote
// and marking new text, Alt+1..8 choosing the pane, and typing, buttons and the
// status line acting on the channel shown. With one channel no tab shows.
#include "terminal/ui/converse_channels.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "link/ax25_codec.h"
#include "setup/converse_settings.h"
#include "support/ax25_frames.h"
#include "support/kiss_stream.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

constexpr auto Cmd = Marking::Command;

class ChannelsWindowTest : public TcpModemFixture {
  protected:
    QTabBar* Tabs() const { return frm->Channels()->Tabs(); }
    QString Tab(int i) const { return Tabs()->tabText(i); }
    bool Shows(const std::string& text) const {
        return frm->TxtConverse->Text().find(text) != std::string::npos;
    }
    // The frames our station wrote to the modem since the last call.
    std::vector<Ax25Frame> Written(QTcpSocket& peer) {
        std::vector<Ax25Frame> frames;
        const QByteArray got = peer.readAll();
        decoder.Feed(Bytes(got.begin(), got.end()), [&](Bytes kiss) {
            Ax25Frame f;
            if (kiss.size() > 1 && ParseAx25Frame(Bytes(kiss.begin() + 1, kiss.end()), f))
                frames.push_back(f);
        });
        return frames;
    }
    KissDecoder decoder;
};

TEST_F(ChannelsWindowTest, OneChannelShowsNoTabs) {
    EXPECT_FALSE(Tabs()->isVisibleTo(frm.get()));
    EXPECT_EQ(frm->TxtConverse, frm->Channels()->Pane(0));
}

TEST_F(ChannelsWindowTest, TabsFollowTheSessionsAndTheChannelShownOwnsTypingAndButtons) {
    SaveConverseSettings(settings, {.channels = 3});
    frm->ApplyChannelCount();
    ASSERT_TRUE(Tabs()->isVisibleTo(frm.get()));
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->accessibleTabName(2), QStringLiteral("Channel 3, free"));
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);

    Send(*peer, Ax25("Q1AB", "Q1CD-1", Cmd, 0x3F));
    Send(*peer, Ax25("Q1AB", "Q1EF-1", Cmd, 0x3F));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tab(1) == QStringLiteral("2 Q1EF-1"); }));
    EXPECT_EQ(Tab(0), QStringLiteral("1 Q1CD-1"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Connected to Q1CD-1"));

    Send(*peer, Ax25("Q1AB", "Q1EF-1", Cmd, IControl(0, 0), 0xF0, "only for two\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tab(1) == QStringLiteral("2 Q1EF-1 *"); }));
    EXPECT_EQ(Tabs()->accessibleTabName(1), QStringLiteral("Channel 2, Q1EF-1, new text"));
    EXPECT_FALSE(Shows("only for two"));

    // Window shortcuts need the window active, as it is while the operator types.
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(frm->TxtConverse, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(frm->TxtConverse, frm->Channels()->Pane(1));
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_TRUE(Shows("only for two"));
    EXPECT_EQ(Tab(1), QStringLiteral("2 Q1EF-1"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Connected to Q1EF-1"));
    Written(*peer);

    QTest::keyClicks(frm->TxtConverse, QStringLiteral("hello two"));
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    frm->Command3->click();  // Manual Disconnect
    std::vector<Ax25Frame> out;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const Ax25Frame& f : Written(*peer)) out.push_back(f);
        return !out.empty() && (out.back().control & ~kPollFinal) == kDISC;
    }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, FrameClass::I);
    for (const Ax25Frame& f : out) EXPECT_EQ(f.destination, "Q1EF-1");
    EXPECT_TRUE(s->link(0).SessionActive);

    Tabs()->setCurrentIndex(0);
    EXPECT_EQ(frm->TxtConverse, frm->Channels()->Pane(0));
    EXPECT_FALSE(Shows("only for two"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Connected to Q1CD-1"));

    Tabs()->setCurrentIndex(2);
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready")) << "a channel never used is idle";
}

}  // namespace
