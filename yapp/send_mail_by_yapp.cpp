// The button's flow. A missing "SENDterminal.DAT" gives both message boxes,
// one after the other, since its folder text is then empty. One transfer runs
// at a time; the send checks again once the dialog has closed, and a file
// chosen while the session ended never goes to the next station on the channel.
#include "yapp/send_mail_by_yapp.h"

#include "platform/file_path.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/session_identity.h"
#include "station/station.h"
#include "yapp/yapp_sender.h"

std::string BrowseForFileStartingIn(Station& s, const std::string& startFolder) {
    return s.files().ChooseFileToOpen(startFolder, kYappFileFilter);
}

void SendMailByYapp(Station& s, int ch) {
    if (!s.link(ch).SessionActive) {
        s.dialogs().ShowMessage("Not connected.", MessageIcon::None);
        return;
    }
    if (s.yapp(ch).YappMode == 2) {
        s.dialogs().ShowMessage("A YAPP transfer is already in progress.", MessageIcon::None);
        return;
    }
    const auto file = SettingsPath(s.ProgramFolder(), settings_files::kSendLocation);
    std::string folder;
    if (!SettingsFileExists(file)) {
        s.dialogs().ShowMessage(
            "SENDterminal.DAT not found in: " + WithTrailingSeparator(PathText(s.ProgramFolder())),
            MessageIcon::Error);
    } else {
        folder = ReadSettingValue(file, ReadForm::Line).value;
    }
    if (TrimBlanks(folder).empty()) {
        s.dialogs().ShowMessage("SENDterminal.DAT does not contain a valid folder path.",
                                MessageIcon::None);
        return;
    }
    const SessionIdentity session = CurrentSession(s, ch);
    const std::string path = BrowseForFileStartingIn(s, folder);
    if (path.empty()) return;
    if (!IsCurrentSession(s, session)) {
        s.out(ch).AppendConverseText(
            "\r\n*** File not sent: the session it was chosen for has ended\r\n");
        return;
    }
    YappStartSend(s, ch, path);
}
