// Writing a received file into the receive folder as it arrives: the blocks go
// to a temporary file there, which takes the file's name only once the whole
// file is in. A file of that name is never lost to a receive that fails.
#pragma once

#include <string>

#include "platform/bytes.h"

class Station;

// The folder received files go to, as text: the receive location of the
// "Terminal" settings file, or "Received" in the program folder.
std::string YappReceiveFolder(Station& s);

// Each reports a failure in the converse pane and returns false then; the
// temporary file is gone after a failure.
// Makes the receive folder if it is missing and opens the temporary file for
// the bare name.
bool StartReceivedFile(Station& s, int ch, const std::string& name);
bool WriteReceivedBlock(Station& s, int ch, const Bytes& block);
// Gives the complete file its name, replacing a file of that name.
bool NameReceivedFile(Station& s, int ch);
