// Without V or VIA as its second word the whole text is the callsign, as typed.
#include "terminal/connect_command.h"

#include "link/address_field.h"
#include "link/callsign_text.h"
#include "platform/text.h"

namespace {

// Upper-cased words between blanks and commas.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (!IsBlank(c) && c != ',') {
            word += UpperAscii(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Refusal(const PathFault& fault) {
    switch (fault.kind) {
        case PathFault::TooMany:
            return "*** Too many digipeaters - at most " + std::to_string(kMaxDigipeaters);
        case PathFault::BadCallsign:
            return "*** Invalid digipeater callsign " + fault.callsign;
        case PathFault::None:
            break;
    }
    return {};
}

DigipeaterPath CheckedPath(std::vector<std::string> words) {
    DigipeaterPath path{std::move(words), {}};
    for (auto& digipeater : path.digipeaters) digipeater = NormalizeCallsign(digipeater);
    path.refusal = Refusal(CheckDigipeaterPath(path.digipeaters));
    return path;
}

}  // namespace

ConnectRequest ParseConnectCommand(std::string_view text) {
    const std::vector<std::string> words = Words(text);
    if (words.size() < 2 || (words[1] != "V" && words[1] != "VIA"))
        return {ToUpperAscii(TrimSpaces(text)), {}, {}};
    DigipeaterPath path = CheckedPath({words.begin() + 2, words.end()});
    if (path.digipeaters.empty()) path.refusal = "*** No digipeater after " + words[1];
    return {words[0], std::move(path.digipeaters), std::move(path.refusal)};
}

DigipeaterPath ParseDigipeaterPath(std::string_view text) { return CheckedPath(Words(text)); }

std::string ConnectTarget(const ConnectRequest& request) {
    std::string target = request.callsign;
    for (std::size_t k = 0; k < request.digipeaters.size(); ++k)
        target += (k == 0 ? " via " : ",") + request.digipeaters[k];
    return target;
}
