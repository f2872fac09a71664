// Writes are fire and forget: a frame the socket cannot take is lost and the
// link layer's time-outs deal with it. Only an attempt's errors are reported:
// once connected, the socket's disconnected signal tells of a drop.
#include "platform/qt/qt_kiss_carrier.h"

#include <QSignalBlocker>

#include "platform/qt/text_codec.h"

namespace {
TcpFailure FailureOf(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return TcpFailure::Refused;
        case QAbstractSocket::NetworkError:
            return TcpFailure::Unreachable;
        case QAbstractSocket::HostNotFoundError:
            return TcpFailure::NameNotFound;
        case QAbstractSocket::SocketTimeoutError:
            return TcpFailure::NoAnswer;
        default:
            return TcpFailure::Other;
    }
}
}  // namespace

QtKissCarrier::QtKissCarrier() {
    m_connectTimeout.setSingleShot(true);
    m_retry.setSingleShot(true);
    // Connected before the window's own handlers, so the time-out stops first.
    connect(&wskiss, &QTcpSocket::connected, &m_connectTimeout, &QTimer::stop);
    connect(&wskiss, &QTcpSocket::errorOccurred, this, &QtKissCarrier::wskiss_Error);
    connect(&m_connectTimeout, &QTimer::timeout, this, &QtKissCarrier::ConnectTimeout_Timer);
    connect(&m_retry, &QTimer::timeout, this, &QtKissCarrier::TcpRetryDue);
}

// The socket goes after the timers its handlers use: it must not call them then.
QtKissCarrier::~QtKissCarrier() { wskiss.disconnect(); }

bool QtKissCarrier::IsTcpConnected() const {
    return wskiss.state() == QAbstractSocket::ConnectedState;
}

void QtKissCarrier::KISS_SendBytes(const Bytes& bytes) {
    if (!m_selector || bytes.empty()) return;
    if (*m_selector == Transport::Tcp && IsTcpConnected())
        wskiss.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qint64>(bytes.size()));
    else if (*m_selector == Transport::Serial && MSComm1.IsOpen())
        MSComm1.Write(bytes);
}

void QtKissCarrier::ConnectTcp(const std::string& host, std::uint16_t port) {
    m_retry.stop();
    m_connectTimeout.start(connectTimeout);
    wskiss.connectToHost(FromCp1252(host), port);
}

void QtKissCarrier::CloseTcp() {
    m_connectTimeout.stop();
    m_retry.stop();
    if (wskiss.state() == QAbstractSocket::UnconnectedState) return;
    const QSignalBlocker quiet(wskiss);
    wskiss.flush();
    wskiss.abort();
}

void QtKissCarrier::ScheduleTcpRetry() { m_retry.start(retryInterval); }

void QtKissCarrier::wskiss_Error(QAbstractSocket::SocketError error) {
    if (!m_connectTimeout.isActive()) return;
    m_connectTimeout.stop();
    emit TcpAttemptFailed(FailureOf(error), wskiss.errorString());
}

void QtKissCarrier::ConnectTimeout_Timer() {
    CloseTcp();
    emit TcpAttemptFailed(TcpFailure::NoAnswer, {});
}
