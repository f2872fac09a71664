// An empty box and the box's placeholder get the one message the operator
// already knows; any other refused text names the callsign and the reason.
#include "transport/station_callsign.h"

#include "link/callsign_text.h"
#include "station/station.h"

bool TakeStationCallsign(Station& s, std::string_view boxText, MessageIcon icon) {
    CallsignCheck check = CheckCallsign(boxText);
    s.links.MyCallsign = std::move(check.canonical);
    switch (check.fault) {
        case CallsignFault::None:
            return true;
        case CallsignFault::Empty:
        case CallsignFault::Placeholder:
            s.dialogs().ShowMessage("Enter your callsign first.", icon);
            return false;
        default:
            s.dialogs().ShowMessage(CallsignRefusal(boxText, check.fault) + ".", icon);
            return false;
    }
}
