#include "platform/qt/qt_attention.h"

#include <QApplication>
#include <QWidget>

QtAttention::QtAttention()
    : alert([](QWidget* window) { QApplication::alert(window); }),
      sound([] { QApplication::beep(); }) {}

void QtAttention::StationCalled(CallNotice notice) {
    if (!m_window || m_window->isActiveWindow()) return;
    if (notice.showWindow) alert(m_window);
    if (notice.sound) sound();
}
