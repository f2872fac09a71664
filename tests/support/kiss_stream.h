// KISS framing as a peer on the other end of the carrier sees it: a decoder
// for the byte stream a station writes, and wrapping of any command byte (the
// station's own WrapKissFrame writes data frames only).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/bytes.h"

// Splits a KISS byte stream into unescaped frames (command byte first). A FEND
// that closes one frame also opens the next.
class KissDecoder {
  public:
    void Feed(const Bytes& bytes, const std::function<void(Bytes)>& onFrame);

  private:
    Bytes frame_;
    bool escaped_ = false;
};

Bytes KissWrap(std::uint8_t command, const Bytes& data);
