// The compose box under the converse panes: the "Compose" button (or Ctrl+L)
// shows or hides a multi-line editor where the operator writes and edits
// several lines before sending them all with Ctrl+Enter; beside the button,
// the bytes the channel shown still has to send and those it awaits the
// remote's acknowledgement for.
#pragma once

#include <QWidget>

#include "link/send_backlog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ComposeBox : public QWidget {
    Q_OBJECT
  public:
    explicit ComposeBox(QWidget* parent = nullptr);

    void SetEditorShown(bool shown);
    bool EditorShown() const;
    void ShowBacklog(const SendBacklog& backlog);

    QPushButton* CmdCompose;
    QPlainTextEdit* TxtCompose;
    QLabel* lblBacklog;

  signals:
    // The button or its key showed or hid the editor; shown, it has the keyboard.
    void EditorToggled(bool shown);
    // Ctrl+Enter: the editor's text, which is then cleared.
    void TextSent(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CmdCompose_Click();

    SendBacklog m_backlog{1, 1};  // unlike any real backlog, so the first is shown
};
