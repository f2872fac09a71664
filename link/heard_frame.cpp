#include "link/heard_frame.h"

std::string PathText(const std::vector<Digipeater>& path) {
    std::string text;
    for (const Digipeater& d : path) {
        if (!text.empty()) text += ',';
        text += d.callsign;
        if (d.repeated) text += '*';
    }
    return text;
}
