// The carriers in their Qt form: the TCP client socket `wskiss` to the sound
// modem, and the single write path KISS_SendBytes, which writes to whichever
// carrier the transport selector names. The serial port MSComm1 sits beside the
// socket. The main window drives the socket; the selector is its flags'.
// An attempt to connect ends either in wskiss's connected signal or in
// TcpAttemptFailed, which also covers an attempt that gets no answer in time.
#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

#include "platform/kiss_carrier.h"
#include "platform/qt/qt_serial_port.h"
#include "transport/tcp_link_reports.h"

struct WindowFlags;

class QtKissCarrier final : public QObject, public KissCarrier {
    Q_OBJECT
  public:
    QtKissCarrier();
    ~QtKissCarrier() override;

    // The selector lives in the station, which is built after its carrier.
    void Attach(const WindowFlags& flags) { m_flags = &flags; }

    bool IsTcpConnected() const override;
    bool IsSerialOpen() const override { return MSComm1.IsOpen(); }
    void KISS_SendBytes(const Bytes& bytes) override;
    int SerialBytesWaiting() const override { return MSComm1.BytesWaiting(); }
    Bytes ReadSerialBytes() override { return MSComm1.ReadAll(); }
    void WriteSerialText(const std::string& text) override { MSComm1.Write(ToBytes(text)); }

    // Starts one attempt to reach the modem.
    void ConnectTcp(const QString& host, quint16 port);
    // Closes wskiss without its signals and drops an attempt or a retry under way.
    void CloseTcp();
    // TcpRetryDue follows after the retry interval, unless the socket is closed first.
    void ScheduleTcpRetry();
    // The remote end of the last attempt.
    const QString& TcpHost() const { return m_host; }
    quint16 TcpPort() const { return m_port; }

    QTcpSocket wskiss;
    QtSerialPort MSComm1;
    // Tests shorten these to keep their runs quick.
    std::chrono::milliseconds connectTimeout = kTcpConnectTimeout;
    std::chrono::milliseconds retryInterval = kTcpRetryInterval;

  signals:
    void TcpAttemptFailed(TcpFailure failure, const QString& description);
    void TcpRetryDue();

  private:
    void wskiss_Error(QAbstractSocket::SocketError error);
    void ConnectTimeout_Timer();

    const WindowFlags* m_flags = nullptr;
    QTimer m_connectTimeout;
    QTimer m_retry;
    QString m_host;
    quint16 m_port = 0;
};
