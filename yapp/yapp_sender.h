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
void YappStartSend(Station& s, const std::string& path);
// Sends the bytes in one I-frame.
void SendYappFrame(Station& s, const Bytes& bytes);
void YappSendHeader(Station& s);
void YappSendNextBlock(Station& s);
void YappSendSegment(Station& s);
// Data segments while the link's window is open and the file has more.
void YappSendWhileWindowOpen(Station& s);
