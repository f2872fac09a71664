// The captions, texts, visibility and enabled states a window's buttons and
// text boxes have as built, kept so that every load of the window starts from
// them and nothing an earlier session left behind shows again.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

class DesignState {
  public:
    // Notes the state of every button and text box inside the window.
    void Capture(const QWidget& window);
    // Puts each noted control back as it was noted.
    void Restore() const;

  private:
    struct Control {
        QPointer<QWidget> widget;
        QString text;
        bool hidden;
        bool enabled;
    };
    std::vector<Control> m_controls;
};
