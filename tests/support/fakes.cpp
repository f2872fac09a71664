#include "support/fakes.h"

std::string RecordingOutput::All(const std::string& op) const {
    std::string joined;
    for (const auto& c : calls)
        if (c.op == op) joined += c.text;
    return joined;
}

std::string RecordingOutput::AllOn(const std::string& op, int channel) const {
    std::string joined;
    for (const auto& c : calls)
        if (c.op == op && c.channel == channel) joined += c.text;
    return joined;
}

std::vector<std::string> RecordingOutput::Of(const std::string& op) const {
    std::vector<std::string> texts;
    for (const auto& c : calls)
        if (c.op == op) texts.push_back(c.text);
    return texts;
}

std::string RecordingOutput::LastStatus() const {
    const auto s = Of("status");
    return s.empty() ? std::string() : s.back();
}

void FakeClock::Advance(float seconds) {
    now += seconds;
    while (now >= 86400.0f) now -= 86400.0f;
}

Bytes FakeCarrier::ReadSerialBytes() {
    Bytes b;
    b.swap(serialInput);
    return b;
}

std::string InMemoryUserSettings::Get(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
    ++reads;
    const auto it = values.find({std::string(section), std::string(key)});
    return it == values.end() ? std::string(defaultValue) : it->second;
}
