// The setup window's "Personal mailbox limits" group: it shows the stored
// limits, saves each change at once, and names every control for a screen reader.
#include "setup/ui/mailbox_limits_box.h"

#include <gtest/gtest.h>

#include <QSpinBox>

#include "setup/mailbox_limits.h"
#include "support/fakes.h"

namespace {

TEST(MailboxLimitsBox, ShowsTheStoredLimitsAndSavesEachChange) {
    InMemoryUserSettings store;
    store.Save("PersonalMailbox", "MostMessages", "0");
    MailboxLimitsBox box(store);
    EXPECT_EQ(box.title(), "Personal mailbox limits");
    EXPECT_EQ(box.spnIdleMinutes->value(), 10);
    EXPECT_EQ(box.spnLargestMessage->value(), 32);
    EXPECT_EQ(box.spnMostMessages->text(), "No limit");
    EXPECT_EQ(box.spnLargestFolder->value(), 10);

    box.spnIdleMinutes->setValue(0);
    EXPECT_EQ(box.spnIdleMinutes->text(), "Never");
    box.spnLargestMessage->setValue(8);
    box.spnMostMessages->setValue(500);
    box.spnLargestFolder->setValue(0);
    const MailboxLimits limits = ReadMailboxLimits(store);
    EXPECT_EQ(limits.idleMinutes, 0);
    EXPECT_EQ(limits.largestMessageKB, 8);
    EXPECT_EQ(limits.mostMessages, 500);
    EXPECT_EQ(limits.largestFolderMB, 0);
}

TEST(MailboxLimitsBox, EveryControlHasAName) {
    InMemoryUserSettings store;
    MailboxLimitsBox box(store);
    for (QSpinBox* w :
         {box.spnIdleMinutes, box.spnLargestMessage, box.spnMostMessages, box.spnLargestFolder})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

}  // namespace
