#pragma once
// What the dialog animations read and write of a skinned standard dialog:
// the dialog wrapper derives from this. The wrapper paints the dialog's
// whole window (frame, title and client background) into its cache.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TBitmap;
class TForm;
class TSkinManager;

class TSkDialogSkinState {
public:
    explicit TSkDialogSkinState(platform::HWND window);
    virtual ~TSkDialogSkinState();
    TSkDialogSkinState(const TSkDialogSkinState&) = delete;
    TSkDialogSkinState& operator=(const TSkDialogSkinState&) = delete;

    platform::HWND Window() const { return window_; }
    // The manager the dialog is skinned by; none: the default one.
    TSkinManager* Manager = nullptr;
    TSkinManager* UsedManager() const;

    bool InAnimation = false;
    // The dialog's look as the skin paints it, its window at
    // WindowOffsetInCache (with a shadow and wider frame round it, the
    // picture is larger); none before the wrapper painted it.
    std::unique_ptr<TBitmap> Cache;
    // A still picture of the dialog laid over it while it closes; the hide
    // animation takes it over.
    std::unique_ptr<TForm> SnapshotCover;

    // Where the window's top-left corner lies in Cache.
    virtual TPoint WindowOffsetInCache() const { return {0, 0}; }
    // The client area in Cache's coordinates.
    TRect ClientBounds() const;
    // The screen rectangle Cache covers.
    TRect CacheBounds() const;
    // The window's rectangle in Cache; around it the picture keeps its own alpha.
    TRect WindowInCache() const;

    virtual void LeaveAnimation() { InAnimation = false; }

    // With a border window round the dialog, its layered form (made when
    // missing, showing all of its picture) is the show animation's cover, so
    // that the picture stays until the dialog has painted; none without one.
    virtual TForm* BorderCover() { return nullptr; }
    // The show on the border window is over: it shows the dialog's frame again.
    virtual void BorderCoverShown() {}
    // The border window's layered form, given up to the hide animation; none without one.
    virtual std::unique_ptr<TForm> TakeBorderCover();

private:
    platform::HWND window_;
};
