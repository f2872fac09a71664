#include "platform/qt/qt_attention.h"

#include <QApplication>
#include <QWidget>

QtAttention::QtAttention()
    : alert([](QWidget* window) { QApplication::alert(window); }),
      sound([] { QApplication::beep(); }) {}

void QtAttention::StationCalled(bool withSound) {
    if (!m_window || m_window->isActiveWindow()) return;
    alert(m_window);
    if (withSound) sound();
}
