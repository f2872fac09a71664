// A serial port for tests of the logic: it records what was opened and
// written, hands out input the test puts in, and can note every call in a
// trace shared with other fakes, so a test sees the order of events.
#pragma once

#include <string>
#include <vector>

#include "platform/serial_port.h"

class FakeSerialPort : public SerialPort {
  public:
    bool available = true;  // what Probe answers
    SerialError openError;  // what Open answers
    std::vector<std::string> probed;
    std::vector<SerialSettings> opened;
    std::vector<Bytes> written;
    Bytes input;
    bool open = false;
    bool lost = false;  // what Lost answers while open; an opening clears it
    int threshold = 1;
    std::function<void()> onReceive;
    std::vector<std::string>* trace = nullptr;

    SerialError Open(const SerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return open; }
    bool Lost() const override { return open && lost; }
    SerialError Write(const Bytes& bytes) override;
    int BytesWaiting() const override { return static_cast<int>(input.size()); }
    Bytes ReadAll() override;
    SerialError ClearReceiveBuffer() override;
    SerialError ClearTransmitBuffer() override;
    void SetReceiveThreshold(int bytes) override;
    void SetReceiveHandler(std::function<void()> handler) override {
        onReceive = std::move(handler);
    }
    bool Probe(const std::string& device) override;

    // Bytes arriving from the device: kept as input, and the receive event when it is on.
    void Arrive(const Bytes& bytes);

  private:
    void Note(const std::string& event);
};
