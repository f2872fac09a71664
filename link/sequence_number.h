// A sequence variable of the link (V(S), V(R), V(A)), modulo 8 or, on an
// AX.25 2.2 link, 128. Assignment is the one setter: whatever is assigned is
// kept in the variable's modulus, so no caller can leave a sequence number out
// of range, negative results of N(R) - 1 included.
#pragma once

#include "link/control_field.h"

class SequenceNumber {
  public:
    SequenceNumber(int value = 0) : value_(value & 7) {}
    SequenceNumber& operator=(int value) {
        value_ = value & mask_;
        return *this;
    }
    operator int() const { return value_; }
    // Starts again at 0 in the modulus of a link that comes up.
    void Restart(Modulo modulo) {
        mask_ = SequenceModulus(modulo) - 1;
        value_ = 0;
    }

  private:
    int value_;
    int mask_ = 7;
};

// (a - b) in the modulus, taken in 0 to modulus - 1.
inline int SequenceDistance(int a, int b, Modulo modulo) {
    return (a - b) & (SequenceModulus(modulo) - 1);
}
