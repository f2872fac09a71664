/*
 * Records the text, hidden flag and enabled flag of each button and line edit under a window, and
 * puts them back on request. Capture clears the list first, so a second capture replaces the
 * first, and Restore skips any control destroyed since, which its guarded pointer reports as null.
 */
#include "terminal/ui/design_state.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
QString TextOf(const QWidget& w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
    // Any widget that is not a button is taken to be a line edit, since Capture only notes those
    // two kinds.
    return static_cast<const QLineEdit&>(w).text();
}

void SetText(QWidget& w, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        button->setText(text);
    else
        static_cast<QLineEdit&>(w).setText(text);
}
}  // namespace

void DesignState::Capture(const QWidget& window) {
    m_controls.clear();
    const auto note = [this](QWidget* w) {
        m_controls.push_back({w, TextOf(*w), w->isHidden(), w->isEnabled()});
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) note(b);
    for (QLineEdit* e : window.findChildren<QLineEdit*>()) note(e);
}

void DesignState::Restore() const {
    for (const Control& c : m_controls) {
        if (!c.widget) continue;
        SetText(*c.widget, c.text);
        c.widget->setHidden(c.hidden);
        c.widget->setEnabled(c.enabled);
    }
}
