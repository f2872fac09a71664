#include "terminal/address_book_store.h"

#include "setup/user_setting_keys.h"
#include "station/station.h"

void LoadAddressBook(Station& s) {
    s.addressBook.Load(s.userSettings().Get(user_keys::kAddressBook, user_keys::kEntries, ""));
}

void SaveAddressBook(Station& s) {
    s.userSettings().Save(user_keys::kAddressBook, user_keys::kEntries, s.addressBook.SavedText());
}
