// MSComm1 on QSerialPort: a COM name's device opened with 8N1 and a handshake,
// raw bytes both ways, and a receive handler that runs on each arrival while
// the receive threshold is 1. Failures come back with QSerialPort's error code
// and its description.
#pragma once

#include <QSerialPort>
#include <string>

#include "platform/serial_port.h"

class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort();

    SerialError Open(const SerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return m_port.isOpen(); }
    bool Lost() const override;
    SerialError Write(const Bytes& bytes) override;
    int BytesWaiting() const override;
    Bytes ReadAll() override;
    SerialError ClearReceiveBuffer() override;
    SerialError ClearTransmitBuffer() override;
    void SetReceiveThreshold(int bytes) override { m_threshold = bytes; }
    void SetReceiveHandler(std::function<void()> handler) override {
        m_onReceive = std::move(handler);
    }
    bool Probe(const std::string& device) override;

    const QSerialPort& port() const { return m_port; }

  private:
    SerialError Clear(QSerialPort::Directions directions);

    QSerialPort m_port;
    int m_threshold = 1;
    bool m_lost = false;
    std::string m_device;  // as opened: Qt's port name drops a leading /dev/
    std::function<void()> m_onReceive;
};
