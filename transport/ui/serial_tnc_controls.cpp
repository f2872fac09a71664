// The pause of the TNC set-up runs a nested event loop until a precise timer
// ends it, so the clock and the buttons keep working while the TNC restarts.
// A precise timer measures it: the clock's seconds, a 32-bit float, are only good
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
    if (m_s.serialLink.On) {
        if (SwitchSerialOff(m_s)) ShowSerialButtons(false);
        return;
    }
    ResetBeaconTimer(m_s);
    m_frm.TxtConverse->clear();
    m_frm.TxtConverse->MoveToEnd();
    if (SwitchSerialOn(m_s, ToCp1252(m_frm.TxtCallsign->text()))) ShowSerialButtons(true);
}

void SerialTncControls::FollowSerialLink() {
    if (m_shownOn && !m_s.serialLink.On) ShowSerialButtons(false);
}

void SerialTncControls::ShowSerialButtons(bool on) {
    m_shownOn = on;
    m_frm.cmdConnectSerial->setText(on ? QStringLiteral("Serial ON")
                                       : QStringLiteral("Serial OFF"));
    m_frm.CmdConnectTCP->setVisible(!on);
}

// The button stays disabled while the sequence runs, so that a press during
// its pauses cannot start a second one interleaved with it.
void SerialTncControls::Cmdsetkiss_Click() {
    const QComboBox* tnc = m_frm.CboTNC;
    const std::string tncText =
        tnc->currentIndex() < 0 ? std::string() : ToCp1252(tnc->currentText());
    m_setupEnded = false;
    m_frm.Cmdsetkiss->setEnabled(false);
    SetTncToKiss(m_s, *this, tncText, ToCp1252(m_frm.TxtCallsign->text()));
    m_frm.Cmdsetkiss->setEnabled(true);
}

void SerialTncControls::EndTncSetup() {
    m_setupEnded = true;
    if (m_pause) m_pause->quit();
}

void SerialTncControls::Cmdserialport_Click() {
    m_frm.hide();
    auto* window = new frmKZBserialconfig(m_s);
    window->show();
}

void SerialTncControls::StopServiceTick() { m_frm.Timer1->stop(); }

void SerialTncControls::StartServiceTick() { m_frm.Timer1->start(); }

// A pause that ends other than by its timer means the program is ending: the
// application's exit ends every loop and would end each further one at once.
bool SerialTncControls::WaitMilliseconds(std::int32_t milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!m_setupEnded && waited.elapsed() < milliseconds) {
        QEventLoop pause;
        bool due = false;
        QTimer::singleShot(static_cast<int>(milliseconds - waited.elapsed()), Qt::PreciseTimer,
                           &pause, [&] {
                               due = true;
                               pause.quit();
                           });
        m_pause = &pause;
        pause.exec();
        m_pause = nullptr;
        if (!due) m_setupEnded = true;
    }
    return !m_setupEnded;
}
