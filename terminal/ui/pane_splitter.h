// The panes that share the main window's height (the converse panes above the
// monitor), in the shares the operator drags them to. The shares are kept per
// user and hold as the window changes size or opens anew; a double-click on a
// handle, the handle's context menu or Ctrl+0 returns them to the default.
#pragma once

#include <QSplitter>
#include <vector>

class QAction;
class UserSettings;

class PaneSplitter final : public QSplitter {
    Q_OBJECT
  public:
    explicit PaneSplitter(UserSettings& settings, QWidget* parent = nullptr);

    // Adds a pane below the others; defaultWeight is its weight in the default share.
    void AddPane(QWidget* pane, int defaultWeight);
    // Each pane's share of the height, in thousandths, top first.
    std::vector<int> Shares() const;
    void ResetShares();
    QAction* ResetAction() const { return m_reset; }
    // The panes ask for no more than they need: they take whatever height the window has left.
    QSize sizeHint() const override;

  protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The operator's shares while they suit the panes there are, else the default.
    const std::vector<int>& Weights() const;
    void ApplyWeights();
    void KeepShares();

    UserSettings& m_settings;
    std::vector<int> m_default;
    std::vector<int> m_chosen;
    QAction* m_reset;
};
