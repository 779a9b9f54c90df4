// The skinned group box on a skinned form: where its caption goes, its
// frame and caption background against pictures made from the skin's
// sections, its client area, and painting that waits for its parent.

#include "SkinnedControlFixture.h"

#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/groups/SkGroupBox.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/data/SkinLookups.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <string>

namespace {

// A container that answers every background request with "not ready" until told otherwise.
class TSlowParent : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    bool Ready = false;
    void WndProc(TMessage& m) override {
        if (m.Msg == SkinCommandMsg) {
            switch (SkinCommandOf(m.WParam)) {
                case ScGetParentBackground: {
                    auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
                    info.Kind = Ready ? bgColor : bgNotReady;
                    info.Color = kFill;
                    return;
                }
                case ScIsSkinned: m.Result = 1; return;
                // Only the background is missing: nothing else tells the box to wait.
                case ScIsPaintDeferred: m.Result = 0; return;
                default: break;
            }
        }
        TCustomControl::WndProc(m);
    }
    static constexpr std::uint32_t kFill = 0x00336699;
};

}  // namespace

class SkGroupBoxTest : public SkinnedControlTest {
protected:
    // What the form shows behind the box, as the box asks for it.
    TSkParentCache FormBackground() {
        TSkParentBgInfo info;
        EXPECT_TRUE(QueryControlBackground(info, form.get(), false));
        return ParentCacheFromBgInfo(info);
    }
    // That background over the box's rectangle, a picture or a colour.
    static void PutBehind(TBitmap& bitmap, const TSkParentCache& behind, TPoint at) {
        const TRect whole(0, 0, bitmap.Width(), bitmap.Height());
        if (behind.Ready) CopyParentBackground(bitmap, whole, behind, at);
        else FillColor(bitmap, whole, behind.Color);
    }
    static std::uint32_t At(const TBitmap& b, int x, int y) {
        return static_cast<const std::uint32_t*>(const_cast<TBitmap&>(b).ScanLine(y))[x] & 0xFFFFFFu;
    }
};

TEST_F(SkGroupBoxTest, CaptionAreaFollowsLayoutWidthMarginsAndOffset) {
    auto* box = Add<TSkGroupBox>(10, 10, 200, 100);
    ShowForm();
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->SetFont(box->Font());
    const int h = std::max(4, measure.Canvas()->TextHeight("W")) + 2;
    ASSERT_EQ(box->CaptionHeight(), h);

    struct Case {
        const char* caption;
        int width;
        TSkGroupCaptionLayout layout;
        int captionWidth, yOffset;
        // -1: from the caption's text width tw and margins 2 + 2.
        int left, right, top, bottom;
    };
    const std::string text = "Датчики";
    const int tw = measure.Canvas()->TextWidth(text);
    const std::string longText(60, 'W');
    const Case cases[] = {
        {"Датчики", 200, TSkGroupCaptionLayout::clTopLeft, 0, 0, 6, 6 + tw + 8, 0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopCenter, 0, 0, (200 - tw - 4 - 6) / 2, (200 - tw - 4 - 6) / 2 + tw + 8,
         0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopRight, 0, 0, 200 - tw - 8 - 6, 200 - 6, 0, h},
        {longText.c_str(), 60, TSkGroupCaptionLayout::clTopCenter, 0, 0, 0, 60, 0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopLeft, 50, 0, 8, 60, 0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopCenter, 50, 0, 72, 124, 0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopRight, 50, 0, 142, 194, 0, h},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopLeft, 0, -4, 6, 6 + tw + 8, -4, h - 4},
        {"Датчики", 200, TSkGroupCaptionLayout::clTopLeft, 0, 3, 6, 6 + tw + 8, 0, h + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " width " + std::to_string(c.width) + " layout " +
                     std::to_string(int(c.layout)) + " fixed " + std::to_string(c.captionWidth) + " offset " +
                     std::to_string(c.yOffset));
        box->SetWidth(c.width);
        box->SetCaption(c.caption);
        box->SetCaptionLayout(c.layout);
        box->SetCaptionWidth(c.captionWidth);
        box->SetCaptionYOffset(c.yOffset);
        const TRect r = box->CaptionArea();
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Right, c.right);
        EXPECT_EQ(r.Top, c.top);
        EXPECT_EQ(r.Bottom, c.bottom);
    }
}

TEST_F(SkGroupBoxTest, AnEmptyCaptionWithoutMarginsStillGetsAnAreaTwoPixelsWide) {
    auto* box = Add<TSkGroupBox>(10, 10, 200, 100);
    box->CaptionMargin()->SetLeft(0);
    box->CaptionMargin()->SetRight(0);
    ShowForm();
    const TRect r = box->CaptionArea();
    EXPECT_EQ(r.Left, 5);
    EXPECT_EQ(r.Right, 7);
}

TEST_F(SkGroupBoxTest, FrameRunsThroughTheCaptionAndTheCaptionHidesItOverTheFormsPicture) {
    auto* box = Add<TSkGroupBox>(30, 40, 220, 120);
    box->SetCaption("Питание");
    ShowForm();
    const int w = box->Width(), h = box->Height();
    const TRect caption = box->CaptionArea();
    const int frameTop = caption.Height() / 2;
    const TSkMargin& m = *box->CaptionMargin();
    const TRect text(caption.Left + m.Left(), caption.Top + m.Top(), caption.Right - m.Right(),
                     caption.Bottom - m.Bottom());

    // The expected picture: the form's background, the GROUPBOX section from
    // the caption's middle down, the CHECKBOX section over the caption.
    const TSkParentCache behind = FormBackground();
    TBitmap expected(w, h, TPixelFormat::pf32bit);
    const TPoint at{box->Left(), box->Top()};
    PutBehind(expected, behind, at);
    TBitmap formOnly(w, h, TPixelFormat::pf32bit);
    PutBehind(formOnly, behind, at);
    PaintControlSkin(*box->SkinData(), behind, 0, true, expected, at, TRect(0, frameTop, w, h));
    const int checkIndex = manager.Skin().FindSectionIndex("CHECKBOX");
    ASSERT_GE(checkIndex, 0);
    PaintSection(checkIndex, "CHECKBOX", behind, -1, -1, &manager, expected, at, caption, 0, true);

    const Shot shot(box->Handle());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (text.Contains({x, y})) continue;
            if (shot(x, y) != At(expected, x, y) && differing++ < 4)
                ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << shot(x, y) << " expected "
                              << At(expected, x, y);
        }
    EXPECT_EQ(differing, 0);

    // What the picture means: the frame's top edge shows right of the
    // caption and not under it, where the form shows through.
    auto form = [&](int x, int y) { return At(formOnly, x, y); };
    bool frameRight = false, frameUnder = false;
    for (int y = frameTop; y < frameTop + 3; ++y) {
        frameRight = frameRight || shot(w - 20, y) != form(w - 20, y);
        frameUnder = frameUnder || shot(caption.Left + 1, y) != form(caption.Left + 1, y);
    }
    EXPECT_TRUE(frameRight);
    EXPECT_FALSE(frameUnder);
    EXPECT_EQ(shot(w - 20, frameTop - 1), form(w - 20, frameTop - 1));

    // The caption itself is drawn inside its margins.
    bool ink = false;
    for (int y = text.Top; y < text.Bottom && !ink; ++y)
        for (int x = text.Left; x < text.Right && !ink; ++x) ink = shot(x, y) != form(x, y);
    EXPECT_TRUE(ink);
}

TEST_F(SkGroupBoxTest, ANegativeOffsetStartsTheFrameAtTheTopAndRaisesTheClientArea) {
    auto* box = Add<TSkGroupBox>(30, 40, 220, 120);
    box->SetCaption("Питание");
    auto* child = new TSkCheckBox(form.get());
    child->SetParent(box);
    child->SetAlign(TAlign::alTop);
    ShowForm();
    const int plainTop = box->ClientRect().Top;
    EXPECT_EQ(child->Top(), plainTop);

    box->SetCaptionYOffset(-4);
    box->AlignControls();
    Settle();
    EXPECT_EQ(box->ClientRect().Top, plainTop - 4);
    EXPECT_EQ(child->Top(), plainTop - 4);
    EXPECT_EQ(box->CaptionArea().Top, -4);

    // The frame's corner now sits in the top row, right of the caption.
    TBitmap formOnly(box->Width(), box->Height(), TPixelFormat::pf32bit);
    PutBehind(formOnly, FormBackground(), {box->Left(), box->Top()});
    const Shot shot(box->Handle());
    bool frameOnTop = false;
    for (int y = 0; y < 3; ++y) frameOnTop = frameOnTop || shot(box->Width() - 20, y) != At(formOnly, box->Width() - 20, y);
    EXPECT_TRUE(frameOnTop);
}

// A parent that cannot give its background yet puts the box's painting off;
// the parent's "updated" notice then paints it.
TEST_F(SkGroupBoxTest, PaintingWaitsForAParentThatIsNotReadyAndFollowsItsNotice) {
    auto* parent = new TSlowParent(form.get());
    parent->SetParent(form.get());
    parent->SetBounds(10, 10, 260, 160);
    parent->SetColor(static_cast<TColor>(TSlowParent::kFill));
    auto* box = new TSkGroupBox(form.get());
    box->SetParent(parent);
    box->SetBounds(10, 10, 200, 100);
    box->SetCaption("Связь");
    ShowForm();
    EXPECT_TRUE(box->SkinData()->DeferPaint);

    parent->Ready = true;
    NotifyChildrenParentUpdated(parent);
    Settle();
    EXPECT_FALSE(box->SkinData()->DeferPaint);
    // The strip above the frame now shows the parent's colour.
    TBitmap fill(1, 1, TPixelFormat::pf32bit);
    FillColor(fill, TRect(0, 0, 1, 1), TSlowParent::kFill);
    const Shot shot(box->Handle());
    EXPECT_EQ(shot(box->Width() - 5, 0), At(fill, 0, 0));
}

TEST_F(SkGroupBoxTest, SkinCommandsReachTheChildren) {
    auto* box = Add<TSkGroupBox>(30, 40, 220, 120);
    auto* child = new TSkCheckBox(form.get());
    child->SetParent(box);
    child->SetBounds(10, 30, 120, 24);
    ShowForm();
    ASSERT_TRUE(child->SkinData()->HasSkin());
    child->SkinData()->BgDirty = false;
    platform::SendMessage(box->Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                          reinterpret_cast<platform::LPARAM>(&manager));
    EXPECT_TRUE(child->SkinData()->BgDirty);
}

TEST_F(SkGroupBoxTest, ACaptionOnItsOwnSectionShowsThatSectionAndGivesChildrenTheBoxsPicture) {
    auto* plain = Add<TSkGroupBox>(10, 10, 200, 90);
    plain->SetCaption("Питание");
    auto* own = Add<TSkGroupBox>(10, 105, 200, 90);
    own->SetCaption("Питание");
    own->SetCaptionSkin("BUTTON");
    auto* unknown = Add<TSkGroupBox>(220, 10, 120, 90);
    unknown->SetCaption("Питание");
    unknown->SetCaptionSkin("NOSUCHSECTION");
    ShowForm();

    TSkParentBgInfo info;
    ASSERT_TRUE(QueryControlBackground(info, own, false));
    EXPECT_EQ(info.Kind, bgBitmap);
    EXPECT_EQ(info.Bitmap, own->SkinData()->CacheBitmap.get());

    // The caption's corner: the button section differs from the plain caption's background.
    const TRect r = own->CaptionArea();
    ASSERT_EQ(r, plain->CaptionArea());
    const Shot a(plain->Handle()), b(own->Handle());
    bool differs = false;
    for (int x = r.Left; x < r.Left + 3 && !differs; ++x)
        for (int y = r.Top; y < r.Bottom && !differs; ++y) differs = a(x, y) != b(x, y);
    EXPECT_TRUE(differs);
    // Right of the caption both boxes look alike.
    for (int y = 0; y < 90; y += 7) EXPECT_EQ(a(190, y), b(190, y)) << y;
    // A section the skin lacks still leaves the frame painted.
    const Shot c(unknown->Handle());
    const int frameTop = unknown->CaptionArea().Height() / 2;
    EXPECT_EQ(c(110, frameTop + 40), a(190, frameTop + 40));
}

// Under a locale that reads right to left, a box read right to left puts a
// left caption at the right and a right one at the left, and reads its
// caption right to left; the box with no caption tells the caption's ink.
TEST_F(SkGroupBoxTest, RightToLeftSwapsTheCaptionsSidesAndReadsItRightToLeft) {
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    constexpr int kWidth = 200;
    auto* box = Add<TSkGroupBox>(10, 10, kWidth, 80);
    auto* twin = Add<TSkGroupBox>(10, 100, kWidth, 80);
    ShowForm();
    box->SetCaption("Датчики");
    const struct {
        bool middleEast;
        TBiDiMode mode;
        TSkGroupCaptionLayout layout;
        bool atRight;
        bool reading;
    } cases[] = {
        {false, TBiDiMode::bdRightToLeft, TSkGroupCaptionLayout::clTopLeft, false, false},
        {true, TBiDiMode::bdLeftToRight, TSkGroupCaptionLayout::clTopLeft, false, false},
        {true, TBiDiMode::bdRightToLeft, TSkGroupCaptionLayout::clTopLeft, true, true},
        {true, TBiDiMode::bdRightToLeft, TSkGroupCaptionLayout::clTopRight, false, true},
        {true, TBiDiMode::bdRightToLeftReadingOnly, TSkGroupCaptionLayout::clTopLeft, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.middleEast ? "right-to-left locale" : "left-to-right locale") + " mode " +
                     std::to_string(int(c.mode)) + " layout " + std::to_string(int(c.layout)));
        SysLocale.MiddleEast = c.middleEast;
        for (TSkGroupBox* b : {box, twin}) {
            b->SetBiDiMode(c.mode);
            b->SetCaptionLayout(c.layout);
            b->SkinData()->BgDirty = true;
            b->Repaint();
        }
        Settle();
        const TRect area = box->CaptionArea();
        EXPECT_EQ(area.Left < kWidth / 2, !c.atRight) << area.Left;
        EXPECT_EQ((box->CaptionFormat() & platform::DT_RTLREADING) != 0, c.reading);
        const Shot shown(box->Handle()), empty(twin->Handle());
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < area.Bottom; ++y)
                if (shown(x, y) != empty(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0) << "no caption drawn";
        if (c.atRight) {
            EXPECT_GT(first, kWidth / 2);
        } else {
            EXPECT_LT(last, kWidth / 2);
        }
    }
}
