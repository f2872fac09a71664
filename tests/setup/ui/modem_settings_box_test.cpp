// The setup window's sound-modem group: it shows what is stored, writes nothing
// until the operator changes something, saves each change at once, and names
// every control for a screen reader.
#include "setup/ui/modem_settings_box.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include "setup/modem_settings.h"
#include "setup/ui/frm_directory.h"
#include "support/ui/terminal_fixture.h"

namespace {

QString AccessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

class ModemSettingsBoxTest : public TerminalFixture {
  protected:
    void SetUp() override { Load(); }
    void TearDown() override { delete dir.data(); }
    ModemSettingsBox* Open() {
        dir = frmDirectory::Open(*s, *frm);
        return dir->findChild<ModemSettingsBox*>();
    }

    QPointer<frmDirectory> dir;
};

TEST_F(ModemSettingsBoxTest, ShowsTheDefaultsAndWritesNothingWhenOpened) {
    ModemSettingsBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtModemHost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(box->spnModemPort->value(), 8100);
    EXPECT_FALSE(box->chkModemReconnect->isChecked());
    for (const auto& [key, value] : settings.values) EXPECT_NE(key.first, "Modem") << key.second;
}

TEST_F(ModemSettingsBoxTest, EachChangeIsSavedAtOnce) {
    SaveModemSettings(settings, {.host = "10.0.0.5", .port = 8001});
    ModemSettingsBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtModemHost->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(box->spnModemPort->value(), 8001);

    box->txtModemHost->clear();
    QTest::keyClicks(box->txtModemHost, QStringLiteral(" radio-pi "));
    EXPECT_EQ(ReadModemSettings(settings).host, "radio-pi");
    box->spnModemPort->setValue(8101);
    EXPECT_EQ(ReadModemSettings(settings).port, 8101);
    box->chkModemReconnect->click();
    EXPECT_TRUE(ReadModemSettings(settings).reconnect);
    box->chkModemReconnect->click();
    EXPECT_FALSE(ReadModemSettings(settings).reconnect);
}

TEST_F(ModemSettingsBoxTest, EveryControlHasAName) {
    ModemSettingsBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AccessibleName(box->txtModemHost), QStringLiteral("Modem Host"));
    EXPECT_EQ(AccessibleName(box->spnModemPort), QStringLiteral("Modem KISS Port"));
    EXPECT_EQ(AccessibleName(box->chkModemReconnect),
              QStringLiteral("Reconnect when the modem connection drops"));
    EXPECT_EQ(box->title(), QStringLiteral("Sound Modem on the Network"));
}
}  // namespace
