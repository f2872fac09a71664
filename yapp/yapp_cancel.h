// Ending a transfer from this side: the operator's cancel from the progress
// window drops the link; a transfer that cannot go on sends the remote a CN.
// What the remote still sends of such a transfer never reaches the converse pane.
#pragma once

#include <string>

class Station;

void CancelYappTransfer(Station& s, int ch);
// Sends CN with the reason once this side has left the transfer; the remote's
// CA answer is then dropped.
void SendYappCancel(Station& s, int ch, const std::string& reason);
