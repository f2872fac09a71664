// The operator's view of the personal mailbox inside the converse pane: the
// message list and menu, one message, and the viewer's commands L, Rn, Dn and B
// typed as lines while the view owns the converse input.
#pragma once

#include <string>

class Station;

// The "Personal Mailbox" button: opens the view unless a connection exists.
void OpenLocalMailbox(Station& s, int ch);
void ShowLocalMailbox(Station& s, int ch);
void ShowMailboxMessage(Station& s, int ch, int number);
// One typed line while LocalMailboxMode is set.
void ProcessLocalMailboxCommand(Station& s, int ch, const std::string& cmd);
