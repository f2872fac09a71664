/*
 * Keeps the vertical panes' heights in proportion to a list of weights, one per pane added with
 * AddPane. Each drag of a divider turns the sizes into thousandths and saves them for the user at
 * once; every resize then lays the panes out again from those shares, or from the default weights
 * while the saved shares do not match the count of panes. The divider's double-click and context
 * menu and the Ctrl+0 action all go through ResetShares, which forgets the saved shares.
 */
#include "terminal/ui/pane_splitter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <numeric>

#include "platform/user_settings.h"
#include "setup/user_setting_keys.h"

namespace {
// Shares are counted in thousandths of the splitter's height.
constexpr int kWhole = 1000;

// Reads comma-separated thousandths; one part that is not a number from 1 to kWhole rejects the
// whole text as an empty list, so the defaults apply. Empty parts are skipped, so "600,,400" reads
// as two shares.
std::vector<int> ParseShares(const std::string& text) {
    std::vector<int> shares;
    for (const QString& part : QString::fromStdString(text).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int share = part.trimmed().toInt(&ok);
        if (!ok || share <= 0 || share > kWhole) return {};
        shares.push_back(share);
    }
    return shares;
}

// Every divider the splitter makes carries an accessible name and leads back to ResetShares.
class PaneHandle final : public QSplitterHandle {
  public:
    PaneHandle(Qt::Orientation orientation, PaneSplitter* splitter)
        : QSplitterHandle(orientation, splitter), m_splitter(splitter) {
        setAccessibleName(QStringLiteral("Pane divider"));
        setAccessibleDescription(
            QStringLiteral("Drag to share the height; double-click or Ctrl+0 for the default"));
    }

  protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { m_splitter->ResetShares(); }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        menu.addAction(m_splitter->ResetAction());
        menu.exec(event->globalPos());
    }

  private:
    PaneSplitter* m_splitter;
};
}  // namespace

// The saved shares are read before any pane exists, so they cannot be matched to the panes until
// Weights compares the counts.
PaneSplitter::PaneSplitter(UserSettings& settings, QWidget* parent)
    : QSplitter(Qt::Vertical, parent),
      m_settings(settings),
      m_chosen(ParseShares(settings.Get(user_keys::kWindow, user_keys::kPaneSplit, ""))),
      m_reset(new QAction(QStringLiteral("Reset the pane sizes"), this)) {
    // No pane can be dragged down to nothing, so every pane keeps a height and a share above zero.
    setChildrenCollapsible(false);
    m_reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Ctrl+0 works anywhere in the window, not only while the splitter has focus.
    m_reset->setShortcutContext(Qt::WindowShortcut);
    addAction(m_reset);
    connect(m_reset, &QAction::triggered, this, &PaneSplitter::ResetShares);
    connect(this, &QSplitter::splitterMoved, this, &PaneSplitter::KeepShares);
}

void PaneSplitter::AddPane(QWidget* pane, int defaultWeight) {
    addWidget(pane);
    m_default.push_back(defaultWeight);
    // Room the window gains or loses goes to the panes in the same proportion.
    setStretchFactor(count() - 1, defaultWeight);
}

// Rounds to the nearest thousandth: sizes 200 and 100 give (200000+150)/300 = 667 and
// (100000+150)/300 = 333. With no height yet every share is 0.
std::vector<int> PaneSplitter::Shares() const {
    const QList<int> now = sizes();
    const int total = std::accumulate(now.begin(), now.end(), 0);
    std::vector<int> shares;
    for (const int size : now)
        shares.push_back(total > 0 ? (size * kWhole + total / 2) / total : 0);
    return shares;
}

// Saving an empty text makes the next start parse no shares, so the defaults hold there too.
void PaneSplitter::ResetShares() {
    m_chosen.clear();
    m_settings.Save(user_keys::kWindow, user_keys::kPaneSplit, "");
    ApplyWeights();
}

QSize PaneSplitter::sizeHint() const { return minimumSizeHint(); }

QSplitterHandle* PaneSplitter::createHandle() { return new PaneHandle(orientation(), this); }

// The base class lays out first; the weights then replace its stretch-factor sharing, so the
// operator's proportions survive the new size.
void PaneSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    ApplyWeights();
}

// Three saved shares and two panes, for instance, fall back to the defaults.
const std::vector<int>& PaneSplitter::Weights() const {
    return m_chosen.size() == m_default.size() ? m_chosen : m_default;
}

// Nothing changes while there is no height, no weight or a count mismatch. Total 600 with weights
// 667 and 333 asks for 600*667/1000 = 400 and 600*333/1000 = 199.
void PaneSplitter::ApplyWeights() {
    const std::vector<int>& weights = Weights();
    const QList<int> now = sizes();
    const int total = std::accumulate(now.begin(), now.end(), 0);
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0 || sum <= 0 || now.size() != static_cast<qsizetype>(weights.size())) return;
    QList<int> wanted;
    for (const int weight : weights) wanted.append(total * weight / sum);
    setSizes(wanted);
}

// Runs on each splitterMoved signal, so the settings are written at every step of a drag.
void PaneSplitter::KeepShares() {
    m_chosen = Shares();
    QStringList text;
    for (const int share : m_chosen) text << QString::number(share);
    m_settings.Save(user_keys::kWindow, user_keys::kPaneSplit, text.join(',').toStdString());
}
