// The address book kept in the per-user store, section "AddressBook": read at
// start, written at once whenever an entry changes.
#pragma once

class Station;

void LoadAddressBook(Station& s);
void SaveAddressBook(Station& s);
