// Control characters shown in the panes as marks a reader can see: the C0
// controls and DEL as their Unicode control pictures (U+2400 + n, U+2421), the
// C1 controls as "<0x81>". Line ends and TAB are left to the caller. A NUL in
// a widget's text ends it for assistive technology, so none may reach a pane.
#pragma once

#include <QString>

QString WithVisibleControls(const QString& text);
