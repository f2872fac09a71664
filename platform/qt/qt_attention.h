// The notice of a call on the desktop: QApplication::alert on the main window
// while it is not the active window, and the desktop's bell for the sound.
// Both calls go through replaceable functions, so tests can see them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/attention.h"

class QtAttention final : public Attention {
  public:
    QtAttention();

    // The window that asks for attention; none, and nothing is asked.
    void Attach(QWidget* window) { m_window = window; }
    void StationCalled(CallNotice notice) override;

    std::function<void(QWidget*)> alert;
    std::function<void()> sound;

  private:
    QPointer<QWidget> m_window;
};
