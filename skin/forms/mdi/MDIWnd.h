#pragma once
// The wrapper of an MDI form's client window: the client's background and
// frame continue the form's skin (copied from the form's image, or the
// form colour), its bars are skinned, and the form's provider hears when
// the documents are arranged or the menu changes. What it leaves alone
// takes the road of every window the skin paints whole (its base).

#include "skin/forms/scrollbars/BaseWnd.h"

class TCustomForm;
class TSkCommonData;
class TSkinProvider;

// The skin's section of an MDI form's client area.
inline constexpr const char* kMdiAreaSection = "MDIAREA";

class TxMDIWnd : public TxBaseWnd {
public:
    using TxBaseWnd::TxBaseWnd;
    ~TxMDIWnd() override;

    void WndProc(TMessage& message) override;

    // The client's window rectangle in the form image's coordinates.
    TRect ClientRectInForm() const;
    void PaintBackground(platform::HDC dc, bool printing);
    void PaintFrame(platform::HDC dc);

    TCustomForm* ParentForm = nullptr;
    TSkCommonData* FormSkinData = nullptr;  // the provider's, not owned
    TSkinProvider* FormProvider = nullptr;  // not owned

private:
    // The form's skin data is skinned: the client is painted from it.
    bool MdiPaintingEnabled() const;
    bool ActiveChildMaximized() const;
    // The background comes from the form image, not the form colour.
    bool CopiesFormImage() const;
    // Skin commands answered in every state; false passes on.
    bool HandleMdiSkinCommand(TMessage& message);
    // Messages handled while the form's skin data is there; false passes on.
    bool HandleMdiMessage(TMessage& message);
    void AfterArrange(TMessage& message);
    void ScrollByThumb(TMessage& message);
    void PaintNonClient(TMessage& message);
    void PrintClient(TMessage& message);
    void FollowStyleBars();
};
