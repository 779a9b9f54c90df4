#pragma once
// The print server's queues as the client library lists them, freed with
// the holder. Asking needs no server: without one the list is empty. The
// list's entries exist only when the library is loaded, so calls given them
// reach it through Cups() unchecked.

#include "platform/print/detail/CupsLibrary.h"

#include <memory>
#include <string>

namespace platform {

class CupsDestinations {
public:
    CupsDestinations();
    ~CupsDestinations();
    CupsDestinations(const CupsDestinations&) = delete;
    CupsDestinations& operator=(const CupsDestinations&) = delete;

    int Count() const { return count_; }
    cups_dest_t& At(int index) const { return dests_[index]; }
    // The queue itself (not one of its saved option sets); null when unknown.
    cups_dest_t* Find(const std::string& name) const;
    // The server (its name) and whether it could be reached when listed.
    const std::string& Server() const { return server_; }
    bool Unreachable() const { return unreachable_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
    std::string server_;
    bool unreachable_ = false;
};

struct CupsDestInfoFree {
    void operator()(cups_dinfo_t* info) const { Cups()->cupsFreeDestInfo(info); }
};
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsDestInfoFree>;

// What the server says the queue supports; null when it cannot be asked.
CupsDestInfo CopyDestInfo(cups_dest_t& dest);

}  // namespace platform
