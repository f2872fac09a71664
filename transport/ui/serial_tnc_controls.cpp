// The pause of the TNC set-up runs a nested event loop until a precise timer
// ends it, so the clock and the buttons keep working while the TNC restarts.
// A monotonic timer measures it: the time of day, a 32-bit float, is only good
// to about 8 ms late in the day and could end a pause that much early.
#include "transport/ui/serial_tnc_controls.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/text_codec.h"
#include "setup/ui/frm_kzb_serial_config.h"
#include "station/station.h"
#include "terminal/beacon.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "transport/serial_link.h"

SerialTncControls::SerialTncControls(FrmTerminal& frm, Station& s)
    : QObject(&frm), m_frm(frm), m_s(s) {
    m_s.serial().SetReceiveHandler([&s] { MSComm1_OnComm(s); });
}

void SerialTncControls::cmdConnectSerial_Click() {
    if (m_s.window.SerialLinkOn) {
        if (SwitchSerialOff(m_s)) ShowSerialButtons(false);
        return;
    }
    ResetBeaconTimer(m_s);
    m_frm.TxtConverse->clear();
    m_frm.TxtConverse->MoveToEnd();
    if (SwitchSerialOn(m_s, ToCp1252(m_frm.TxtCallsign->text()))) ShowSerialButtons(true);
}

void SerialTncControls::ShowSerialButtons(bool on) {
    m_frm.cmdConnectSerial->setText(on ? QStringLiteral("Serial ON")
                                       : QStringLiteral("Serial OFF"));
    m_frm.CmdConnectTCP->setVisible(!on);
}

void SerialTncControls::Cmdsetkiss_Click() {
    const QComboBox* tnc = m_frm.CboTNC;
    const std::string tncText =
        tnc->currentIndex() < 0 ? std::string() : ToCp1252(tnc->currentText());
    SetTncToKiss(m_s, *this, tncText, ToCp1252(m_frm.TxtCallsign->text()));
}

void SerialTncControls::Cmdserialport_Click() {
    m_frm.hide();
    auto* window = new frmKZBserialconfig(m_s);
    window->show();
}

void SerialTncControls::StopServiceTick() { m_frm.Timer1->stop(); }

void SerialTncControls::StartServiceTick() { m_frm.Timer1->start(); }

void SerialTncControls::WaitMilliseconds(std::int32_t milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QEventLoop pause;
        QTimer::singleShot(static_cast<int>(milliseconds - waited.elapsed()), Qt::PreciseTimer,
                           &pause, &QEventLoop::quit);
        pause.exec();
    }
}
