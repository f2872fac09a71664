// The progress window's texts, bar and buttons as the transfer drives them,
// with the time of day from a fake clock.
#include "yapp/ui/frm_yapp_progress.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "station/station.h"
#include "support/fakes.h"
#include "support/sent_frames.h"
#include "yapp/ui/yapp_progress_windows.h"

// Each test gets a fresh station wired to fakes and a progress window built on it. The fakes are
// declared before s, and s before w, because members are built in declaration order and the
// station holds the fakes' addresses.
class FrmYappProgress : public ::testing::Test {
  protected:
    FakeClock clock;
    RecordingOutput out;
    FakeCarrier carrier;
    Station s{Platform{.output = &out, .clock = &clock, .carrier = &carrier}};
    frmYappProgress w{s};

    FrmYappProgress() {
        // Every transfer below is timed from 3600 on the fake clock unless a test moves it first.
        clock.now = 3600;
        s.links.transport = Transport::Tcp;
    }
    QString Text(QLabel* l) const { return l->text(); }
};

// Texts as the window is built, before any transfer starts; it stays hidden until a start.
TEST_F(FrmYappProgress, DesignTimeTexts) {
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_EQ(Text(w.lblTitle), "Progress Of Packet Mail");
    EXPECT_EQ(Text(w.Label1), "Transfer in Progress");
    EXPECT_EQ(Text(w.Label5), "Sending or Receiving");
    EXPECT_EQ(Text(w.Label6), "Name of File");
    EXPECT_EQ(Text(w.Label4), "Progress of Transfer");
    EXPECT_EQ(Text(w.Label3), "Transfer Rate ");
    EXPECT_EQ(Text(w.Label2), "Time left");
    EXPECT_EQ(w.cmdCancel->text(), "Cancel Transfer");
    EXPECT_FALSE(w.isVisible());
}

// The start opens the window, starts a one-second timer and resets every text. The bar's range
// becomes 0 to the announced size.
TEST_F(FrmYappProgress, StartUpdateAndComplete) {
    w.StartTransfer("Receiving", "TEST.TXT", 1024);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_EQ(w.cmdCancel->text(), "Cancel");
    EXPECT_EQ(Text(w.lblDirection), "Receiving");
    EXPECT_EQ(Text(w.lblFileName), "TEST.TXT");
    EXPECT_EQ(Text(w.lblProgress), "0 of 1024 bytes");
    EXPECT_EQ(Text(w.lblRate), "Rate: calculating...");
    EXPECT_EQ(Text(w.lblTimeLeft), "Time remaining: --:--");
    EXPECT_EQ(Text(w.lblStatus), "Transferring...");
    EXPECT_EQ(w.ProgressBar1->maximum(), 1024);
    EXPECT_EQ(w.ProgressBar1->value(), 0);

    w.UpdateProgress(100, 1024);
    EXPECT_EQ(Text(w.lblProgress), "100 of 1024 bytes");
    // Both updates happen at 3600, so no elapsed time exists yet to divide by.
    EXPECT_EQ(Text(w.lblRate), "Rate: calculating...") << "no time has passed";
    // Eight seconds after the start, 512 bytes give 512 / 8 = 64 bytes/sec. The 1024 - 512 = 512
    // bytes left at that rate take 8 s, shown as 00:08.
    clock.Advance(8);
    w.UpdateProgress(512, 1024);
    EXPECT_EQ(Text(w.lblProgress), "512 of 1024 bytes");
    EXPECT_EQ(Text(w.lblRate), "Rate: 64 bytes/sec");
    EXPECT_EQ(Text(w.lblTimeLeft), "Time remaining: 00:08");
    EXPECT_EQ(w.ProgressBar1->value(), 512);
    // 2000 lies outside the bar's 0 to 1024 range, so the bar keeps 512.
    w.UpdateProgress(2000, 1024);
    EXPECT_EQ(w.ProgressBar1->value(), 512) << "a value above the maximum is refused";

    // Completion stops the timer, fills the bar to its maximum and turns the button into Close.
    w.TransferComplete("TEST.TXT");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(Text(w.lblStatus), "Transfer Complete!");
    EXPECT_EQ(Text(w.lblTimeLeft), "Done");
    EXPECT_EQ(Text(w.lblProgress), "Complete: TEST.TXT");
    EXPECT_EQ(w.ProgressBar1->value(), 1024);
    EXPECT_EQ(w.cmdCancel->text(), "Close");
}

// A screen reader reads what the operator sees: the name, spaces and all,
// never taken for markup.
TEST_F(FrmYappProgress, FileNameIsShownAsItIs) {
    // Reads the label's accessible name, the text a screen reader would announce.
    const auto readOut = [](QLabel* label) {
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    };
    // One name has leading, doubled and trailing spaces, the other looks like rich text. Each must
    // come back character for character in both labels.
    for (const QString& name :
         {QStringLiteral("  my  notes.txt "), QStringLiteral("<b>x</b> a.txt")}) {
        SCOPED_TRACE(name.toStdString());
        w.StartTransfer("Receiving", name.toStdString(), 10);
        EXPECT_EQ(readOut(w.lblFileName), name);
        w.TransferComplete(name.toStdString());
        EXPECT_EQ(readOut(w.lblProgress), "Complete: " + name);
    }
}

// A size of 0 after a 500-byte start resets the texts, but the bar keeps the range of 500. Later
// updates against a total of 0 change neither the progress nor the rate, even after 5 seconds.
TEST_F(FrmYappProgress, UnknownSizeLeavesTheWindowAsStarted) {
    w.StartTransfer("Receiving", "A", 500);
    w.StartTransfer("Receiving", "NOSIZE", 0);
    EXPECT_EQ(Text(w.lblProgress), "0 of 0 bytes");
    EXPECT_EQ(w.ProgressBar1->maximum(), 500) << "the bar keeps its previous range";
    clock.Advance(5);
    w.UpdateProgress(300, 0);
    EXPECT_EQ(Text(w.lblProgress), "0 of 0 bytes");
    EXPECT_EQ(Text(w.lblRate), "Rate: calculating...");
}

TEST_F(FrmYappProgress, ElapsedTimeAcrossMidnight) {
    // 86399.5 is half a second before the 86400 seconds of a day end. After one second the clock
    // reads 0.5, yet the elapsed time counts as 1 s. So 100 bytes give 100 bytes/sec, and the 900
    // bytes left take 9 s.
    clock.now = 86399.5f;
    w.StartTransfer("Sending", "M", 1000);
    clock.Advance(1);  // 00:00:00.5
    w.UpdateProgress(100, 1000);
    EXPECT_EQ(Text(w.lblRate), "Rate: 100 bytes/sec");
    EXPECT_EQ(Text(w.lblTimeLeft), "Time remaining: 00:09");
}

// With a session up and a YAPP mode set, the click hides the window and stops its timer. It also
// writes the notice, sends exactly one DISC frame and clears the mode.
TEST_F(FrmYappProgress, CancelDuringATransferDisconnects) {
    s.link(0).SessionActive = true;
    s.yapp(0).YappMode = 2;
    w.StartTransfer("Sending", "C", 10);
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(out.All("converse"), "*** YAPP transfer cancelled - disconnecting...\r\n");
    EXPECT_EQ(Spell(DecodeKissFrames(carrier.written)), std::vector<std::string>{"DISC"});
    EXPECT_EQ(s.yapp(0).YappMode, 0);
}

// Nothing here sets a session or a mode, so the click only hides the window.
TEST_F(FrmYappProgress, CancelAfterTheLinkIsGoneOnlyHides) {
    w.StartTransfer("Sending", "C", 10);
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(carrier.written.empty());
    EXPECT_EQ(out.All("converse"), "");
}

// Windows are kept per channel. An update before any start creates none, and Close drops the
// window, so the next start on that channel shows the new file's name.
TEST(YappProgressWindowsTest, EachTransferLoadsAFreshWindow) {
    Station s;
    YappProgressWindows windows;
    windows.Attach(s);
    windows.UpdateProgress(0, 1, 2);
    EXPECT_EQ(windows.window(0), nullptr) << "nothing to update before a start";
    windows.StartTransfer(0, "Sending", "A", 10);
    ASSERT_NE(windows.window(0), nullptr);
    EXPECT_EQ(windows.window(1), nullptr) << "each channel has a window of its own";
    EXPECT_TRUE(windows.window(0)->isVisible());
    windows.StopTimer(0);
    EXPECT_FALSE(windows.window(0)->Timer1->isActive());
    windows.Close(0);
    EXPECT_EQ(windows.window(0), nullptr);
    windows.StartTransfer(0, "Receiving", "B", 5);
    EXPECT_EQ(windows.window(0)->lblFileName->text(), "B");
}
