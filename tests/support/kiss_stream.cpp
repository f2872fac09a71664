// Escaping as the KISS protocol defines it: FEND and FESC inside a frame go as
// FESC TFEND and FESC TFESC.
#include "support/kiss_stream.h"

#include "link/kiss_framing.h"

void KissDecoder::Feed(const Bytes& bytes, const std::function<void(Bytes)>& onFrame) {
    for (const std::uint8_t b : bytes) {
        if (b == FEND) {
            if (!frame_.empty()) onFrame(std::move(frame_));
            frame_.clear();
            escaped_ = false;
        } else if (escaped_) {
            frame_.push_back(b == TFEND ? FEND : b == TFESC ? FESC : b);
            escaped_ = false;
        } else if (b == FESC) {
            escaped_ = true;
        } else {
            frame_.push_back(b);
        }
    }
}

Bytes KissWrap(std::uint8_t command, const Bytes& data) {
    Bytes out{FEND, command};
    for (const std::uint8_t b : data) {
        if (b == FEND || b == FESC) {
            out.push_back(FESC);
            out.push_back(b == FEND ? TFEND : TFESC);
        } else {
            out.push_back(b);
        }
    }
    out.push_back(FEND);
    return out;
}
