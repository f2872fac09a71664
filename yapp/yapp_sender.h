// The YAPP sender: announces the transfer, sends the header, cuts the file
// into logical blocks and each block into I-frames of at most the link's YAPP
// field (128 bytes unless set), as many as the link's window allows, and
// closes with the end-of-transmission exchange. With k above 1 the blocks run
// on from one I-frame into the next, so that every frame is full, and ET
// follows the final block without waiting for the receiver's AF.
#pragma once

#include <string>

#include "platform/bytes.h"

class Station;

// Starts a send of the file at path (text); reports in the converse pane why not.
void YappStartSend(Station& s, int ch, const std::string& path);
// Sends the bytes in one I-frame.
void SendYappFrame(Station& s, int ch, const Bytes& bytes);
void YappSendHeader(Station& s, int ch);
void YappSendNextBlock(Station& s, int ch);
void YappSendSegment(Station& s, int ch);
// Data segments while the link's window is open and the file has more.
void YappSendWhileWindowOpen(Station& s, int ch);
