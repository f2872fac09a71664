// The carriers in their Qt form: the TCP client socket `wskiss` to the sound
// modem, and the single write path KISS_SendBytes, which writes to whichever
// carrier the transport selector names. The serial port MSComm1 sits beside the
// socket. The TCP carrier's logic drives the socket; the selector is the station's.
// An attempt to connect ends either in wskiss's connected signal or in
// TcpAttemptFailed, which also covers an attempt that gets no answer in time.
#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

#include "platform/carrier_choice.h"
#include "platform/kiss_carrier.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/tcp_client.h"
#include "transport/tcp_link_reports.h"

class QtKissCarrier final : public QObject, public KissCarrier, public TcpClient {
    Q_OBJECT
  public:
    QtKissCarrier();
    ~QtKissCarrier() override;

    // The selector lives in the station, which is built after its carrier.
    void Attach(const Transport& selector) { m_selector = &selector; }

    bool IsTcpConnected() const override;
    bool IsSerialOpen() const override { return MSComm1.IsOpen(); }
    void KISS_SendBytes(const Bytes& bytes) override;
    int SerialBytesWaiting() const override { return MSComm1.BytesWaiting(); }
    Bytes ReadSerialBytes() override { return MSComm1.ReadAll(); }
    void WriteSerialText(const std::string& text) override { MSComm1.Write(ToBytes(text)); }

    void ConnectTcp(const std::string& host, std::uint16_t port) override;
    // Closes wskiss without its signals.
    void CloseTcp() override;
    // TcpRetryDue is the retry-due event.
    void ScheduleTcpRetry() override;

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

    const Transport* m_selector = nullptr;
    QTimer m_connectTimeout;
    QTimer m_retry;
};
