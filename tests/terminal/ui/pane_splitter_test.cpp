// The converse and monitor panes' shares of the main window's height: today's
// 3:2 until the operator drags the handle, the dragged shares kept per user and
// found again by a new window on any screen, and back to 3:2 by a double-click
// on the handle or Ctrl+0 while typing.
#include "terminal/ui/pane_splitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "platform/qt/screen_fit.h"
#include "setup/user_setting_keys.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {
// Checks the splitter between the converse and monitor panes on a shown FrmTerminal that FitInto
// sizes to a given screen. kDefault is the 3:2 split as Shares() reports it. The tests drag the
// handle with synthetic mouse events, read the stored kPaneSplit value as "a,b", rebuild the
// window to see that the value is picked up again, and store malformed values to check the
// fallback. Stored() returns "-" when the key is absent, which tells it apart from the empty
// string a reset writes.
const std::vector<int> kDefault{600, 400};

class PaneSplitterTest : public TerminalFixture {
  protected:
    // processEvents after FitInto lets the layout settle, so Shares() reads the sizes for the new
    // geometry.
    void ShowOn(const QSize& screen) {
        Load();
        frm->show();
        FitInto(*frm, QRect(QPoint(0, 0), screen));
        QApplication::processEvents();
    }
    PaneSplitter& Panes() { return *frm->Panes(); }
    std::string Stored() { return settings.Get(user_keys::kWindow, user_keys::kPaneSplit, "-"); }
    // The move event is built by hand so that it carries the held left button between the press
    // and the release.
    void DragHandle(int dy) {
        QSplitterHandle* handle = Panes().handle(1);
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(0, dy);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }
    // The tolerance absorbs pixel rounding, and the streamed index names the pane that is off.
    static void ExpectShares(const std::vector<int>& shares, const std::vector<int>& wanted,
                             int tolerance) {
        ASSERT_EQ(shares.size(), wanted.size());
        for (std::size_t i = 0; i < shares.size(); ++i)
            EXPECT_NEAR(shares[i], wanted[i], tolerance) << "pane " << i;
    }
};

// Nothing is stored until the handle moves. Dragging up by 120 brings the converse share below 500
// and stores both shares. A new window on the same screen gets them back within 2, and on an
// 800x480 fit within 15.
TEST_F(PaneSplitterTest, DraggedSharesAreKeptAndFoundAgainByANewWindowOnAnyScreen) {
    ShowOn(QSize(1280, 1024));
    ExpectShares(Panes().Shares(), kDefault, 2);
    EXPECT_EQ(Stored(), "-");

    DragHandle(-120);
    const std::vector<int> dragged = Panes().Shares();
    EXPECT_LT(dragged[0], 500);
    EXPECT_EQ(Stored(), std::to_string(dragged[0]) + "," + std::to_string(dragged[1]));

    frm->close();
    frm = std::make_unique<FrmTerminal>(*qs);
    ShowOn(QSize(1280, 1024));
    ExpectShares(Panes().Shares(), dragged, 2);
    // The share holds as the window shrinks to a small screen; pixels round coarser there.
    FitInto(*frm, QRect(0, 0, 800, 480));
    QApplication::processEvents();
    ExpectShares(Panes().Shares(), dragged, 15);
}

struct ResetWay {
    const char* name;
    std::function<void(FrmTerminal&)> reset;
};

class PaneReset : public PaneSplitterTest, public testing::WithParamInterface<ResetWay> {};

// Dragging down by 150 first pushes the converse share above 700, so getting back to kDefault
// proves the reset acted. The window must be active for Ctrl+0 to be handled. A reset stores the
// empty string, and no "0" is typed into the pane.
TEST_P(PaneReset, ReturnsToTheDefaultShareAndForgetsTheDraggedOne) {
    ShowOn(QSize(1280, 1024));
    DragHandle(150);
    ASSERT_GT(Panes().Shares()[0], 700);
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    GetParam().reset(*frm);
    ExpectShares(Panes().Shares(), kDefault, 2);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(frm->TxtConverse->toPlainText(), QString()) << "the key reached the pane";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PaneReset,
    testing::Values(ResetWay{"DoubleClickOnTheHandle",
                             [](FrmTerminal& w) {
                                 QTest::mouseDClick(w.Panes()->handle(1), Qt::LeftButton);
                             }},
                    ResetWay{"CtrlZeroWhileTyping",
                             [](FrmTerminal& w) {
                                 QTest::keyClick(w.TxtConverse, Qt::Key_0, Qt::ControlModifier);
                             }}),
    [](const testing::TestParamInfo<ResetWay>& info) { return std::string(info.param.name); });

// Each value is saved before the new window loads. Text that is not numbers, one or three parts, a
// zero share, or a lopsided "1200,5" all give kDefault.
TEST_F(PaneSplitterTest, AStoredShareThatDoesNotFitThePanesGivesTheDefault) {
    for (const char* stored : {"abc", "1200,5", "0,1000", "500,300,200", "700"}) {
        SCOPED_TRACE(stored);
        settings.Save(user_keys::kWindow, user_keys::kPaneSplit, stored);
        frm = std::make_unique<FrmTerminal>(*qs);
        ShowOn(QSize(1280, 1024));
        ExpectShares(Panes().Shares(), kDefault, 2);
        frm->close();
    }
}
}  // namespace
