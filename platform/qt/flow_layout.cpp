#include "platform/qt/flow_layout.h"

#include <QSpacerItem>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {
bool MayGrow(QLayoutItem* item) {
    const QWidget* w = item->widget();
    return w && (w->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) &&
           item->maximumSize().width() > item->sizeHint().width();
}

struct Placed {
    QLayoutItem* item;
    int width;
    int least;
};

// A line wider than its room gives up the width its items can spare beyond their minimum,
// each in proportion to what it can spare; returns the width the line still needs beyond its room.
int Squeeze(std::vector<Placed>& line, int excess) {
    int spareable = 0;
    for (const Placed& p : line) spareable += p.width - p.least;
    if (excess <= 0 || spareable <= 0) return excess;
    const int taken = std::min(excess, spareable);
    int left = taken;
    for (Placed& p : line) {
        const int give =
            std::min({left, p.width - p.least,
                      static_cast<int>(
                          (static_cast<long long>(taken) * (p.width - p.least) + spareable - 1) /
                          spareable)});
        p.width -= give;
        left -= give;
    }
    return excess - (taken - left);
}
}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addStretch() {
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

int FlowLayout::count() const { return static_cast<int>(m_items.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + std::max(0, shown - 1) * spacing() + m.left() + m.right(),
                 height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(0, spacing());
    int y = area.y();
    std::vector<Placed> line;
    int used = 0;   // widths and the gaps between the line's widgets
    int least = 0;  // the same at the widgets' minimum widths
    int widgets = 0;
    const auto endLine = [&] {
        if (widgets == 0) return line.clear();
        int height = 0;
        for (const Placed& p : line) height = std::max(height, p.item->sizeHint().height());
        if (place) {
            std::vector<Placed*> growers;
            for (Placed& p : line)
                if (p.item->spacerItem()) growers.push_back(&p);
            if (growers.empty())
                for (Placed& p : line)
                    if (MayGrow(p.item)) growers.push_back(&p);
            int spare = -Squeeze(line, used - area.width());
            for (std::size_t i = 0; i < growers.size() && spare > 0; ++i) {
                const int share = spare / static_cast<int>(growers.size() - i);
                growers[i]->width += share;
                spare -= share;
            }
            int x = area.x();
            bool first = true;
            for (const Placed& p : line) {
                const bool spacer = p.item->spacerItem() != nullptr;
                if (!spacer && !first) x += gap;
                first = first && spacer;
                const int h = std::min(height, p.item->maximumSize().height());
                p.item->setGeometry(QRect(x, y + (height - h) / 2, p.width, h));
                x += p.width;
            }
        }
        y += height + gap;
        line.clear();
        used = 0;
        least = 0;
        widgets = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->spacerItem()) {
            line.push_back({item, 0, 0});
            continue;
        }
        if (item->isEmpty()) continue;
        const int minimum = item->minimumSize().width();
        const int width = std::max(minimum, std::min(item->sizeHint().width(), area.width()));
        if (widgets > 0 && least + gap + minimum > area.width()) endLine();
        const int before = widgets > 0 ? gap : 0;
        used += before + width;
        least += before + minimum;
        ++widgets;
        line.push_back({item, width, minimum});
    }
    endLine();
    const QMargins m = contentsMargins();
    return std::max(0, y - gap - area.y()) + m.top() + m.bottom();
}
