#include "support/ax25_frames.h"

#include "link/kiss_framing.h"

Bytes Ax25(const std::string& dest, const std::string& src, Marking marking, std::uint8_t control) {
    Bytes f(kAddressLength);
    EncodeCallsign(dest, f, 0);
    EncodeCallsign(src, f, 7);
    MarkAddress(f, marking);
    f.push_back(control);
    return f;
}

Bytes Ax25(const std::string& dest, const std::string& src, Marking marking, std::uint8_t control,
           std::uint8_t pid, const std::string& info) {
    Bytes f = Ax25(dest, src, marking, control);
    f.push_back(pid);
    f.insert(f.end(), info.begin(), info.end());
    return f;
}

Bytes Via(const Bytes& frame, const std::vector<std::string>& path) {
    Bytes out(frame.begin(), frame.begin() + kAddressLength);
    for (std::string digipeater : path) {
        const bool repeated = !digipeater.empty() && digipeater.back() == '*';
        if (repeated) digipeater.pop_back();
        const auto at = static_cast<int>(out.size());
        EncodeCallsign(digipeater, out, at);
        if (repeated) out[at + 6] |= 0x80;
    }
    out[kAddressLength - 1] &= 0xFE;
    out.back() |= 0x01;
    out.insert(out.end(), frame.begin() + kAddressLength, frame.end());
    return out;
}

Bytes Kiss(const Bytes& ax25) { return WrapKissFrame(ax25); }

Bytes Unkiss(const Bytes& kiss) {
    Bytes out;
    for (std::size_t i = 2; i + 1 < kiss.size(); ++i) {
        if (kiss[i] != FESC) {
            out.push_back(kiss[i]);
        } else if (++i + 1 < kiss.size()) {
            out.push_back(kiss[i] == TFEND ? FEND : kiss[i] == TFESC ? FESC : kiss[i]);
        }
    }
    return out;
}
