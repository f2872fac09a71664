// The "Address Book" button and Ctrl+B: one address book window for the main
// window, brought forward on each press; its calls and pings go out on the
// channel shown.
#include "station/qt/qt_station.h"
#include "terminal/address_book_call.h"
#include "terminal/link_check.h"
#include "terminal/ui/frm_address_book.h"
#include "terminal/ui/frm_terminal.h"

FrmAddressBook& FrmTerminal::AddressBookWindow() {
    if (!m_addressBook)
        m_addressBook = new FrmAddressBook(
            m_s,
            [this](const std::string& name) { CallAddressEntry(m_s, m_s.channels.Shown, name); },
            [this](const std::string& name) { PingChosenStation(m_s, m_s.channels.Shown, name); },
            this);
    return *m_addressBook;
}

void FrmTerminal::CmdAddressBook_Click() {
    FrmAddressBook& book = AddressBookWindow();
    book.show();
    book.raise();
    book.activateWindow();
}
