#pragma once
// A frame's own skinning: a component placed on the frame that takes over
// its window procedure, paints its background and border from a section
// ("GROUPBOX" unless another is named), answers the skin command for it as
// a skinned container does, hands skin changes on to its children, and
// skins its popup menus and scroll bars.

#include "skin/forms/adapter/AdapterMakers.h"

#include "ui/core/Component.h"
#include "ui/core/Types.h"
#include "ui/forms/Messages.h"

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <memory>

class TCustomFrame;
class TSkCommonData;
class TxScrollWnd;

class TSkFrameAdapter : public TComponent {
    DECLARE_CLASS_INFO
public:
    // The control kind its skin data gives.
    static constexpr int Kind = 226;

    // Raises Exception when `owner` is not a frame.
    explicit TSkFrameAdapter(TComponent* owner);
    ~TSkFrameAdapter() override;
    TSkFrameAdapter(const TSkFrameAdapter&) = delete;
    TSkFrameAdapter& operator=(const TSkFrameAdapter&) = delete;

    void Loaded() override;

    TSkCommonData* SkinData() const { return skinData_.get(); }
    TCustomFrame* Frame() const { return frame_; }
    // The wrapper of the frame's skinned bars; null while there is none.
    TxScrollWnd* ScrollWrapper() const { return scrollWrapper_.get(); }

    // What the control adapter gives a frame it skins: an adapter of the
    // section, refreshed at once when the frame already has its window.
    static TSkFrameAdapterMaker Maker();

private:
    void FrameWndProc(TMessage& message);
    // The skin data's indexes, and whether its look is one flat colour.
    void ResolveSkin();
    bool Designing() const;
    // The skin is there and active for the frame.
    bool Skinned() const;
    // Skin commands answered in every state; true when the message is done.
    bool HandleAnyStateCommand(TMessage& message);
    void NewSkin(TMessage& message);
    void RemoveSkin(TMessage& message);
    void Refresh(TMessage& message);
    void BeforeOrAfterScroll(bool before);
    void UnskinnedMessage(TMessage& message);
    void SkinnedCommand(TMessage& message);
    // False passes the message on.
    bool SkinnedMessage(TMessage& message);
    void MovedOrSized(TMessage& message);
    void EraseBackground(TMessage& message);
    void ParentNotify(TMessage& message);
    void MouseEnter(TMessage& message);
    void AnswerChildBackground(TMessage& message);
    std::uint32_t BackgroundColor() const;

    // Painting (FrameAdapterPainting.cpp).
    void PaintFrameWindow(platform::HDC dc);
    void PaintFrame(platform::HDC dc);
    void PaintPlainFrame(platform::HDC dc);
    void PaintSkinnedFrame(platform::HDC dc);
    bool PrepareCache();

    void HookPopupMenus();
    // A frame shown in the designer gives its host the skin's colour.
    void ColorDesignHost(bool skinned);
    void RedrawFrameAndChildren();

    std::unique_ptr<TSkCommonData> skinData_;
    TCustomFrame* frame_ = nullptr;
    std::function<void(TMessage&)> previous_;
    std::unique_ptr<TxScrollWnd> scrollWrapper_;
};
