#pragma once
// Icons: the largest picture of an ICO file, kept as 32-bit pixels with
// their alpha (from the file's alpha channel or its AND mask) and drawn
// blended over what is there.

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Graphic.h"

#include "platform/window/WindowClasses.h"

class TIcon : public TGraphic {
    DECLARE_CLASS_INFO
public:
    TIcon();
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    bool Empty() const override { return image_.Empty(); }
    int Width() const override { return image_.Width(); }
    int Height() const override { return image_.Height(); }
    // Raise EInvalidGraphicOperation "Cannot change the size of an icon".
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Transparent() const override { return true; }

    // ICO with pictures of 1, 4, 8, 24 or 32 bits; anything else (a PNG
    // picture inside, damaged data) raises EInvalidGraphic "Значок повреждён или это не значок".
    void LoadFromStream(TStream& stream) override;
    // One 32-bit picture with its AND mask.
    void SaveToStream(TStream& stream) override;
    void Assign(const TPersistent* source) override;

    // The icon as a system icon (for WM_SETICON, DrawIconEx), made on first
    // asking and owned by this object; null for an empty icon. Any change of
    // the picture destroys it.
    platform::HICON Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Takes the system icon (this object destroys it) and its picture;
    // null empties the icon.
    void SetHandle(platform::HICON icon);

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    void FreeHandle();

    TBitmap image_;
    platform::HICON handle_ = nullptr;  // premultiplied alpha, rows from the top
};
