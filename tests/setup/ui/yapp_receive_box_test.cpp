// The setup window's "YAPP receive" group: it shows the stored limits, saves
// each change at once, and names every control for a screen reader.
#include "setup/ui/yapp_receive_box.h"

#include <gtest/gtest.h>

#include <QSpinBox>

#include "setup/yapp_receive_settings.h"
#include "support/fakes.h"

namespace {

TEST(YappReceiveBox, ShowsTheStoredLimitsAndSavesEachChange) {
    InMemoryUserSettings store;
    store.Save("Yapp", "FreeSpaceKeptMB", "20");
    YappReceiveBox box(store);
    EXPECT_EQ(box.title(), "YAPP receive");
    EXPECT_EQ(box.spnLargestFile->value(), 0);
    EXPECT_EQ(box.spnLargestFile->text(), "No limit");
    EXPECT_EQ(box.spnFreeSpaceKept->value(), 20);

    box.spnLargestFile->setValue(512);
    box.spnFreeSpaceKept->setValue(100);
    const YappReceiveLimits limits = ReadYappReceiveLimits(store);
    EXPECT_EQ(limits.largestFileKB, 512);
    EXPECT_EQ(limits.freeSpaceKeptMB, 100);
}

TEST(YappReceiveBox, EveryControlHasAName) {
    InMemoryUserSettings store;
    YappReceiveBox box(store);
    for (QWidget* w : std::initializer_list<QWidget*>{box.spnLargestFile, box.spnFreeSpaceKept})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

}  // namespace
