// A row of widgets that wraps onto further lines when its width runs out, so a
// long row of buttons or fields stays whole on a narrow screen. A line with
// room to spare looks as a box row would: the spare width goes to the line's
// stretches when it has any, otherwise it is shared by the items that may grow.
#pragma once

#include <QLayout>
#include <QList>

class FlowLayout final : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Space that takes its line's spare width.
    void addStretch();

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items in the rectangle, or only measures when place is false;
    // returns the height used.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};
