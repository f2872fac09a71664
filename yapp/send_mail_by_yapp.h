// "Send Mail by YAPP": the checks before the file dialog, the dialog starting
// in the send folder, and the start of the send.
#pragma once

#include <string>

class Station;

inline constexpr const char* kYappFileFilter = "All Files (*.*)|*.*";

// The chosen path, or "" when the operator cancels or the dialog fails.
std::string BrowseForFileStartingIn(Station& s, const std::string& startFolder);

// What the button does.
void SendMailByYapp(Station& s, int ch);
