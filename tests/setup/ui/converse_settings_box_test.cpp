// The setup window's converse group: it shows the stored encoding, channel
// count and compose box, writes nothing until the operator chooses, saves a
// choice at once, and names its controls for a screen reader.
#include "setup/ui/converse_settings_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include "setup/converse_settings.h"
#include "setup/ui/frm_directory.h"
#include "support/ui/terminal_fixture.h"

namespace {

class ConverseSettingsBoxTest : public TerminalFixture {
  protected:
    void SetUp() override { Load(); }
    void TearDown() override { delete dir.data(); }
    ConverseSettingsBox* Open() {
        dir = frmDirectory::Open(*s, *frm);
        return dir->findChild<ConverseSettingsBox*>();
    }

    QPointer<frmDirectory> dir;
};

TEST_F(ConverseSettingsBoxTest, ShowsWindows1252AndWritesNothingWhenOpened) {
    ConverseSettingsBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cboEncoding->currentText(), QStringLiteral("Windows-1252"));
    for (const auto& [key, value] : settings.values) EXPECT_NE(key.first, "Converse") << key.second;
    EXPECT_EQ(box->title(), QStringLiteral("Converse"));
    const auto* label = qobject_cast<QLabel*>(
        static_cast<QFormLayout*>(box->layout())->labelForField(box->cboEncoding));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Session Text Encoding"));
    EXPECT_EQ(label->buddy(), box->cboEncoding);
    EXPECT_EQ(box->spnChannels->value(), 1);
    const auto* channelsLabel = qobject_cast<QLabel*>(
        static_cast<QFormLayout*>(box->layout())->labelForField(box->spnChannels));
    ASSERT_NE(channelsLabel, nullptr);
    EXPECT_EQ(channelsLabel->buddy(), box->spnChannels);
    EXPECT_FALSE(box->chkComposeBox->isChecked());
}

TEST_F(ConverseSettingsBoxTest, AChoiceIsSavedAtOnce) {
    SaveConverseSettings(settings, {.encoding = TextEncoding::Utf8, .composeBox = true});
    ConverseSettingsBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cboEncoding->currentText(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(box->chkComposeBox->isChecked());
    box->cboEncoding->setCurrentText(QStringLiteral("Windows-1252"));
    EXPECT_EQ(ReadConverseSettings(settings).encoding, TextEncoding::Windows1252);
    box->cboEncoding->setCurrentText(QStringLiteral("UTF-8"));
    EXPECT_EQ(ReadConverseSettings(settings).encoding, TextEncoding::Utf8);
    box->spnChannels->setValue(3);
    EXPECT_EQ(ReadConverseSettings(settings).channels, 3);
    EXPECT_EQ(ReadConverseSettings(settings).encoding, TextEncoding::Utf8);
    EXPECT_TRUE(ReadConverseSettings(settings).composeBox);
    box->chkComposeBox->setChecked(false);
    EXPECT_FALSE(ReadConverseSettings(settings).composeBox);
    EXPECT_EQ(ReadConverseSettings(settings).channels, 3);
}
}  // namespace
