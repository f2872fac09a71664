#include "setup/serial_reopen_setting.h"

#include "setup/user_setting_keys.h"
#include "setup/yes_no_setting.h"

bool ReadSerialReopen(UserSettings& settings) {
    return ReadYesNo(settings, user_keys::kSerial, user_keys::kSerialReopen);
}

void SaveSerialReopen(UserSettings& settings, bool reopen) {
    SaveYesNo(settings, user_keys::kSerial, user_keys::kSerialReopen, reopen);
}
