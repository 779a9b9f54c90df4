/*
 * Makes icons from bitmaps, from raw pixels or from other icons, and turns them back into bitmaps
 * or pixels. Each creating function fills an IconObject with a picture (colours and a mask) and
 * registers it; the handle it gets is what the other functions resolve through LookupIcon. An icon
 * can also hold a family, the same art in several sizes, from which CopyImage and LoadIcon take
 * the nearest. The program's icon is one such family behind its own lock: SetProgramIcon replaces
 * it, and LoadIcon creates a shared handle for it once and then reuses that.
 */
#include "platform/window/Icons.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/system/LastError.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/detail/IconObject.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace platform {
namespace {

constexpr std::uint32_t kIconsColorBits = 0x00FFFFFF;
constexpr std::uint32_t kMaskSet = 0x00FFFFFF;
constexpr int kMonochromeHalves = 2;

std::shared_ptr<BitmapSurface> SurfaceOf(HBITMAP bitmap) {
    auto object = LookupGdiObjectAs<BitmapObject>(bitmap);
    return object ? object->Surface() : nullptr;
}

// The mask's rows from `top` on; a set bit (a light pixel) keeps what is behind.
void ReadMask(const BitmapSurface& mask, LONG top, IconPicture& picture) {
    // The caller must have sized picture.mask and made sure that the bitmap has top + height rows.
    // For a 32 by 64 mask and a picture 32 high, top 0 reads rows 0 to 31 and top 32 reads rows 32
    // to 63.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + x] =
                (mask.Get(x, top + y) & kIconsColorBits) != 0;
}

BOOL FailInvalidIcon() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Returning nullptr_t lets one helper serve functions that answer HICON and those that answer
// HANDLE.
std::nullptr_t Invalid() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HBITMAP MakeBitmap(int width, int height, int bitCount, const std::vector<std::uint32_t>& pixels) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitCount), nullptr);
    auto surface = SurfaceOf(bitmap);
    if (!surface) return bitmap;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface->Set(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
    return bitmap;
}

// The plain window picture IDI_APPLICATION shows before the program sets its
// own: a white window with a blue title bar and a dark edge.
IconImage GenericApplicationImage(int size) {
    constexpr std::uint32_t kEdge = 0xFF303030, kTitle = 0xFF2050A0, kBody = 0xFFFFFFFF;
    IconImage image{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    // At size 32 the inset is 4 and title is 9: rows 4 and 27 are edge, 5 to 8 title bar, 9 to 26
    // body, and the rows outside stay fully transparent. The minimum of 2 keeps at least one title
    // row below the top edge in small sizes.
    const int inset = size / 8, title = inset + std::max(2, size / 6);
    for (int y = inset; y < size - inset; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x == 0 || x == size - 1 || y == inset || y == size - inset - 1;
            image.pixels[static_cast<std::size_t>(y) * size + x] = edge ? kEdge : y < title ? kTitle : kBody;
        }
    return image;
}

// The lock guards both fields. The loaded handle belongs to the present family, so replacing the
// family must also clear it.
struct ProgramIcon {
    std::mutex lock;
    std::shared_ptr<const std::vector<IconPicture>> family;
    HICON loaded = nullptr;  // the shared IDI_APPLICATION handle of this family
};

ProgramIcon& Program() {
    static ProgramIcon program;
    return program;
}

// An image of some size whose pixels fill it.
bool Fills(const IconImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// Images whose pixel count does not match their size are dropped, so the result can be empty but
// is not null.
std::shared_ptr<const std::vector<IconPicture>> FamilyOf(const std::vector<IconImage>& images) {
    auto family = std::make_shared<std::vector<IconPicture>>();
    for (const IconImage& image : images)
        if (Fills(image)) family->push_back(IconPicture::FromImage(image));
    return family;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return Invalid();
    auto mask = SurfaceOf(info->hbmMask);
    if (!mask) return Invalid();
    auto icon = std::make_shared<IconObject>();
    icon->isIcon = info->fIcon != FALSE;
    icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    IconPicture& picture = icon->picture;
    auto color = SurfaceOf(info->hbmColor);
    // No colour handle means a two-colour icon, while a handle that does not lead to a bitmap is
    // an error.
    if (info->hbmColor && !color) return Invalid();
    picture.width = color ? color->Width() : mask->Width();
    // Without a colour bitmap the mask holds two halves, so a 32 by 64 mask makes a 32 by 32 icon.
    picture.height = color ? color->Height() : mask->Height() / kMonochromeHalves;
    // The mask must cover the whole picture, in both halves when there is no colour bitmap,
    // because ReadMask reads without checking bounds. A larger mask is accepted and its extra
    // pixels are ignored.
    if (picture.height <= 0 || mask->Width() < picture.width ||
        mask->Height() < picture.height * (color ? 1 : kMonochromeHalves))
        return Invalid();
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.colors.resize(count);
    picture.mask.resize(count);
    ReadMask(*mask, 0, picture);
    if (color) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t p = color->Get(x, y);
                picture.colors[static_cast<std::size_t>(y) * picture.width + x] = p;
                // One pixel with a nonzero top byte is enough to mark the picture as having alpha.
                // Other bit depths do not count.
                picture.hasAlpha = picture.hasAlpha || (color->BitCount() == 32 && (p >> 24) != 0);
            }
    } else {
        // The XOR half below the AND half, as colours black and white.
        IconPicture xorHalf = picture;
        ReadMask(*mask, picture.height, xorHalf);
        for (std::size_t i = 0; i < count; ++i) picture.colors[i] = xorHalf.mask[i] ? kIconsColorBits : 0;
    }
    return RegisterIcon(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    auto icon = LookupIcon(handle);
    if (!icon || !info) return FailInvalidIcon();
    const IconPicture& picture = icon->picture;
    info->fIcon = icon->isIcon ? TRUE : FALSE;
    // An icon reports its centre, such as (16, 16) for 32 by 32, whatever hotspot was stored; a
    // cursor reports the stored one.
    info->xHotspot = static_cast<DWORD>(icon->isIcon ? picture.width / 2 : icon->hotspot.x);
    info->yHotspot = static_cast<DWORD>(icon->isIcon ? picture.height / 2 : icon->hotspot.y);
    std::vector<std::uint32_t> mask(picture.mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = picture.mask[i] ? kMaskSet : 0;
    info->hbmMask = MakeBitmap(picture.width, picture.height, 1, mask);
    info->hbmColor = MakeBitmap(picture.width, picture.height, 32, picture.colors);
    return info->hbmMask && info->hbmColor;
}

BOOL DestroyIcon(HICON handle) {
    auto icon = LookupIcon(handle);
    if (!icon) return FailInvalidIcon();
    // LoadIcon keeps its shared handle and gives it out again, so unregistering it here would
    // leave later callers with a dead one.
    if (!icon->shared) UnregisterIcon(handle);
    return TRUE;
}

HICON CopyIcon(HICON handle) {
    auto icon = LookupIcon(handle);
    if (!icon) return Invalid();
    auto copy = std::make_shared<IconObject>(*icon);
    // The flag is copied with the rest of the object; left set, it would stop DestroyIcon from
    // freeing the copy.
    copy->shared = false;
    return RegisterIcon(std::move(copy));
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    auto handle = static_cast<HICON>(image);
    auto icon = LookupIcon(handle);
    if (!icon || (type != IMAGE_ICON && type != IMAGE_CURSOR) || cx < 0 || cy < 0) return Invalid();
    const bool defaultSize = flags & LR_DEFAULTSIZE;
    // Each dimension is settled separately: a given size wins, then the system size if asked for,
    // then the icon's own. A 32 by 32 icon copied with cx 48, cy 0 and no default flag becomes 48
    // by 32.
    const int width = cx ? cx : defaultSize ? GetSystemMetrics(SM_CXICON) : icon->picture.width;
    const int height = cy ? cy : defaultSize ? GetSystemMetrics(SM_CYICON) : icon->picture.height;
    auto copy = std::make_shared<IconObject>(*icon);
    copy->shared = false;
    const bool fromArt = (flags & LR_COPYFROMRESOURCE) && icon->family && !icon->family->empty();
    // This refers into the icon's own data, which the shared pointer held above keeps alive until
    // the scaling is done.
    const IconPicture& source = fromArt ? NearestPicture(*icon->family, width, height) : icon->picture;
    copy->picture = source.Scaled(width, height);
    // A copy of one scaled picture no longer stands for the art.
    if (!fromArt) copy->family.reset();
    HICON result = RegisterIcon(std::move(copy));
    // Done last, after the copy has its own data and handle. A shared original survives this.
    if (flags & LR_COPYDELETEORG) DestroyIcon(handle);
    return result;
}

HICON LoadIcon(HINSTANCE, const char* name) {
    // The name is an integer resource carried in a pointer, so it is compared by value and must
    // not be read as text.
    if (name != IDI_APPLICATION) return Invalid();
    ProgramIcon& program = Program();
    std::lock_guard lock(program.lock);
    if (program.loaded) return program.loaded;
    // The plain picture is made only if no art has been set by the first load.
    if (!program.family) {
        const int large = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
        program.family = FamilyOf({GenericApplicationImage(small), GenericApplicationImage(large)});
    }
    auto icon = std::make_shared<IconObject>();
    // The family stays with the icon, so that a later CopyImage can choose another size from the
    // art instead of rescaling this one.
    icon->family = program.family;
    icon->picture = NearestPicture(*program.family, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON))
                        .Scaled(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    icon->shared = true;
    // The handle is stored while the lock is held, so threads that load at the same moment get the
    // same one.
    return program.loaded = RegisterIcon(std::move(icon));
}

void SetProgramIcon(const std::vector<IconImage>& images) {
    auto family = FamilyOf(images);
    // With no usable image the present art and its handle stay in place.
    if (family->empty()) return;
    ProgramIcon& program = Program();
    std::lock_guard lock(program.lock);
    program.family = std::move(family);
    // Handles given out before stay valid with the old art; the next load
    // hands out the new one.
    program.loaded = nullptr;
}

HICON CreateIconFromImage(const IconImage& image) {
    if (!Fills(image)) return Invalid();
    auto icon = std::make_shared<IconObject>();
    icon->picture = IconPicture::FromImage(image);
    return RegisterIcon(std::move(icon));
}

IconImage IconImageOf(HICON handle) {
    auto icon = LookupIcon(handle);
    return icon ? icon->picture.ToImage() : IconImage{};
}

std::vector<IconImage> IconImages(HICON handle) {
    auto icon = LookupIcon(handle);
    std::vector<IconImage> images;
    if (!icon) return images;
    // An icon with a family answers the family's pictures alone; its own picture, which may be a
    // scaled one, is not added.
    if (icon->family && !icon->family->empty()) {
        for (const IconPicture& picture : *icon->family) images.push_back(picture.ToImage());
    } else {
        images.push_back(icon->picture.ToImage());
    }
    return images;
}

bool IsIcon(HICON handle) { return LookupIcon(handle) != nullptr; }

}  // namespace platform
