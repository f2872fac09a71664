// The monitor pane: one line per frame heard, the newest at the bottom. It keeps
// at least the last kMaxLines lines and at most kTrimAt, so that appending
// costs the same at any length.
// A Batch held over a pass through the receive buffer shows that pass's lines
// in one insertion, so a busy channel costs one layout per pass, not per frame.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <string>

class MonitorPane : public QPlainTextEdit {
    Q_OBJECT
  public:
    static constexpr int kMaxLines = 5000;
    static constexpr int kTrimAt = 2 * kMaxLines;

    explicit MonitorPane(QWidget* parent = nullptr);

    // Adds the line and CR LF at the end and scrolls to it.
    void AppendLine(const std::string& line);
    // The whole text, lines joined by CR LF.
    std::string Text() const;

    // While one lives, appended lines wait; the last Batch to go shows them.
    class Batch {
      public:
        explicit Batch(MonitorPane& pane);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        MonitorPane& m_pane;
    };

  private:
    void Show(const QString& lines);
    void KeepNewestLines();

    int m_batchDepth = 0;
    QStringList m_held;  // at most kMaxLines: older ones would leave at once
};
