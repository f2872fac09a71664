// The YAPP receiver: reassembles the remote station's packets from the I-frames
// the link hands over, answers them, writes the file as it comes and names it
// when the sender ends the transmission. The link's entry points are in
// yapp/yapp_link.h.
#pragma once

#include <cstdint>
#include <string>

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
// The CN reason of a file that could not be written.
inline constexpr const char* kYappNotSaved = "File not saved";
// Ends a receive from this side: the temporary file goes, the answers so far
// are sent, then CN with the reason; the line tells the operator why.
void AbandonYappReceive(Station& s, int ch, const std::string& cancelReason,
                        const std::string& converseLine);
// Ends a receive after the sender's CN.
void YappRxCancelled(Station& s, int ch);
