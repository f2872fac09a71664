// The "Macros" button, the function keys that send the macros, and the
// carrier's traffic beside the status line.
#include <QLineEdit>
#include <QShortcut>

#include "station/qt/qt_station.h"
#include "terminal/macros.h"
#include "terminal/modem_watch.h"
#include "terminal/ui/frm_macros.h"
#include "terminal/ui/frm_terminal.h"

void FrmTerminal::CmdMacros_Click() {
    if (!m_macros) m_macros = new FrmMacros(m_s.userSettings(), this);
    m_macros->show();
    m_macros->raise();
    m_macros->activateWindow();
}

void FrmTerminal::CreateMacroKeys() {
    for (int key = 0; key < kMacroKeys; ++key) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F1 + key)), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, key] { SendMacro(m_s, m_s.channels.Shown, key); });
    }
}

// Empty while no carrier is open.
void FrmTerminal::ShowCarrierTraffic() {
    const bool open = m_s.links.transport != Transport::None;
    txtCarrierTraffic->setText(
        open ? QString::fromStdString(CarrierTrafficText(m_s.links.traffic, m_s.clock().Seconds()))
             : QString());
}
