/*
 * Hands out cursor handles of two kinds and keeps the current one with its show count. A system
 * cursor's handle is its number, so nothing is stored for it, while a cursor built from planes is
 * a heap record in a map whose address is the handle. The map is guarded by its mutex; the current
 * handle and the count are atomics used without it. CursorPicture turns a record's planes into
 * pixels and touches no shared state.
 */
#include "platform/window/Cursors.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/LastError.h"

namespace platform {
namespace {

constexpr std::uint32_t ERROR_INVALID_CURSOR_HANDLE = 1402;
constexpr std::uint32_t ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

std::atomic<HCURSOR> current{nullptr};
std::atomic<int> showCount{0};
// Cursors of the program's own, by handle (the record's address).
std::mutex madeLock;
std::map<HCURSOR, std::unique_ptr<CursorPlanes>> made;

// 32647 lies inside the second range but has no IDC_ constant, so it is refused.
bool IsSystemId(std::uintptr_t id) {
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32651 && id != 32647);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance || !IS_INTRESOURCE(name) || !IsSystemId(id)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // A system cursor's handle is its number.
    return reinterpret_cast<HCURSOR>(id);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (width < 1 || height < 1 || !andPlane || !xorPlane) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rows are padded to 16 bits: a width of 17 gives (17 + 15) / 16 * 2 = 4 bytes a row. Both
    // planes must hold this many bytes times the height, as they are copied whole.
    const auto bytes = static_cast<std::size_t>((width + 15) / 16 * 2) * static_cast<std::size_t>(height);
    auto cursor = std::make_unique<CursorPlanes>();
    *cursor = {xHotSpot, yHotSpot, width, height,
               {static_cast<const std::uint8_t*>(andPlane), static_cast<const std::uint8_t*>(andPlane) + bytes},
               {static_cast<const std::uint8_t*>(xorPlane), static_cast<const std::uint8_t*>(xorPlane) + bytes}};
    // Taken before the move below, which leaves the pointer empty.
    auto handle = reinterpret_cast<HCURSOR>(cursor.get());
    std::lock_guard lock(madeLock);
    made.emplace(handle, std::move(cursor));
    return handle;
}

BOOL DestroyCursor(HCURSOR cursor) {
    std::lock_guard lock(madeLock);
    if (made.erase(cursor) == 0) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    // The record is gone, so the current cursor must not keep its address.
    if (current == cursor) current = nullptr;
    return TRUE;
}

bool GetCursorPlanes(HCURSOR cursor, CursorPlanes& planes) {
    std::lock_guard lock(madeLock);
    const auto found = made.find(cursor);
    if (found == made.end()) return false;
    planes = *found->second;
    return true;
}

std::vector<std::uint32_t> CursorPicture(const CursorPlanes& planes) {
    constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kSeeThrough = 0;
    const auto width = static_cast<std::size_t>(std::max(planes.width, 0));
    const auto height = static_cast<std::size_t>(std::max(planes.height, 0));
    const std::size_t stride = (width + 15) / 16 * 2;
    std::vector<std::uint32_t> pixels(width * height, kSeeThrough);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = y * stride + x / 8;
            // Planes shorter than their stated size leave the pixels past their end see-through.
            if (at >= planes.andPlane.size() || at >= planes.xorPlane.size()) continue;
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row with mask
            // 0x20.
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const bool keeps = planes.andPlane[at] & bit, flips = planes.xorPlane[at] & bit;
            pixels[y * width + x] = keeps ? (flips ? kBlack : kSeeThrough) : (flips ? kWhite : kBlack);
        }
    return pixels;
}

HCURSOR SetCursor(HCURSOR cursor) {
    return current.exchange(cursor);
}

HCURSOR GetCursor() {
    return current;
}

int ShowCursor(BOOL show) {
    return show ? ++showCount : --showCount;
}

WORD SystemCursorId(HCURSOR cursor) {
    auto id = reinterpret_cast<std::uintptr_t>(cursor);
    return IsSystemId(id) ? static_cast<WORD>(id) : 0;
}

}  // namespace platform
