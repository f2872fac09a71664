// The "Heard List" button: one heard list window for the main window, brought
// forward again on each press. A station it adds goes to the address book
// window as a new entry; its "Ping" checks the link to the station chosen,
// reported on the channel shown.
#include "platform/qt/text_codec.h"
#include "station/qt/qt_station.h"
#include "terminal/address_book.h"
#include "terminal/heard_list.h"
#include "terminal/link_check.h"
#include "terminal/ui/frm_address_book.h"
#include "terminal/ui/frm_heard_list.h"
#include "terminal/ui/frm_terminal.h"

void FrmTerminal::CmdHeardList_Click() {
    if (!m_heardList) {
        m_heardList = new FrmHeardList(m_s.heard.list, this);
        m_heardList->SetAddToAddressBook([this](const HeardStation& heard) {
            CmdAddressBook_Click();
            AddressBookWindow().NewEntryFor(heard.callsign, PathField(ReturnPath(heard.path)));
        });
        connect(m_heardList, &FrmHeardList::PingChosen, this, [this](const QString& callsign) {
            for (const HeardStation& h : m_s.heard.list.Stations())
                if (FromCp1252(h.callsign) == callsign)
                    return PingChosenStation(m_s, m_s.channels.Shown, PingWordsFor(h));
        });
    }
    m_heardList->show();
    m_heardList->raise();
    m_heardList->activateWindow();
}
