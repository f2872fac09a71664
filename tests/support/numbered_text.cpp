#include "support/numbered_text.h"

std::string Numbered(const std::string& who, std::size_t bytes) {
    std::string text;
    for (int n = 0; text.size() < bytes; ++n) text += who + " line " + std::to_string(n) + ".\n";
    text.resize(bytes);
    return text;
}
