// The main window's serial controls: cmdConnectSerial, Cmdsetkiss and
// Cmdserialport. Their handlers call the serial link, the TNC set-up and the
// serial configuration window, and render what comes back on the window's
// buttons and port box. The port's receive event is wired here too.
#pragma once

#include <QObject>
#include <cstdint>

#include "transport/tnc_kiss_setup.h"

class FrmTerminal;
class QEventLoop;
class Station;

class SerialTncControls final : public QObject, public TncSetupWindow {
    Q_OBJECT
  public:
    SerialTncControls(FrmTerminal& frm, Station& s);

    void cmdConnectSerial_Click();
    void Cmdsetkiss_Click();
    void Cmdserialport_Click();

    // After each service tick: a carrier that closed on its own, its device
    // gone, shows as off.
    void FollowSerialLink();

    // The window is unloading: a set-up in a pause ends there.
    void EndTncSetup();

    void StopServiceTick() override;
    void StartServiceTick() override;
    // Lets the window handle events meanwhile; timed on a monotonic clock.
    bool WaitMilliseconds(std::int32_t milliseconds) override;

  private:
    void ShowSerialButtons(bool on);

    FrmTerminal& m_frm;
    Station& m_s;
    bool m_shownOn = false;
    bool m_setupEnded = false;
    QEventLoop* m_pause = nullptr;
};
