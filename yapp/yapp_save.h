// Writing a received file into the receive folder.
#pragma once

#include <string>

#include "platform/bytes.h"

class Station;

// The folder received files go to, as text: the receive location of the
// "Terminal" settings file, or "Received" in the program folder.
std::string YappReceiveFolder(Station& s);

// Writes data under the bare name in the receive folder, replacing a file of
// that name. A failure is reported in the converse pane; false then.
bool SaveYappFile(Station& s, int ch, const std::string& name, const Bytes& data);
