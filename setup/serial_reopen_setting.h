// "Reopen the device when it returns": a serial device that vanished under the
// open carrier (radio switched off, Bluetooth dropped, cable pulled) is watched
// for and opened again. Off unless the operator turned it on.
#pragma once

#include "platform/user_settings.h"

bool ReadSerialReopen(UserSettings& settings);
void SaveSerialReopen(UserSettings& settings, bool reopen);
