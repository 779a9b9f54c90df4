/*
 * Maps handle numbers to shared drawing objects in one table guarded by one mutex. Created objects
 * get rising numbers from RegisterGdiObject, while stock handles are computed from their index and
 * their objects are made on first lookup. The public calls go through LookupGdiObject, whose
 * shared pointer keeps the object alive even if its handle is removed meanwhile.
 */
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GuiResources.h"

#include "platform/system/LastError.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// Stock handles sit below the numbers handed out for created objects.
constexpr std::uintptr_t kStockBase = 0x1000;
// Stock handles end below 0x1000 + 22 * 4 = 0x1058, so the two ranges do not meet.
constexpr std::uintptr_t kFirstCreated = 0x10000;

// The lock guards all the other fields. Stock objects have their own array and do not appear in
// objects.
struct GdiTable {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
    std::uintptr_t next = kFirstCreated;
    std::array<StockObjectFactory, kStockCount> factories;
    std::array<std::shared_ptr<GdiObject>, kStockCount> stock;
};

// A local static is built on first use, so factories can be registered during static
// initialisation of other files.
GdiTable& GdiObjectTable() {
    static GdiTable table;
    return table;
}

// Answers -1 for anything but an exact stock handle: 0x104C gives 0x4C / 4 = 19 (DC_PEN), while
// 0x104D fails the multiple-of-4 test.
int StockIndex(HGDIOBJ handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value < kStockBase || value >= kStockBase + kStockCount * 4 || (value - kStockBase) % 4 != 0) return -1;
    return static_cast<int>((value - kStockBase) / 4);
}

}  // namespace

// The pens, brushes and the memory DC's default bitmap; made by their own areas.
std::shared_ptr<GdiObject> MakeBuiltInStockObject(int index);

int GdiObject::Describe(int, void*) const { return 0; }

HGDIOBJ RegisterGdiObject(std::shared_ptr<GdiObject> object) {
    auto& table = GdiObjectTable();
    std::lock_guard guard(table.lock);
    // Deleted numbers are not put back, so a stale handle finds nothing instead of a newer object.
    std::uintptr_t value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

DWORD GetGuiResources(HANDLE, DWORD flags) {
    if (flags != GR_GDIOBJECTS) return 0;
    auto& table = GdiObjectTable();
    std::lock_guard guard(table.lock);
    // Counts created objects only; stock objects are kept elsewhere.
    return static_cast<DWORD>(table.objects.size());
}

std::shared_ptr<GdiObject> LookupGdiObject(HGDIOBJ handle) {
    auto& table = GdiObjectTable();
    StockObjectFactory factory;
    int index = StockIndex(handle);
    {
        std::lock_guard guard(table.lock);
        if (index < 0) {
            auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
            return found == table.objects.end() ? nullptr : found->second;
        }
        if (table.stock[index]) return table.stock[index];
        // Copied under the lock so that it can be called after the lock is released.
        factory = table.factories[index];
    }
    // Made outside the lock: a factory may itself look objects up.
    auto made = factory ? factory() : MakeBuiltInStockObject(index);
    // A failure is not stored, so the next lookup tries again.
    if (!made) return nullptr;
    std::lock_guard guard(table.lock);
    // Two threads may both have made the object; the first one stored wins and both callers get
    // that one.
    if (!table.stock[index]) table.stock[index] = std::move(made);
    return table.stock[index];
}

bool UnregisterGdiObject(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> released;  // destroyed outside the lock
    auto& table = GdiObjectTable();
    // Declared after released, so it unlocks before the object is destroyed. A destructor that
    // came back to this table would otherwise deadlock on the mutex.
    std::lock_guard guard(table.lock);
    auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == table.objects.end()) return false;
    released = std::move(found->second);
    table.objects.erase(found);
    return true;
}

// Must come before the first lookup of that index to matter, since an object already made is kept.
void RegisterStockObjectFactory(int index, StockObjectFactory factory) {
    if (index < 0 || index >= kStockCount) return;
    auto& table = GdiObjectTable();
    std::lock_guard guard(table.lock);
    table.factories[index] = std::move(factory);
}

bool IsStockObject(HGDIOBJ handle) { return StockIndex(handle) >= 0; }

HGDIOBJ GetStockObject(int index) {
    // Number 9 has no stock object, and the default bitmap above STOCK_LAST is reached only
    // through StockHandle.
    if (index < 0 || index > STOCK_LAST || index == 9) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return StockHandle(index);
}

HGDIOBJ StockHandle(int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(kStockBase + static_cast<std::uintptr_t>(index) * 4);
    // The lookup makes the object if needed, so a handle is answered only when something stands
    // behind it.
    return LookupGdiObject(handle) ? handle : nullptr;
}

BOOL DeleteObject(HGDIOBJ handle) {
    if (IsStockObject(handle)) return TRUE;  // stock objects outlive every call
    auto object = LookupGdiObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->Permanent()) return TRUE;
    DWORD type = object->ObjectType();
    // Device contexts are refused here and keep their handle; DeleteDC is the call that frees
    // them.
    if (type == OBJ_DC || type == OBJ_MEMDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return UnregisterGdiObject(handle) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    auto object = LookupGdiObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A null buffer is accepted even with size 0, which lets callers ask how many bytes are
    // needed.
    if (size < 0 || (buffer && size == 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return object->Describe(size, buffer);
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto object = LookupGdiObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return object->ObjectType();
}

}  // namespace platform
