// A fuzz input read as a script of small steps: a step takes bytes from the
// front, and an exhausted input reads as zeros, so every input is a valid
// script and the fuzzer mutates the steps' arguments and their order alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/bytes.h"

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

    bool Done() const { return at_ == end_; }
    std::uint8_t Byte() { return Done() ? 0 : *at_++; }
    // A length-prefixed run of bytes: one length byte, then up to that many.
    Bytes Run() {
        const std::size_t length = Byte();  // before the room left is measured
        const std::size_t n = std::min<std::size_t>(length, end_ - at_);
        Bytes run(at_, at_ + n);
        at_ += n;
        return run;
    }
    std::string Text() {
        const Bytes run = Run();
        return std::string(run.begin(), run.end());
    }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};
