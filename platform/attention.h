// Asking the operator to look at the program when a station calls: the
// desktop's own way (a flashing task-bar entry) while the main window is not
// the active one, and a sound, each when the operator wants it.
#pragma once

struct CallNotice {
    bool showWindow = true;
    bool sound = false;
    bool operator==(const CallNotice&) const = default;
};

class Attention {
  public:
    virtual ~Attention() = default;
    virtual void StationCalled(CallNotice notice) = 0;
};

// No desktop to ask.
class NullAttention final : public Attention {
  public:
    void StationCalled(CallNotice) override {}
};
