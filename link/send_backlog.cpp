/*
 * Adds up what a link owes its remote: the text queue's size and the held information count as
 * queued, and the information of the kept I-frames counts as unacknowledged.
 */
#include "link/send_backlog.h"

#include "link/link.h"

SendBacklog SendBacklogOf(const Link& link) {
    SendBacklog backlog{.queued = link.TxQueue.size()};
    for (const Bytes& info : link.HeldInformation) backlog.queued += info.size();
    for (const UnacknowledgedIFrame& frame : link.Unacknowledged)
        backlog.unacknowledged += frame.info.size();
    return backlog;
}
