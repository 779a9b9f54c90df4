#pragma once
// A speed button has no window to wrap: the handler takes over its
// WindowProc, answers the skin commands and paints the button from its
// skin data into the DC its parent hands it with WM_PAINT.

#include "skin/forms/adapter/AdapterMakers.h"

#include "ui/core/Types.h"
#include "ui/forms/Messages.h"

#include <functional>
#include <memory>

class TComponent;
class TControl;
class TSkCommonData;
class TSkinManager;
class TSpeedButton;

class TxSpeedButtonHandler : public TSkGraphHandler {
public:
    // An empty section: the skin data's own. A null manager: the skin data's.
    TxSpeedButtonHandler(TControl* control, const std::string& sectionName, TSkinManager* manager,
                         TSkCommonData* skinData);
    ~TxSpeedButtonHandler() override;
    TxSpeedButtonHandler(const TxSpeedButtonHandler&) = delete;
    TxSpeedButtonHandler& operator=(const TxSpeedButtonHandler&) = delete;

    void WndProc(TMessage& message);
    platform::LRESULT CallOldProc(TMessage& message);

    // 2 held down or down, 1 hot, else 0.
    int ButtonState() const;
    TRect SpeedGlyphRect() const;
    TRect SpeedCaptionRect() const;

    bool Disconnected() const override { return Detached; }
    void ReleaseControl() override;

    TControl* ButtonControl = nullptr;
    std::function<void(TMessage&)> OldWindowProc;
    TSkinManager* SkinManager = nullptr;
    bool Detached = false;
    TSkCommonData* SkinData = nullptr;

private:
    // Lets the handler know when its button is freed before it.
    std::unique_ptr<TComponent> buttonWatch_;
    TSpeedButton* Speed() const;
    TPoint TextSize() const;
    TPoint GlyphSize() const;
    void PaintSpeedButton(TMessage& message);
    // False while the parent's background is not there yet.
    bool PrepareSpeedCache();
    void DrawSpeedCaption();
    void DrawSpeedGlyph();
    void GiveBackWindowProc();
};

TSkGraphHandlerMaker SpeedButtonHandlerMaker();
