// Control characters shown in the panes as marks a reader can see: the C0
// controls and DEL as their Unicode control pictures (U+2400 + n, U+2421), the
// C1 controls as "<0x81>". A pane's text keeps its line ends and TABs for the
// caller to lay out; a name, such as a callsign from a frame, keeps none. A NUL
// in a widget's text ends it for assistive technology, so none may reach a pane.
#pragma once

#include <QString>

enum class KeptControls { LineEndsAndTab, None };

QString WithVisibleControls(const QString& text, KeptControls kept = KeptControls::LineEndsAndTab);
