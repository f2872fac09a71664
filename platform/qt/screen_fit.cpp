#include "platform/qt/screen_fit.h"

#include <QEvent>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {
// Remembers the window's preferred size and fits the window on its first show,
// when its screen and, where the window system knows it, its frame are known.
class ScreenFit final : public QObject {
  public:
    ScreenFit(QWidget& window, QSize preferred) : QObject(&window), preferred(preferred) {
        window.installEventFilter(this);
    }
    const QSize preferred;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !m_fitted) {
            m_fitted = true;
            auto& window = static_cast<QWidget&>(*watched);
            if (const QScreen* screen = window.screen())
                FitInto(window, screen->availableGeometry());
        }
        return false;
    }

  private:
    bool m_fitted = false;
};
}  // namespace

QWidget* ScrollingPage(QWidget& window) {
    auto* page = new QWidget;
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return page;
}

void FitToScreen(QWidget& window, QSize preferred) { new ScreenFit(window, preferred); }

void FitInto(QWidget& window, const QRect& available) {
    QSize preferred = window.sizeHint();
    for (const QObject* child : window.children())
        if (const auto* fit = dynamic_cast<const ScreenFit*>(child);
            fit && fit->preferred.isValid())
            preferred = fit->preferred;
    // The title bar and borders count once the window system has told their size.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available.size() - frame;
    window.resize(preferred.boundedTo(room));
    QRect placed = window.frameGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    window.move(placed.topLeft());
}
