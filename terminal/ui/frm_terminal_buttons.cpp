// The main window's buttons that lead elsewhere: the serial carrier, the TNC
// set-up, the beacon, YAPP, the mailbox, the sound modem and the other windows.
// A handler that is empty here has its behaviour still to come.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "mailbox/local_viewer.h"
#include "modem/sound_modem.h"
#include "modem/ui/widget_modem_view.h"
#include "platform/qt/text_codec.h"
#include "setup/program_switching.h"
#include "setup/ui/frm_directory.h"
#include "station/qt/qt_station.h"
#include "terminal/beacon.h"
#include "terminal/ui/frm_terminal.h"
#include "transport/ui/serial_tnc_controls.h"
#include "yapp/send_mail_by_yapp.h"

void FrmTerminal::cmdLocalMailbox_Click() { OpenLocalMailbox(m_s, m_s.channels.Shown); }

void FrmTerminal::Command1_Click() {
    if (!m_startWindow) return;
    m_startWindow->show();
    m_startWindow->raise();
    m_startWindow->activateWindow();
}

void FrmTerminal::cmdConnectSerial_Click() { m_serial->cmdConnectSerial_Click(); }
void FrmTerminal::Cmdsetkiss_Click() { m_serial->Cmdsetkiss_Click(); }
void FrmTerminal::CmdSendYapp_Click() { SendMailByYapp(m_s, m_s.channels.Shown); }
void FrmTerminal::Cmdserialport_Click() { m_serial->Cmdserialport_Click(); }

void FrmTerminal::cmdBeaconToggle_Click() {
    cmdBeaconToggle->setText(FromCp1252(ToggleBeacon(m_s, ToCp1252(TxtBeaconInterval->text()))));
}

void FrmTerminal::Command4_Click() {
    WidgetModemView view(txtshowmodem, Command4);
    LaunchSoundModem(m_s, view);
}

void FrmTerminal::Command8_Click() {
    WidgetModemView view(txtshowmodem, Command4);
    ResetSoundModem(m_s, view);
}

void FrmTerminal::CmdReturntoDirectory_Click() {
    hide();
    frmDirectory::Open(m_s, *this);
}

void FrmTerminal::Cmdrestart_Click() {
    if (!RestartProgram(m_s)) return;
    close();
    QCoreApplication::quit();
}

void FrmTerminal::Command2_Click() { ReturnToPacketMail(m_s); }
