// The serial port MSComm1 as the logic drives it: opened on a device with line
// settings and a handshake, raw bytes in and out, a receive event that a
// threshold of 0 silences, and the probe that tells whether a device exists
// and is free. The Qt form is platform/qt/qt_serial_port.h.
#pragma once

#include <functional>
#include <string>

#include "platform/bytes.h"

enum class FlowControl { None, RtsCts, XonXoff };

struct SerialSettings {
    std::string device;  // a device path, e.g. /dev/ttyS2
    std::string baud;    // the baud text as stored, e.g. "9600"; 8 data bits, no parity, 1 stop bit
    FlowControl flow = FlowControl::None;
    bool rts = false;
    bool dtr = true;
};

// A failure as the platform reports it; code 0 is success.
struct SerialError {
    int code = 0;
    std::string description;
    explicit operator bool() const { return code != 0; }
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Closes the port if open, applies the settings, opens it with 512-byte
    // buffers and both buffers emptied.
    virtual SerialError Open(const SerialSettings& settings) = 0;
    // Never fails; closing a closed port does nothing.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The device went away under the open port: unplugged, switched off, its
    // Bluetooth link dropped, or the far end of a pseudo-terminal closed. The
    // port stays open, and useless, until it is closed.
    virtual bool Lost() const = 0;
    virtual SerialError Write(const Bytes& bytes) = 0;
    virtual int BytesWaiting() const = 0;
    virtual Bytes ReadAll() = 0;
    // Each fails only on a closed port.
    virtual SerialError ClearReceiveBuffer() = 0;
    virtual SerialError ClearTransmitBuffer() = 0;
    // 1: the receive handler runs on each arrival of bytes; 0: it never runs.
    virtual void SetReceiveThreshold(int bytes) = 0;
    virtual void SetReceiveHandler(std::function<void()> handler) = 0;
    // True when the device exists and can be opened exclusively; it is closed at once.
    virtual bool Probe(const std::string& device) = 0;
};

// No serial hardware: nothing opens, nothing is available.
class NullSerialPort final : public SerialPort {
  public:
    SerialError Open(const SerialSettings&) override { return {1, "No serial port"}; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    bool Lost() const override { return false; }
    SerialError Write(const Bytes&) override { return {1, "No serial port"}; }
    int BytesWaiting() const override { return 0; }
    Bytes ReadAll() override { return {}; }
    SerialError ClearReceiveBuffer() override { return {1, "No serial port"}; }
    SerialError ClearTransmitBuffer() override { return {1, "No serial port"}; }
    void SetReceiveThreshold(int) override {}
    void SetReceiveHandler(std::function<void()>) override {}
    bool Probe(const std::string&) override { return false; }
};
