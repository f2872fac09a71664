// Asking the operator to look at the program when a station calls: the
// desktop's own way (a flashing task-bar entry) while the main window is not
// the active one, and a sound when the operator wants one.
#pragma once

class Attention {
  public:
    virtual ~Attention() = default;
    virtual void StationCalled(bool withSound) = 0;
};

// No desktop to ask.
class NullAttention final : public Attention {
  public:
    void StationCalled(bool) override {}
};
