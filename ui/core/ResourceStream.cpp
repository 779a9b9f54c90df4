/*
 * Keeps one process-wide list of resource tables, filled and searched under the same mutex, and a
 * stream that looks up an entry and copies its bytes into its own memory. The registry stores
 * spans, so registered arrays must stay alive while lookups go on.
 */
#include "ui/core/ResourceStream.h"

#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <mutex>
#include <vector>

const TClassInfo& TResourceStream::StaticClass() {
    static const TClassInfo info("TResourceStream", &TMemoryStream::StaticClass());
    return info;
}

namespace {

struct ResourceTables {
    std::mutex lock;
    std::vector<std::span<const TResourceEntry>> tables;
};

ResourceTables& Tables() {
    // Built on first use, so a table registered during static initialization finds it ready.
    static ResourceTables registry;
    return registry;
}

}  // namespace

void RegisterResources(std::span<const TResourceEntry> entries) {
    auto& registry = Tables();
    std::lock_guard guard(registry.lock);
    // A table is recognized by its start address, not by its contents.
    bool known = std::any_of(registry.tables.begin(), registry.tables.end(),
                             [&](const auto& table) { return table.data() == entries.data(); });
    if (!known) registry.tables.push_back(entries);
}

const TResourceEntry* FindResourceEntry(std::string_view name, std::string_view type) {
    auto& registry = Tables();
    std::lock_guard guard(registry.lock);
    // Tables are searched in registration order, so the first of two matching entries wins.
    for (const auto& table : registry.tables)
        for (const auto& entry : table)
            if (AnsiSameText(entry.name, name) && AnsiSameText(entry.type, type)) return &entry;
    return nullptr;
}

TResourceStream::TResourceStream(std::string_view name, std::string_view type) {
    const TResourceEntry* entry = FindResourceEntry(name, type);
    if (!entry) throw EResNotFound("Resource " + std::string(name) + " not found");
    WriteBuffer(entry->bytes.data(), static_cast<std::int64_t>(entry->bytes.size()));
    // Writing left the position at the end.
    SetPosition(0);
}
