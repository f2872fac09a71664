// The converse panes of the station's channels, one shown at a time under a
// row of tabs. With one channel the row is hidden and the window looks as it
// always did.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class ConversePane;
class QStackedWidget;
class QTabBar;

class ConverseChannels : public QWidget {
    Q_OBJECT
  public:
    // first is channel 1's pane.
    explicit ConverseChannels(ConversePane* first, QWidget* parent = nullptr);

    // Makes panes up to count, each new one handed to prepare first; panes
    // beyond count are hidden with their text kept.
    void SetCount(int count, const std::function<void(ConversePane&)>& prepare);
    int Count() const { return m_count; }
    ConversePane* Pane(int channel) const { return m_panes[channel]; }
    void Show(int channel);
    void SetTab(int channel, const QString& text, const QString& accessibleName);
    QTabBar* Tabs() const { return m_tabs; }

  signals:
    void ChannelChosen(int channel);

  private:
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    std::vector<ConversePane*> m_panes;
    int m_count = 1;
};
