// A saved line is the station's fields separated by tabs, which no callsign or
// path holds. Only a source that is a callsign is listed, so a frame of noise
// takes no place from a station; the destination and path may still carry
// control bytes, and a station whose fields hold one is listed while the
// program runs but not saved, so the saved text always reads back as it was.
#include "terminal/heard_list.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "link/callsign_text.h"
#include "platform/text.h"
#include "terminal/time_text.h"

namespace {
constexpr char kSeparator = '\t';

std::vector<std::string_view> Fields(std::string_view line) { return SplitText(line, kSeparator); }

bool ReadNumber(std::string_view text, long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Digits where DateTimeText writes digits, so that what is read writes back the same.
bool ReadDateTime(std::string_view text, LocalDateTime& t) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    const std::string copy(text);
    return std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour,
                       &t.minute, &t.second) == 6;
}

bool HoldsControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

bool Savable(const HeardStation& h) {
    return !HoldsControlByte(h.lastDestination) && !HoldsControlByte(h.path);
}

bool ReadStation(std::string_view line, HeardStation& station) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() != 5 || !IsCanonicalCallsign(f[0])) return false;
    station.callsign = f[0];
    station.lastDestination = f[3];
    station.path = f[4];
    return ReadNumber(f[1], station.frames) && station.frames > 0 &&
           ReadDateTime(f[2], station.lastHeard);
}
}  // namespace

void HeardList::Record(const HeardFrame& frame, const LocalDateTime& when) {
    if (!IsCallsignAsDecoded(frame.source)) return;
    HeardStation& station = MoveToFront(NormalizeCallsign(frame.source));
    ++station.frames;
    station.lastHeard = when;
    station.lastDestination = NormalizeCallsign(frame.destination);
    station.path = PathText(frame.path);
    if (m_listener) m_listener();
}

// Only the stations heard since this one move: none while one station sends a burst.
HeardStation& HeardList::MoveToFront(std::string callsign) {
    auto it = std::find_if(m_stations.begin(), m_stations.end(),
                           [&](const HeardStation& h) { return h.callsign == callsign; });
    if (it == m_stations.end()) {
        if (m_stations.size() == kMaxStations) m_stations.pop_back();
        it = m_stations.insert(m_stations.end(), HeardStation{std::move(callsign), 0, {}, {}, {}});
    }
    std::rotate(m_stations.begin(), it, std::next(it));
    return m_stations.front();
}

std::string HeardList::SavedText() const {
    std::string text;
    for (const HeardStation& h : m_stations) {
        if (!Savable(h)) continue;
        text += h.callsign + kSeparator + std::to_string(h.frames) + kSeparator +
                DateTimeText(h.lastHeard) + kSeparator + h.lastDestination + kSeparator + h.path +
                '\n';
    }
    return text;
}

void HeardList::Load(std::string_view saved) {
    m_stations.clear();
    for (std::size_t at = 0; at < saved.size() && m_stations.size() < kMaxStations;) {
        const std::size_t end = std::min(saved.find('\n', at), saved.size());
        HeardStation station;
        if (ReadStation(saved.substr(at, end - at), station))
            m_stations.push_back(std::move(station));
        at = end + 1;
    }
    if (m_listener) m_listener();
}
