// The setup window's "Link" group: it shows the stored link parameters, saves
// each change at once, and names every control for a screen reader.
#include "setup/ui/link_settings_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "setup/link_settings.h"
#include "support/fakes.h"

namespace {

TEST(LinkSettingsBox, ShowsTheStoredValuesAndSavesEachChange) {
    InMemoryUserSettings store;
    store.Save("Link", "Window", "3");
    LinkSettingsBox box(store);
    EXPECT_EQ(box.title(), "Link");
    EXPECT_EQ(box.spnWindow->value(), 3);
    EXPECT_EQ(box.spnTextField->value(), 200);
    EXPECT_EQ(box.spnYappField->value(), 128);
    EXPECT_DOUBLE_EQ(box.spnT1->value(), 4.0);
    EXPECT_EQ(box.spnN2->value(), 10);
    EXPECT_FALSE(box.chkAdaptiveT1->isChecked());
    EXPECT_EQ(box.spnSendQueue->value(), 64);
    EXPECT_EQ(box.spnCallerChannels->value(), 2);
    EXPECT_EQ(box.spnChannelBitRate->text(), "Measure");

    box.spnWindow->setValue(9);  // above the range: the box keeps it at 7
    box.spnYappField->setValue(256);
    box.spnT1->setValue(2.5);
    box.chkAdaptiveT1->setChecked(true);
    box.spnSendQueue->setValue(0);  // below the range: the box keeps it at 1
    box.spnCallerChannels->setValue(1);
    box.spnChannelBitRate->setValue(1200);
    const LinkParameters p = ReadLinkParameters(store);
    EXPECT_EQ(p.callerChannels, 1);
    EXPECT_EQ(p.channelBitRate, 1200);
    EXPECT_EQ(p.window, 7);
    EXPECT_EQ(p.yappField, 256u);
    EXPECT_FLOAT_EQ(p.t1Seconds, 2.5f);
    EXPECT_TRUE(p.adaptiveT1);
    EXPECT_EQ(p.sendQueueBytes, 1024u);
}

// 2.2 opens the window to 32 and the fields to 2048; back at 2.0 they come down.
TEST(LinkSettingsBox, TheVersionWidensAndNarrowsTheLimits) {
    InMemoryUserSettings store;
    LinkSettingsBox box(store);
    EXPECT_EQ(box.cmbVersion->currentText(), "2.0 only");
    box.spnWindow->setValue(32);
    EXPECT_EQ(box.spnWindow->value(), 7);

    box.cmbVersion->setCurrentIndex(1);
    box.spnWindow->setValue(32);
    box.spnTextField->setValue(2048);
    box.spnYappField->setValue(512);
    LinkParameters p = ReadLinkParameters(store);
    EXPECT_EQ(store.Get("Link", "Version", ""), "2.2 when called");
    EXPECT_EQ(p.window, 32);
    EXPECT_EQ(p.textField, 2048u);
    EXPECT_EQ(p.yappField, 512u);

    box.cmbVersion->setCurrentIndex(0);
    p = ReadLinkParameters(store);
    EXPECT_EQ(p.version, Ax25Version::V20Only);
    EXPECT_EQ(p.window, 7);
    EXPECT_EQ(p.textField, 256u);
    EXPECT_EQ(p.yappField, 256u);
}

TEST(LinkSettingsBox, EveryControlHasAName) {
    InMemoryUserSettings store;
    LinkSettingsBox box(store);
    for (QWidget* w : std::initializer_list<QWidget*>{
             box.spnWindow, box.spnTextField, box.spnYappField, box.spnT1, box.spnN2, box.spnT3,
             box.spnSendQueue, box.spnCallerChannels, box.spnChannelBitRate, box.cmbVersion})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    EXPECT_FALSE(box.chkAdaptiveT1->text().isEmpty());
}

}  // namespace
