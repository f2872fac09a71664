// "Yes" or "No", like the modem's reconnect switch.
#include "setup/serial_reopen_setting.h"

#include "platform/text.h"
#include "setup/user_setting_keys.h"

bool ReadSerialReopen(UserSettings& settings) {
    return ToUpperAscii(TrimBlanks(
               settings.Get(user_keys::kSerial, user_keys::kSerialReopen, "No"))) == "YES";
}

void SaveSerialReopen(UserSettings& settings, bool reopen) {
    settings.Save(user_keys::kSerial, user_keys::kSerialReopen, reopen ? "Yes" : "No");
}
