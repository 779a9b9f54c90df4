/*
 * Each WndProc here notes the message in a TReceived first and only then answers it or passes it
 * to the base class, so a test also sees messages that were answered early. The form is its own
 * skinning state through a second base class: the overrides return what the public fields say or
 * record that they were called. A test sets the fields, runs a broadcast or an animation and reads
 * the records afterwards.
 */
#pragma once
// Forms and controls for the broadcast and animation tests: they record the
// skin commands and paints they get, and the skinned ones answer skin
// command 7 (and the form command 4 with its skinning state).

#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/Panels.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/WindowMessages.h"

#include <cstdint>
#include <string>
#include <vector>

// Commands are kept in the order of arrival, so a test can check their sequence as well as their
// number. Paints and position changes are merely counted.
struct TReceived {
    std::vector<std::uint16_t> commands;
    int paints = 0;
    int placements = 0;
    void Note(const TMessage& m) {
        if (m.Msg == SkinCommandMsg) commands.push_back(SkinCommandOf(m.WParam));
        if (m.Msg == platform::WM_PAINT) ++paints;
        if (m.Msg == platform::WM_WINDOWPOSCHANGED) ++placements;
    }
    int Count(std::uint16_t command) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (std::uint16_t c : commands) n += c == command;
        return n;
    }
};

class TRecordingPanel : public TPanel {
public:
    TRecordingPanel(TComponent* owner, bool skinned) : TPanel(owner), skinned_(skinned) {}
    TReceived got;

protected:
    void WndProc(TMessage& message) override {
        got.Note(message);
        // An unskinned panel lets the query go to TPanel like any other message. A skinned one
        // returns at once, so the base class cannot change the answer.
        if (skinned_ && message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScIsSkinned) {
            message.Result = 1;
            return;
        }
        TPanel::WndProc(message);
    }

private:
    bool skinned_;
};

class TRecordingGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TReceived got;

protected:
    void WndProc(TMessage& message) override {
        got.Note(message);
        TGraphicControl::WndProc(message);
    }
};

// A skinned form whose picture is one colour (0xAARRGGBB with alpha 255).
class TSkinnedTestForm : public TForm, public TSkFormSkinState {
public:
    // The default colour is opaque: alpha FF, red 20, green 40, blue A0.
    explicit TSkinnedTestForm(TComponent* owner, std::uint32_t pixel = 0xFF2040A0u)
        : TForm(owner), TSkFormSkinState(this), pixel_(pixel) {}
    TReceived got;
    // The events reported when animations ended, in order.
    std::vector<TxAnimEvent> after;
    int regionUpdates = 0;
    // When false, MakeFormBitmap returns null, which lets a test take the path where no picture
    // can be made.
    bool paintable = true;
    bool borderWindow = false;
    // Read each time a picture is made, so a test can change it between two pictures and tell them
    // apart.
    std::uint32_t pixel_;

    bool HasBorderWindow() const override { return borderWindow; }
    // The picture has the form's outer size and belongs to the caller. It is filled row by row,
    // each through its own row address.
    std::unique_ptr<TBitmap> MakeFormBitmap() override {
        if (!paintable) return nullptr;
        auto picture = NewBitmap32(Width(), Height());
        for (int y = 0; y < picture->Height(); ++y) FillDWords(PixelRow(*picture, y), picture->Width(), pixel_);
        return picture;
    }
    void UpdateRegion() override { ++regionUpdates; }
    // What the border window was asked for, in order.
    std::vector<std::string> borderSteps;
    int maximizedTitleHeight = 0;
    void ShowCoverOnBorderWindow(std::uint8_t alpha) override {
        // Looks at CoverSnapshot at the moment of the call, so the entry also tells whether a
        // picture existed by then. An alpha of 200 without one gives "cover 200 without a
        // picture".
        borderSteps.push_back("cover " + std::to_string(alpha) + (CoverSnapshot ? "" : " without a picture"));
    }
    void UpdateBorderRegion() override { borderSteps.push_back("region"); }
    void RepaintBorderWindow() override { borderSteps.push_back("repaint"); }
    int MaximizedTitleHeight() const override { return maximizedTitleHeight; }
    void AfterAnimation(TxAnimEvent event) override { after.push_back(event); }

protected:
    void WndProc(TMessage& message) override {
        got.Note(message);
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScIsSkinned) {
            message.Result = 1;
            return;
        }
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScGetProvider) {
            // The cast to TSkFormSkinState has to come first. That base lies at another address
            // than the TForm part, and the receiver sees only a number, which it can turn back
            // into the very pointer type that was stored.
            message.Result = reinterpret_cast<platform::LRESULT>(static_cast<TSkFormSkinState*>(this));
            return;
        }
        TForm::WndProc(message);
    }
};
