/*
 * Lists the print server's queues once, at construction, and answers lookups from that list until
 * the holder frees it.
 */
#include "platform/print/detail/CupsDestinations.h"

namespace platform {

// Without the client library there is nothing to ask: the list is empty.
CupsDestinations::CupsDestinations() {
    const CupsCalls* cups = Cups();
    if (!cups) return;
    count_ = cups->cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_);
    // An empty list may simply mean no queues; the status of the listing call tells that from a
    // server out of reach.
    unreachable_ = count_ == 0 && ServerUnreachable(cups->cupsLastError());
    if (const char* server = cups->cupsServer()) server_ = server;
}

CupsDestinations::~CupsDestinations() {
    if (dests_) Cups()->cupsFreeDests(count_, dests_);
}

cups_dest_t* CupsDestinations::Find(const std::string& name) const {
    if (name.empty() || !dests_) return nullptr;
    return Cups()->cupsGetDest(name.c_str(), nullptr, count_, dests_);
}

CupsDestInfo CopyDestInfo(cups_dest_t& dest) {
    return CupsDestInfo(Cups()->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dest));
}

}  // namespace platform
