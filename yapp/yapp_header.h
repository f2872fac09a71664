// The header packet on the receiving side: the name and size it announces, and
// what the receiver does with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

class Station;

struct YappHeader {
    std::string fileName;              // the bare name the file will be saved under
    std::optional<std::int32_t> size;  // none when none is given or it does not parse
};

// packet: 01, n, and n bytes of fields separated by 00.
YappHeader ParseYappHeader(const Bytes& packet);

// Takes the header, opens the file and the progress window and answers RF;
// or refuses the file with CN, and false then: the receive has ended.
bool AcceptYappHeader(Station& s, int ch, const Bytes& packet);
