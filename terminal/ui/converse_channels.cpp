#include "terminal/ui/converse_channels.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "terminal/ui/converse_pane.h"

ConverseChannels::ConverseChannels(ConversePane* first, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabBar), m_stack(new QStackedWidget), m_panes{first} {
    m_tabs->setObjectName("tabChannels");
    m_tabs->setAccessibleName(QStringLiteral("Channels"));
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);  // Alt+1..8 choose a channel; focus stays on the typing
    m_tabs->addTab(QStringLiteral("1"));
    m_tabs->hide();
    m_stack->addWidget(first);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(m_stack, 1);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) emit ChannelChosen(index);
    });
}

void ConverseChannels::SetCount(int count, const std::function<void(ConversePane&)>& prepare) {
    const QSignalBlocker quiet(m_tabs);
    while (int(m_panes.size()) < count) {
        auto* pane = new ConversePane;
        pane->setObjectName(QStringLiteral("TxtConverse%1").arg(m_panes.size() + 1));
        prepare(*pane);
        m_stack->addWidget(pane);
        m_panes.push_back(pane);
    }
    while (m_tabs->count() < count) m_tabs->addTab(QString::number(m_tabs->count() + 1));
    while (m_tabs->count() > count) m_tabs->removeTab(m_tabs->count() - 1);
    m_count = count;
    m_tabs->setVisible(count > 1);
}

void ConverseChannels::Show(int channel) {
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(channel);
    m_stack->setCurrentWidget(m_panes[channel]);
}

void ConverseChannels::SetTab(int channel, const QString& text, const QString& accessibleName) {
    if (m_tabs->tabText(channel) != text) m_tabs->setTabText(channel, text);
    if (m_tabs->accessibleTabName(channel) != accessibleName)
        m_tabs->setAccessibleTabName(channel, accessibleName);
}
