/*
 * Keeps open objects in one table, keyed by number and guarded by one lock. RegisterHandle adds an
 * object, LookupHandle shares it and CloseHandle drops the table's reference.
 */
#include "platform/system/Handles.h"

#include "platform/system/LastError.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::uintptr_t next = 4;  // multiples of 4, as the system hands them out
};

HandleTable& HandleObjectTable() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object) {
    auto& table = HandleObjectTable();
    std::lock_guard guard(table.lock);
    std::uintptr_t value = table.next;
    // Numbers only go up and are not taken back on closing, so a stale handle does not find a
    // newer object.
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
    auto& table = HandleObjectTable();
    std::lock_guard guard(table.lock);
    auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    // The caller gets a shared pointer, so the object outlives a CloseHandle on another thread
    // while still in use.
    return found == table.objects.end() ? nullptr : found->second;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> released;  // destroyed outside the lock
    {
        auto& table = HandleObjectTable();
        std::lock_guard guard(table.lock);
        auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Moved out so that erasing the entry does not run the object's destructor under the lock.
        released = std::move(found->second);
        table.objects.erase(found);
    }
    return TRUE;
}

}  // namespace platform
