// The YAPP receiver: reassembles the remote station's packets from the I-frames
// the link hands over, answers them, and saves the file when the sender ends
// the transmission. The link's entry points are in yapp/yapp_link.h.
#pragma once

#include <cstdint>

class Station;

// Adds 06, value to the answer to the I-frame being taken.
void SendYappAck(Station& s, int ch, std::uint8_t value);
// Sends the answer in one I-frame, so AF and AT to EF and ET in one frame
// share one and a window of 1 is never exceeded.
void SendYappAnswer(Station& s, int ch);
// Ends a receive after ET: checks the size and saves the file, then answers AT;
// a file that is incomplete or cannot be saved is answered with CN instead.
// Either way the window closes and the link leaves YAPP mode.
void FinalizeYappReceive(Station& s, int ch);
// Ends a receive after the sender's CN.
void YappRxCancelled(Station& s, int ch);
