// The header packet on the receiving side: the name and size it announces, and
// what the receiver does with it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bytes.h"

class Station;

struct YappHeader {
    std::string fileName;   // the bare name the file will be saved under
    std::int32_t size = 0;  // 0 when none is given or it does not fit
};

// packet: 01, n, and n bytes of fields separated by 00.
YappHeader ParseYappHeader(const Bytes& packet);

// Takes the header, opens the progress window and answers RF.
void AcceptYappHeader(Station& s, int ch, const Bytes& packet);
