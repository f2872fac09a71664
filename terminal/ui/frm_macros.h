// The macros window: the text of each function key, chosen in a list of F1 to
// F12 and written over several lines, and whether a station that calls the
// operator is greeted, with what. Every change is saved at once; Escape or
// "Close" closes it. Tab leaves a text box, so the window works by keyboard.
#pragma once

#include <QWidget>

#include "setup/macro_settings.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class UserSettings;

class FrmMacros : public QWidget {
    Q_OBJECT
  public:
    explicit FrmMacros(UserSettings& settings, QWidget* parent = nullptr);

    QComboBox* CboKey;
    QPlainTextEdit* TxtMacro;
    QCheckBox* chkGreetCallers;
    QPlainTextEdit* TxtGreeting;
    QPushButton* CmdClose;

  private:
    void CboKey_Changed(int key);
    void Save();

    UserSettings& m_settings;
    MacroSettings m_macros;
    bool m_showing = false;  // a key's text is being put in the box, not typed
};
