// Windows that fit any screen, from a 7-inch 800x480 panel up: a window's
// content lies on a page that scrolls once the window is smaller than the
// content needs, and the window opens no larger than the free area of its
// screen, inside that area. On a screen with room to spare the window keeps
// its preferred size and nothing scrolls.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Gives the window one scrolling page and returns it; the caller lays the
// window's content out on the page.
QWidget* ScrollingPage(QWidget& window);

// When the window is first shown: its preferred size (its size hint when
// empty), bounded by its screen's available geometry, and moved inside it.
void FitToScreen(QWidget& window, QSize preferred = {});

// The same fit into a given free area, at once.
void FitInto(QWidget& window, const QRect& available);
