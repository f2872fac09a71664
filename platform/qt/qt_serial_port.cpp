// The handshake's RTS and DTR lines are set after opening; with RTS/CTS the
// driver owns RTS. A pseudo-terminal has no modem lines, so failures to set
// them are not failures of the opening.
#include "platform/qt/qt_serial_port.h"

#include <sys/stat.h>

#include "platform/qt/text_codec.h"
#include "platform/serial_device_probe.h"

namespace {

constexpr qint64 kBufferBytes = 512;

SerialError NotOpen() { return {QSerialPort::NotOpenError, "The serial port is not open."}; }

QSerialPort::FlowControl QtFlow(FlowControl flow) {
    switch (flow) {
        case FlowControl::RtsCts:
            return QSerialPort::HardwareControl;
        case FlowControl::XonXoff:
            return QSerialPort::SoftwareControl;
        case FlowControl::None:
            break;
    }
    return QSerialPort::NoFlowControl;
}

}  // namespace

QtSerialPort::QtSerialPort() {
    m_port.setReadBufferSize(kBufferBytes);
    QObject::connect(&m_port, &QSerialPort::readyRead, [this] {
        if (m_threshold > 0 && m_onReceive) m_onReceive();
    });
    // A read that fails with EIO or ENXIO comes as a resource error; a line
    // whose far end hung up reads as end of file, which Qt calls a read error.
    // A tty has no other reason to fail a read.
    QObject::connect(&m_port, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && m_port.isOpen())
            m_lost = true;
    });
}

SerialError QtSerialPort::Open(const SerialSettings& settings) {
    Close();
    m_lost = false;
    // Every opening starts with receive events on, even one made while a TNC
    // set-up has them silenced.
    m_threshold = 1;
    bool numeric = false;
    const int baud = QString::fromStdString(settings.baud).toInt(&numeric);
    if (!numeric || baud <= 0)
        return {QSerialPort::UnsupportedOperationError, "Invalid baud rate: " + settings.baud};
    m_device = settings.device;
    m_port.setPortName(FromCp1252(settings.device));
    m_port.setBaudRate(baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QtFlow(settings.flow));
    if (!m_port.open(QIODevice::ReadWrite)) return {m_port.error(), ToCp1252(m_port.errorString())};
    m_port.clear(QSerialPort::AllDirections);
    if (settings.flow != FlowControl::RtsCts) m_port.setRequestToSend(settings.rts);
    m_port.setDataTerminalReady(settings.dtr);
    m_port.clearError();
    return {};
}

void QtSerialPort::Close() {
    if (m_port.isOpen()) m_port.close();
    m_port.clearError();
}

SerialError QtSerialPort::Write(const Bytes& bytes) {
    if (!m_port.isOpen()) return NotOpen();
    const auto size = static_cast<qint64>(bytes.size());
    if (m_port.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return {m_port.error(), ToCp1252(m_port.errorString())};
    // Bytes leave now, as from a port's transmit buffer, not at the next turn
    // of the event loop: a pause that follows a command must follow its sending.
    m_port.flush();
    return {};
}

// A device node that is gone (a USB adapter unplugged, a stable name removed)
// tells before any read fails, since a quiet line brings no read at all.
bool QtSerialPort::Lost() const {
    if (!m_port.isOpen()) return false;
    struct stat st {};
    return m_lost || stat(m_device.c_str(), &st) != 0;
}

int QtSerialPort::BytesWaiting() const {
    return m_port.isOpen() ? static_cast<int>(m_port.bytesAvailable()) : 0;
}

Bytes QtSerialPort::ReadAll() {
    const QByteArray waiting = m_port.readAll();
    return Bytes(waiting.begin(), waiting.end());
}

SerialError QtSerialPort::Clear(QSerialPort::Directions directions) {
    if (!m_port.isOpen()) return NotOpen();
    m_port.clear(directions);
    return {};
}

SerialError QtSerialPort::ClearReceiveBuffer() { return Clear(QSerialPort::Input); }

SerialError QtSerialPort::ClearTransmitBuffer() { return Clear(QSerialPort::Output); }

bool QtSerialPort::Probe(const std::string& device) { return ProbeSerialDevice(device); }
