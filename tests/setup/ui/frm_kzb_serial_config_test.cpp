// The serial configuration window offscreen: the first opening with no files,
// the hint kept across openings, "Start" storing the choice and showing the
// port, "Reset", the device a COM name stands for (typed or picked from the
// devices present), the reopen switch, and every box labelled.
#include "setup/ui/frm_kzb_serial_config.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "platform/serial_device_list.h"
#include "station/station.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

namespace {

class SerialConfigWindowTest : public testing::Test {
  protected:
    SerialConfigWindowTest() { frmKZBserialconfig::BaudHintShown = false; }

    std::unique_ptr<frmKZBserialconfig> Open() {
        auto w = std::make_unique<frmKZBserialconfig>(s);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    static QColor BoxColor(const QComboBox* box) { return box->palette().color(QPalette::Base); }
    // The main window's port box as the window last set it.
    std::string PortBox() const {
        const auto shown = output.Of("port");
        return shown.empty() ? "unchanged" : shown.back();
    }

    TempFolder dir;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    RecordingOutput output;
    Station s{Platform{.output = &output, .dialogs = &dialogs, .userSettings = &settings},
              dir.path()};
};

TEST_F(SerialConfigWindowTest, FirstOpeningWithNoFiles) {
    const auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Form1");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "Please select the handshake and operating mode before starting.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.boxes[0].title, "Serial Configuration");
    EXPECT_EQ(w->CboPort->count(), 16);
    EXPECT_EQ(w->CboPort->itemText(15), "COM16");
    EXPECT_EQ(w->CboPort->currentIndex(), -1);
    EXPECT_EQ(BoxColor(w->CboPort), QColor(255, 0, 0));
    EXPECT_EQ(BoxColor(w->Cbobaud), QColor(255, 255, 255));
    EXPECT_EQ(w->Cbobaud->currentText(), "1200");
    EXPECT_EQ(w->cboHandshake->currentText(), "NONE");
    EXPECT_EQ(w->cboSerialMode->currentText(), "KISS");
    EXPECT_FALSE(w->Cmdok->isEnabled());
}

TEST_F(SerialConfigWindowTest, HintIsShownOnceAcrossOpenings) {
    Open()->close();
    Open()->close();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(SerialConfigWindowTest, HintReturnsAtEachOpeningWithAStoredPort) {
    dir.Write("PortNumber.txt", "COM3\r\n");
    Open()->close();
    Open()->close();
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(SerialConfigWindowTest, StartStoresTerminalAsNormalAndReopensOnTerminal) {
    dir.Write("HandshakeNumber.txt", "xon/xoff\r\n");
    auto w = Open();
    EXPECT_EQ(w->cboHandshake->currentText(), "XON/XOFF");
    w->CboPort->setCurrentText("COM3");
    w->Cbobaud->setCurrentText("9600");
    w->cboSerialMode->setCurrentText("Terminal");
    ASSERT_TRUE(w->Cmdok->isEnabled());
    QTest::mouseClick(w->Cmdok, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(PortBox(), "COM3 @ 9600");
    EXPECT_EQ(w->SelectedPort, "COM3");
    EXPECT_EQ(dir.Read("PortNumber.txt"), "COM3\r\n");
    EXPECT_EQ(dir.Read("BaudNumber.txt"), "9600\r\n");
    EXPECT_EQ(dir.Read("HandshakeNumber.txt"), "XON/XOFF\r\n");
    EXPECT_EQ(dir.Read("SerialMode.txt"), "NORMAL\r\n");
    w = Open();
    EXPECT_EQ(w->cboSerialMode->currentText(), "Terminal");
    EXPECT_EQ(w->CboPort->currentText(), "COM3");
    EXPECT_TRUE(w->Cmdok->isEnabled());
}

TEST_F(SerialConfigWindowTest, StoredTerminalOpensOnKiss) {
    dir.Write("SerialMode.txt", "Terminal\r\n");
    EXPECT_EQ(Open()->cboSerialMode->currentText(), "KISS");
}

TEST_F(SerialConfigWindowTest, CancelTouchesNoFile) {
    dir.Write("PortNumber.txt", "COM2\r\n");
    const auto w = Open();
    w->CboPort->setCurrentText("COM7");
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dir.Read("PortNumber.txt"), "COM2\r\n");
    EXPECT_EQ(PortBox(), "unchanged");
    EXPECT_EQ(w->SelectedPort, "");
}

TEST_F(SerialConfigWindowTest, ResetWritesEmptyLinesAndNoPortOpen) {
    dir.Write("PortNumber.txt", "COM2\r\n");
    dir.Write("BaudNumber.txt", "4800\r\n");
    dir.Write("SerialMode.txt", "NORMAL\r\n");
    const auto w = Open();
    QTest::mouseClick(w->cmdreset, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dir.Read("PortNumber.txt"), "\r\n");
    EXPECT_EQ(dir.Read("BaudNumber.txt"), "\r\n");
    EXPECT_EQ(dir.Read("SerialMode.txt"), "NORMAL\r\n");
    EXPECT_EQ(PortBox(), "No Port Open");
    EXPECT_EQ(w->CboPort->currentIndex(), -1);
    EXPECT_EQ(w->Cbobaud->currentText(), "1200");
    EXPECT_EQ(BoxColor(w->CboPort), QColor(255, 0, 0));
    EXPECT_FALSE(w->Cmdok->isEnabled());
}

// Types a new device for the chosen COM name, as the operator does, leaving the box.
void TypeDevice(frmKZBserialconfig& w, const QString& device) {
    w.TxtDevice->lineEdit()->selectAll();
    QTest::keyClicks(w.TxtDevice->lineEdit(), device);
    QTest::keyClick(w.TxtDevice->lineEdit(), Qt::Key_Return);
}

TEST_F(SerialConfigWindowTest, DeviceBoxShowsWhatTheComNameStandsForAndStartStoresAnEdit) {
    dir.Write("BaudNumber.txt", "9600\r\n");
    const auto w = Open();
    EXPECT_FALSE(w->TxtDevice->isEnabled());
    w->CboPort->setCurrentText("COM3");
    EXPECT_EQ(w->TxtDevice->currentText(), "/dev/ttyS2");
    TypeDevice(*w, "/dev/ttyUSB0");
    w->CboPort->setCurrentText("COM4");
    EXPECT_EQ(w->TxtDevice->currentText(), "/dev/ttyS3");
    w->CboPort->setCurrentText("COM3");
    EXPECT_EQ(w->TxtDevice->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(settings.Get("SerialDevices", "COM3", "none"), "none");
    QTest::mouseClick(w->Cmdok, Qt::LeftButton);
    EXPECT_EQ(settings.Get("SerialDevices", "COM3", ""), "/dev/ttyUSB0");
    EXPECT_EQ(Open()->TxtDevice->currentText(), "/dev/ttyUSB0");
}

TEST_F(SerialConfigWindowTest, CancelDiscardsAnEditedDevice) {
    dir.Write("PortNumber.txt", "COM3\r\n");
    const auto w = Open();
    TypeDevice(*w, "/dev/ttyUSB0");
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_EQ(settings.Get("SerialDevices", "COM3", "none"), "none");
    EXPECT_EQ(Open()->TxtDevice->currentText(), "/dev/ttyS2");
}

TEST_F(SerialConfigWindowTest, DeviceListedIsPickedAndStartStoresItWithTheReopenSwitch) {
    dir.Write("PortNumber.txt", "COM3\r\n");
    dir.Write("BaudNumber.txt", "9600\r\n");
    const std::vector<std::string> present = ListSerialDevices();
    if (present.size() < 2) GTEST_SKIP() << "fewer than two serial devices on this machine";
    const auto w = Open();
    std::vector<std::string> listed;
    for (int i = 0; i < w->TxtDevice->count(); ++i)
        listed.push_back(w->TxtDevice->itemText(i).toStdString());
    EXPECT_EQ(listed, present);
    EXPECT_FALSE(w->chkReopen->isChecked());
    // The operator steps through the list with the arrow key.
    QTest::keyClick(w->TxtDevice, Qt::Key_Down);
    const std::string picked = w->TxtDevice->currentText().toStdString();
    EXPECT_NE(std::find(present.begin(), present.end(), picked), present.end()) << picked;
    w->chkReopen->click();
    QTest::mouseClick(w->Cmdok, Qt::LeftButton);
    EXPECT_EQ(settings.Get("SerialDevices", "COM3", ""), picked);
    EXPECT_EQ(settings.Get("Serial", "ReopenDevice", ""), "Yes");
    const auto again = Open();
    EXPECT_EQ(again->TxtDevice->currentText().toStdString(), picked);
    EXPECT_TRUE(again->chkReopen->isChecked());
}

TEST_F(SerialConfigWindowTest, EveryBoxHasItsLabel) {
    const auto w = Open();
    std::map<QWidget*, QString> buddies;
    for (const QLabel* label : w->findChildren<QLabel*>())
        if (label->buddy()) buddies[label->buddy()] = label->text();
    EXPECT_EQ(buddies[w->CboPort], "Pick Port Number");
    EXPECT_EQ(buddies[w->Cbobaud], "Pick Baud Rate");
    EXPECT_EQ(buddies[w->cboHandshake], "Handshake");
    EXPECT_EQ(buddies[w->cboSerialMode], "Kiss or Terminal mode");
    EXPECT_FALSE(buddies[w->TxtDevice].isEmpty());
    EXPECT_EQ(w->chkReopen->accessibleName(), "Reopen the device when it returns");
}

}  // namespace
