// The unproto chat pane: the destination and path boxes, the chat's lines and
// the line the operator types. Shown and hidden by the main window's "Unproto"
// button and Alt+U; whether it shows, the destination and the path are kept
// per user.
#pragma once

#include <QWidget>
#include <string>

#include "platform/output.h"

class QLineEdit;
class QPlainTextEdit;
class Station;

class UnprotoPane : public QWidget {
    Q_OBJECT
  public:
    explicit UnprotoPane(Station& s, QWidget* parent = nullptr);

    // The stored destination, path and visibility, read as the main window loads.
    void Load();
    // Shows the pane with the typing line ready, or hides it; kept per user.
    void Toggle();
    // Adds the line at the end, in the colour of its kind, and scrolls to it.
    void AppendLine(ChatLine kind, const std::string& line);

    QLineEdit* TxtUnprotoDestination;
    QLineEdit* TxtUnprotoPath;
    QPlainTextEdit* TxtUnprotoChat;
    QLineEdit* TxtUnprotoLine;

  private:
    void TakeAddress();
    void TxtUnprotoLine_Enter();

    Station& m_s;
};
