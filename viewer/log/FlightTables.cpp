#include "viewer/log/FlightTables.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

void FlightTables::UnmapTable::operator()(void* table) const {
    munmap(table, bytes);
}

template <class T>
std::unique_ptr<T[], FlightTables::UnmapTable> FlightTables::MapTable(std::size_t count) {
    // Fresh pages read as zeros and are committed only as a load writes them,
    // so a short log costs only what it stores. Whole huge pages from a
    // huge-page boundary, so that every page of the table can be a huge one:
    // the small pages at the ends of an unaligned table were a thousand page
    // faults, a third of the time of a first load.
    const platform::HugePageBlock table = platform::MapFreshHugePages(platform::HugePageBoundaryFrom(count * sizeof(T)));
    if (!table.bytes) throw std::bad_alloc();
    return {reinterpret_cast<T*>(table.bytes), UnmapTable{table.mapped}};
}

FlightTables::FlightTables()
    : FlightRecords(MapTable<FlightRecord>(kFlightTableSlots)), TickEvents(MapTable<EventCode>(kFlightTableSlots)) {}

void FlightTables::CommitSlots(std::int64_t records, std::int64_t ticks) {
    const auto slots = [](std::int64_t count) { return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, kFlightTableSlots)); };
    CommitBytes(FlightRecords.get(), committedRecordBytes_, slots(records) * sizeof(FlightRecord));
    CommitBytes(TickEvents.get(), committedTickBytes_, slots(ticks) * sizeof(EventCode));
}

void FlightTables::CommitBytes(void* table, std::size_t& committed, std::size_t bytes) {
    if (bytes <= committed) return;
    // From the page the committed part ends in: the call takes whole pages.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t from = committed / page * page;
    // Refused (EINVAL before Linux 5.14), the load's writes commit the pages.
    madvise(static_cast<unsigned char*>(table) + from, bytes - from, MADV_POPULATE_WRITE);
    committed = bytes;
}
