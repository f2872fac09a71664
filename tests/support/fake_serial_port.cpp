#include "support/fake_serial_port.h"

namespace {
SerialError NotOpen() { return {13, "The serial port is not open."}; }
}  // namespace

void FakeSerialPort::Note(const std::string& event) {
    if (trace) trace->push_back(event);
}

SerialError FakeSerialPort::Open(const SerialSettings& settings) {
    Note("open " + settings.device);
    opened.push_back(settings);
    open = !openError;
    lost = false;
    threshold = 1;
    return openError;
}

void FakeSerialPort::Close() {
    if (open) Note("close");
    open = false;
}

SerialError FakeSerialPort::Write(const Bytes& bytes) {
    if (!open) return NotOpen();
    Note("write " + ToText(bytes));
    written.push_back(bytes);
    return {};
}

Bytes FakeSerialPort::ReadAll() {
    Bytes all;
    all.swap(input);
    return all;
}

SerialError FakeSerialPort::ClearReceiveBuffer() {
    if (!open) return NotOpen();
    Note("clear receive");
    input.clear();
    return {};
}

SerialError FakeSerialPort::ClearTransmitBuffer() {
    if (!open) return NotOpen();
    Note("clear transmit");
    return {};
}

void FakeSerialPort::SetReceiveThreshold(int bytes) {
    Note("threshold " + std::to_string(bytes));
    threshold = bytes;
}

bool FakeSerialPort::Probe(const std::string& device) {
    Note("probe " + device);
    probed.push_back(device);
    return available;
}

void FakeSerialPort::Arrive(const Bytes& bytes) {
    input.insert(input.end(), bytes.begin(), bytes.end());
    if (threshold > 0 && onReceive) onReceive();
}
