// The "Modem" section: the host as typed (trimmed), the port as a number and
// the reconnect switch as "Yes" or "No", like the mailbox switch.
#include "setup/modem_settings.h"

#include "platform/text.h"
#include "setup/setting_number.h"
#include "setup/user_setting_keys.h"

ModemSettings ReadModemSettings(UserSettings& settings) {
    ModemSettings modem;
    // A missing key reads as empty, which leaves the record's default.
    const auto get = [&](std::string_view key) { return settings.Get(user_keys::kModem, key, ""); };
    const std::string host(TrimBlanks(get(user_keys::kModemHost)));
    if (!host.empty()) modem.host = host;
    const auto port = ParseSettingNumber<std::uint16_t>(get(user_keys::kModemPort));
    if (port && *port != 0) modem.port = *port;
    modem.reconnect = ToUpperAscii(TrimBlanks(get(user_keys::kModemReconnect))) == "YES";
    return modem;
}

void SaveModemSettings(UserSettings& settings, const ModemSettings& modem) {
    settings.Save(user_keys::kModem, user_keys::kModemHost, modem.host);
    settings.Save(user_keys::kModem, user_keys::kModemPort, std::to_string(modem.port));
    settings.Save(user_keys::kModem, user_keys::kModemReconnect, modem.reconnect ? "Yes" : "No");
}
