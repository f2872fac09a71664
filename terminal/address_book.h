// The operator's address book: stations called by a name of the operator's
// choosing, each with its callsign, the digipeaters on the way, an optional
// connect script, link settings of its own and a note, and how the last call
// went. It reads and writes itself as text, one entry a line, for the per-user store.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_parameters.h"

struct AddressEntry {
    std::string name;
    std::string callsign;
    std::vector<std::string> path;  // digipeaters, in order
    std::string script;             // connect script text, one step a line
    // Unset: the operator's own link settings.
    std::optional<int> window;
    std::optional<std::size_t> textField;
    std::optional<Ax25Version> version;
    std::string note;
    std::string lastConnected;  // "YYYY-MM-DD HH:MM:SS" of the last call, empty before one
    std::string lastResult;     // how it went, "Connected" when it worked
};

// What "C name" stands for: "CALL V DIGI1,DIGI2", or the callsign alone.
std::string ConnectText(const AddressEntry& entry);
// The operator's parameters with the entry's own in their place, kept within
// the limits of the version the call uses.
LinkParameters EntryParameters(const AddressEntry& entry, const LinkParameters& operators);
// Digipeaters from a heard or typed path: "DIGI1*,DIGI2" or "DIGI1 DIGI2";
// the repeated marks go.
std::vector<std::string> ParsePath(std::string_view text);
// The way back to a station heard through "DIGI1*,DIGI2*,WIDE2-1": the
// digipeaters that repeated its frame, last first; none when heard direct.
std::vector<std::string> ReturnPath(std::string_view heardPath);
std::string PathField(const std::vector<std::string>& path);  // "DIGI1,DIGI2"
// Why the entry cannot be kept, empty when it can; its callsign and path are
// put in their canonical form.
std::string EntryProblem(AddressEntry& entry);

class AddressBook {
  public:
    const std::vector<AddressEntry>& Entries() const { return m_entries; }
    // The entry of that name, in any letter case; nullptr without one.
    const AddressEntry* Find(std::string_view name) const;
    AddressEntry* Find(std::string_view name);
    // Replaces the entry of the same name, or adds it, keeping the list in name order.
    void Put(AddressEntry entry);
    void Remove(std::string_view name);

    std::string SavedText() const;
    // Replaces the book with the saved one; lines without a name or callsign are skipped.
    void Load(std::string_view saved);

    // Called after every change, for a window that shows the book.
    void SetListener(std::function<void()> listener) { m_listener = std::move(listener); }

  private:
    void Changed() const {
        if (m_listener) m_listener();
    }

    std::vector<AddressEntry> m_entries;
    std::function<void()> m_listener;
};
