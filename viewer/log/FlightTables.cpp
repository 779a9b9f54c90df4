#include "viewer/log/FlightTables.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>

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
    if (slots(records) > 0) madvise(FlightRecords.get(), slots(records) * sizeof(FlightRecord), MADV_POPULATE_WRITE);
    if (slots(ticks) > 0) madvise(TickEvents.get(), slots(ticks) * sizeof(EventCode), MADV_POPULATE_WRITE);
}
