// The heard list window on the real main window: opened by its button, filled
// by frames arriving over the TCP carrier with the newest station on top (a
// burst of them in few redraws), moved through with the arrow keys, and back
// after the main window is loaded anew.
#include "terminal/ui/frm_heard_list.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "support/ax25_frames.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/heard_list_store.h"
#include "terminal/ui/frm_terminal.h"

namespace {

class HeardListWindowTest : public TcpModemFixture {
  protected:
    FrmHeardList* OpenList() {
        frm->CmdHeardList->click();
        return frm->findChild<FrmHeardList*>();
    }

    static QStringList Row(const FrmHeardList& w, int row) {
        QStringList cells;
        for (int c = 0; c < FrmHeardList::ColumnCount; ++c)
            cells << w.GrdHeard->item(row, c)->text();
        return cells;
    }
};

TEST_F(HeardListWindowTest, FramesOverTheCarrierFillTheListNewestFirst) {
    FrmHeardList* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Heard List"));
    EXPECT_FALSE(list->GrdHeard->accessibleName().isEmpty());
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);

    Send(*peer, Ax25("CQ", "Q2CD", Marking::Command, kUI, 0xF0, "one"));
    Send(*peer, Ax25("ID", "Q3EF", Marking::Command, kUI, 0xF0, "two"));
    Send(*peer, Ax25("Q3EF", "Q2CD", Marking::Command, 0x21));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return list->GrdHeard->rowCount() == 2 && list->GrdHeard->item(0, 0)->text() == "Q2CD";
    }));
    EXPECT_EQ(Row(*list, 0), (QStringList{"Q2CD", "2", "2024-05-01 18:02:09", "Q3EF", ""}));
    EXPECT_EQ(Row(*list, 1), (QStringList{"Q3EF", "1", "2024-05-01 18:02:09", "ID", ""}));

    list->GrdHeard->setFocus();
    list->GrdHeard->setCurrentCell(0, 0);
    QTest::keyClick(list->GrdHeard, Qt::Key_Down);
    EXPECT_EQ(list->GrdHeard->currentRow(), 1);
    // A station heard anew goes on top; the operator stays on the station stood on.
    Send(*peer, Ax25("CQ", "Q4GH", Marking::Command, kUI, 0xF0, "three"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->GrdHeard->rowCount() == 3; }));
    EXPECT_EQ(list->GrdHeard->item(list->GrdHeard->currentRow(), 0)->text(), "Q3EF");
    EXPECT_EQ(OpenList(), list);
}

// Redrawing the table for every frame of a burst made a busy channel cost a
// whole table per frame while the window was open.
TEST_F(HeardListWindowTest, ABurstOfStationsIsDrawnInFewRedraws) {
    FrmHeardList* list = OpenList();
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    constexpr int kStations = 50;
    QSignalSpy redraws(list->GrdHeard->model(), &QAbstractItemModel::rowsInserted);
    SendBurst(*peer, kStations, [](int n) {
        return Ax25("CQ", "Q" + std::to_string(n) + "AB", Marking::Command, kUI, 0xF0, "hello");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->GrdHeard->rowCount() == kStations; }));
    EXPECT_EQ(list->GrdHeard->item(0, 0)->text(), QString("Q%1AB").arg(kStations - 1));
    EXPECT_LT(redraws.count(), kStations);
}

// A steady stream of frames redraws the table at most once a second, and the
// last of a burst still shows within the second.
TEST_F(HeardListWindowTest, ChangesRightAfterADrawWaitForTheSecondToPass) {
    FrmHeardList* list = OpenList();
    const auto heard = [&](const char* source) {
        s->heard.list.Record({.source = source, .destination = "CQ"}, clock.Now());
    };
    heard("Q1AB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->GrdHeard->rowCount() == 1; }));
    heard("Q2CD");
    heard("Q3EF");
    QTest::qWait(300);
    EXPECT_EQ(list->GrdHeard->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->GrdHeard->rowCount() == 3; }, 2000));
    EXPECT_EQ(list->GrdHeard->item(0, 0)->text(), "Q3EF");
}

TEST_F(HeardListWindowTest, ListSurvivesTheWindowClosingAndLoadingAgain) {
    HeardFrame frame{.source = "Q2CD",
                     .destination = "CQ",
                     .path = {{"DIGI1", true}},
                     .kind = FrameClass::U,
                     .monitorLine = "",
                     .uiText = ""};
    s->heard.list.Record(frame, clock.Now());
    frm->close();
    s->heard.list.Load("");
    Load();
    FrmHeardList* list = OpenList();
    ASSERT_EQ(list->GrdHeard->rowCount(), 1);
    EXPECT_EQ(Row(*list, 0), (QStringList{"Q2CD", "1", "2024-05-01 18:02:09", "CQ", "DIGI1*"}));
}

// Whatever bytes a frame's destination and path hold, each shows as the panes'
// mark for it (a source with one is no callsign and is not listed).
TEST_F(HeardListWindowTest, ControlBytesInAddressesShowAsMarks) {
    FrmHeardList* list = OpenList();
    const HeardFrame frame{.source = "Q1AB",
                           .destination = std::string("C\r\nQ\0", 5),
                           .path = {{"DI\x7FGI", true}},
                           .kind = FrameClass::U,
                           .monitorLine = "",
                           .uiText = ""};
    s->heard.list.Record(frame, clock.Now());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->GrdHeard->rowCount() == 1; }));
    EXPECT_EQ(Row(*list, 0), (QStringList{"Q1AB", "1", "2024-05-01 18:02:09",
                                          QString::fromUtf8("C\u240D\u240AQ\u2400"),
                                          QString::fromUtf8("DI\u2421GI*")}));
}

}  // namespace
