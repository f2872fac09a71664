// Saved form: one entry a line, its fields parted by tabs; a backslash, tab or
// line break inside a field is written as \\, \t or \n, so a script's lines
// stay within their entry's line.
#include "terminal/address_book.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "link/address_field.h"
#include "link/callsign_text.h"
#include "platform/text.h"
#include "setup/link_settings.h"
#include "terminal/connect_script.h"

namespace {

// Column order of a saved line. FieldCount sizes the array in SavedText and the resize in Load, so
// a field added before FieldCount reads as empty from older lines that lack it.
enum Field {
    Name,
    Callsign,
    Path,
    Script,
    Window,
    TextField,
    Version,
    Note,
    LastConnected,
    LastResult,
    FieldCount
};

// Carriage returns are dropped rather than escaped, so a CR LF line end comes back from Unescaped
// as LF only.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// A backslash before any other character yields that character, so "\\" gives one backslash and
// "\t" gives a tab. A lone backslash at the very end is kept.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Only text that is wholly a number of the type is accepted. Empty text, partial text such as
// "12x", or an out-of-range value gives no value.
template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An unset optional saves as an empty field, which NumberOf reads back as unset.
std::string NumberText(const auto& value) { return value ? std::to_string(*value) : ""; }

}  // namespace

std::string ConnectText(const AddressEntry& entry) {
    if (entry.path.empty()) return entry.callsign;
    return entry.callsign + " V " + PathField(entry.path);
}

// Entry values override the operator's, and then window and field are clamped to the resulting
// version's range. A version set in the entry can therefore trim a window inherited from the
// operator.
LinkParameters EntryParameters(const AddressEntry& entry, const LinkParameters& operators) {
    LinkParameters p = operators;
    if (entry.version) p.version = *entry.version;
    if (entry.window) p.window = *entry.window;
    if (entry.textField) p.textField = *entry.textField;
    p.window = std::clamp(p.window, link_limits::kMinWindow, MaxWindow(p.version));
    p.textField = std::clamp(p.textField, link_limits::kMinField, MaxField(p.version));
    return p;
}

// Splits on blanks and commas and uppercases each word. A '*' is dropped without ending a word,
// and the appended space pushes the last word. For example, "d1*, d2" gives {"D1","D2"}.
std::vector<std::string> ParsePath(std::string_view text) {
    std::vector<std::string> path;
    std::string word;
    for (const char c : std::string(text) + ' ') {
        if (!IsBlank(c) && c != ',' && c != '*') {
            word += UpperAscii(c);
        } else if (c != '*' && !word.empty()) {
            path.push_back(std::move(word));
            word.clear();
        }
    }
    return path;
}

// Only hops ending in '*' that hold a single callsign are kept, and they are reversed. For
// example, "A*,B*,C" gives {B, A}.
std::vector<std::string> ReturnPath(std::string_view heardPath) {
    std::vector<std::string> back;
    for (const std::string_view hop : SplitText(heardPath, ',')) {
        const std::vector<std::string> digipeater = ParsePath(hop);
        if (hop.ends_with('*') && digipeater.size() == 1) back.insert(back.begin(), digipeater[0]);
    }
    return back;
}

// Joins with commas and no spaces; an empty path gives empty text.
std::string PathField(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& digipeater : path) text += (text.empty() ? "" : ",") + digipeater;
    return text;
}

// Cleans the entry in place as it checks: the name is trimmed, the callsign made canonical and the
// digipeaters normalized. It returns the first problem in the order name, callsign, path, script,
// or an empty string when all pass.
std::string EntryProblem(AddressEntry& entry) {
    entry.name = std::string(TrimSpaces(entry.name));
    if (entry.name.empty()) return "Give the entry a name";
    const CallsignCheck check = CheckCallsign(entry.callsign);
    if (check.fault != CallsignFault::None) return CallsignRefusal(entry.callsign, check.fault);
    entry.callsign = check.canonical;
    for (std::string& digipeater : entry.path) digipeater = NormalizeCallsign(digipeater);
    const PathFault fault = CheckDigipeaterPath(entry.path);
    if (fault.kind == PathFault::TooMany)
        return "Too many digipeaters - at most " + std::to_string(kMaxDigipeaters);
    if (fault.kind == PathFault::BadCallsign)
        return "Invalid digipeater callsign " + fault.callsign;
    const std::string scriptFault = ParseConnectScript(entry.script).fault;
    return scriptFault.empty() ? std::string() : "Script " + scriptFault;
}

// Only the asked name is trimmed; stored names are compared as they stand, ignoring case.
const AddressEntry* AddressBook::Find(std::string_view name) const {
    const std::string_view wanted = TrimSpaces(name);
    for (const AddressEntry& e : m_entries)
        if (EqualsIgnoreCase(e.name, wanted)) return &e;
    return nullptr;
}

AddressEntry* AddressBook::Find(std::string_view name) {
    return const_cast<AddressEntry*>(std::as_const(*this).Find(name));
}

// Removes any same-named entry first, so no equal name remains. It then inserts before the first
// entry whose uppercased name sorts after, which keeps the list in case-blind order. Changed runs
// twice, once inside Remove.
void AddressBook::Put(AddressEntry entry) {
    Remove(entry.name);
    const auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const AddressEntry& e) {
        return ToUpperAscii(e.name) > ToUpperAscii(entry.name);
    });
    m_entries.insert(at, std::move(entry));
    Changed();
}

// Every case-blind match is removed, and Changed runs even when nothing matched.
void AddressBook::Remove(std::string_view name) {
    std::erase_if(m_entries, [&](const AddressEntry& e) {
        return EqualsIgnoreCase(e.name, TrimSpaces(name));
    });
    Changed();
}

// One line per entry in Field order, each field escaped, with tabs between fields and a newline
// after the last.
std::string AddressBook::SavedText() const {
    std::string text;
    for (const AddressEntry& e : m_entries) {
        const std::string fields[FieldCount] = {
            e.name,
            e.callsign,
            PathField(e.path),
            e.script,
            NumberText(e.window),
            NumberText(e.textField),
            e.version ? std::string(Ax25VersionText(*e.version)) : std::string(),
            e.note,
            e.lastConnected,
            e.lastResult};
        for (int f = 0; f < FieldCount; ++f) text += (f ? "\t" : "") + Escaped(fields[f]);
        text += '\n';
    }
    return text;
}

// Missing trailing fields read as empty. Lines with no name or callsign, or repeating an earlier
// name, are skipped, so the first one wins. Entries keep their saved order and are not re-sorted.
void AddressBook::Load(std::string_view saved) {
    m_entries.clear();
    for (const std::string_view line : SplitText(saved, '\n')) {
        std::vector<std::string_view> fields = SplitText(line, '\t');
        fields.resize(FieldCount);
        AddressEntry e;
        e.name = std::string(TrimSpaces(Unescaped(fields[Name])));
        // The callsign and path fields are used raw, without unescaping.
        e.callsign = NormalizeCallsign(std::string(TrimSpaces(fields[Callsign])));
        if (e.name.empty() || e.callsign.empty() || Find(e.name)) continue;
        e.path = ParsePath(fields[Path]);
        e.script = Unescaped(fields[Script]);
        e.window = NumberOf<int>(fields[Window]);
        e.textField = NumberOf<std::size_t>(fields[TextField]);
        // An empty version field stays unset; any other text takes whatever ParseAx25Version
        // returns.
        if (!fields[Version].empty()) e.version = ParseAx25Version(fields[Version]);
        e.note = Unescaped(fields[Note]);
        e.lastConnected = Unescaped(fields[LastConnected]);
        e.lastResult = Unescaped(fields[LastResult]);
        m_entries.push_back(std::move(e));
    }
    Changed();
}
