#pragma once
// Wrappers of the static windows of system dialogs: text statics, statics
// with a sunken edge, icon and bitmap statics and link controls, each
// painted over the background its parent shows.

#include "skin/forms/wrappers/MainWnd.h"

#include <memory>

class TBitmap;

class TxStaticWnd : public TxMainWnd {
public:
    using TxMainWnd::TxMainWnd;
    void WndProc(TMessage& message) override;
    // Into the DC in wParam, else the window's DC.
    virtual void PaintStatic(TMessage& message);
    // The content into the cache; false leaves the screen as it is.
    virtual bool DrawContent();
    // How the caption is laid out: the window's styles and the application's reading order.
    unsigned CaptionFlags() const;

protected:
    // Fills the cache with the parent's background and the section.
    void PrepareCache();
    // A static that takes the focus or has its own edge stays the base's.
    bool LeftToBase() const;
    void RedrawNow();
};

class TxEdgeWnd : public TxStaticWnd {
public:
    using TxStaticWnd::TxStaticWnd;
    void WndProc(TMessage& message) override;
    void PaintStatic(TMessage& message) override;
};

class TxLinkWnd : public TxStaticWnd {
public:
    using TxStaticWnd::TxStaticWnd;
    void WndProc(TMessage& message) override;
    bool DrawContent() override;
};

class TxIconWnd : public TxStaticWnd {
public:
    TxIconWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    bool DrawContent() override;

    bool ShowsBitmap = true;
    // A copy of the static's picture; the picture itself stays the control's.
    std::unique_ptr<TBitmap> BitmapImage;
};

// The link text without its upper-case anchor tags.
std::string LinkTextWithoutTags(const std::string& caption);
