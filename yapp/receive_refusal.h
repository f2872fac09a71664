// Whether a file announced by a YAPP header is taken at all. It is refused,
// before any of it comes, when its size is unknown, when it is larger than the
// operator allows or than the disk can hold beside the space kept free, and
// when its name is one of the station's own files.
#pragma once

#include <optional>
#include <string>

#include "yapp/yapp_header.h"

class Station;

struct ReceiveRefusal {
    std::string cancelReason;  // goes on the air in the CN
    std::string why;           // for the converse pane
};

std::optional<ReceiveRefusal> RefusalOfAnnouncedFile(Station& s, const YappHeader& header);
