#include "terminal/leaving.h"

#include "link/connection.h"
#include "station/station.h"
#include "terminal/heard_list_store.h"
#include "yapp/yapp_cancel.h"

// No answer is awaited: the program is going, and the remote's own T1 ends
// the link should the DISC be lost.
void LeaveTheAir(Station& s) {
    for (int ch = 0; ch < s.links.Count; ++ch) {
        if (!s.link(ch).SessionActive) continue;
        if (s.yapp(ch).YappMode == 2) SendYappCancel(s, ch, "Station closing");
        SendDISC(s.links, s.link(ch));
    }
    SaveHeardList(s);
}
