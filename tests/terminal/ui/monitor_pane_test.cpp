// The monitor pane's batches: lines appended while a batch lives show together,
// in order, when the outermost batch ends, and a batch longer than the pane
// leaves exactly the newest lines.
#include "terminal/ui/monitor_pane.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTextBlock>

namespace {

TEST(MonitorPaneBatch, LinesWaitForTheOutermostBatchAndGoInAtOnce) {
    MonitorPane pane;
    pane.AppendLine("before");
    QSignalSpy insertions(pane.document(), &QTextDocument::contentsChange);
    {
        const MonitorPane::Batch outer(pane);
        pane.AppendLine("one");
        {
            const MonitorPane::Batch inner(pane);
            pane.AppendLine("two");
        }
        pane.AppendLine("three");
        EXPECT_EQ(pane.Text(), "before\r\n");
    }
    EXPECT_EQ(insertions.count(), 1);
    EXPECT_EQ(pane.Text(), "before\r\none\r\ntwo\r\nthree\r\n");
}

TEST(MonitorPaneBatch, ABatchLongerThanThePaneLeavesTheNewestLines) {
    MonitorPane pane;
    {
        const MonitorPane::Batch batch(pane);
        for (int i = 0; i < MonitorPane::kMaxLines + 20; ++i)
            pane.AppendLine("frame " + std::to_string(i));
    }
    const QTextDocument& doc = *pane.document();
    EXPECT_EQ(doc.blockCount(), MonitorPane::kMaxLines + 1);
    EXPECT_EQ(doc.firstBlock().text(), QStringLiteral("frame 20"));
    EXPECT_EQ(doc.lastBlock().previous().text(),
              QStringLiteral("frame %1").arg(MonitorPane::kMaxLines + 19));
}

}  // namespace
