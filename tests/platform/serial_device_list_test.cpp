// The device list over a made-up /dev: which names count, their order, and
// the stable names of USB adapters after the kernel names.
#include "platform/serial_device_list.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

TEST(ListSerialDevices, KernelNamesByKindInNumberOrderThenStableNames) {
    TempFolder dev;
    for (const char* name :
         {"ttyS10", "ttyS2", "ttyACM0", "rfcomm1", "ttyUSB1", "ttyUSB0", "rfcomm0", "tty0", "ttyS",
          "ttyS1.lock", "ttyUSBx", "null", "ttyAMA0", "pts"})
        dev.Write(name, "");
    dev.Write("serial/by-id/usb-FTDI_FT232R_A1-if00-port0", "");
    dev.Write("serial/by-id/usb-1a86_USB_Serial-if00-port0", "");
    dev.Write("serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", "");
    const std::string d = dev.path().string();
    const std::vector<std::string> expected = {
        d + "/ttyS2",
        d + "/ttyS10",
        d + "/ttyUSB0",
        d + "/ttyUSB1",
        d + "/ttyACM0",
        d + "/rfcomm0",
        d + "/rfcomm1",
        d + "/serial/by-id/usb-1a86_USB_Serial-if00-port0",
        d + "/serial/by-id/usb-FTDI_FT232R_A1-if00-port0",
    };
    EXPECT_EQ(ListSerialDevices(dev.path()), expected);
}

TEST(ListSerialDevices, FolderWithoutDevicesOrMissingListsNothing) {
    TempFolder dev;
    dev.Write("null", "");
    EXPECT_TRUE(ListSerialDevices(dev.path()).empty());
    EXPECT_TRUE(ListSerialDevices(dev / "absent").empty());
}

}  // namespace
