/*
 * Builds the shown MDI form that tests start from, with helpers to send it messages and read its
 * pixels back. SetUp leaves the form, its provider and its menu ready, and Document adds child
 * forms that join them; both end with Settle. The pixel helpers count from the window's top left
 * corner, frame included, while HitAt takes screen points such as ScreenCentre returns.
 */
#pragma once
// An MDI form with a main menu, skinned by its own provider and shown, and
// documents made in it the way the program makes them.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIIconsCover.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/mdi/MDIWnd.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/menus/Menus.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/sections/SectionLayers.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/Icons.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

#include <functional>

class MdiSkinTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 460, 340, "Рамка");
        form.SetFormStyle(TFormStyle::fsMDIForm);
        menu = std::make_unique<TMainMenu>(nullptr);
        auto* item = new TMenuItem(menu.get());
        item->SetCaption("Файл");
        menu->Items()->Add(item);
        form.SetMenu(menu.get());
        frame = &form;
        frameProvider = lastProvider;
        form.Show();
        Settle();
    }
    void TearDown() override {
        // Documents go before the frame they live in. The menu has no owner and the form holds a
        // bare pointer to it, so it is freed only after the base TearDown.
        documents.clear();
        FormSkinTest::TearDown();
        menu.reset();
    }
    // `prepare` sets the document up before it shows (its menu...).
    TForm& Document(const char* caption, int x, int y, const std::function<void(TForm&)>& prepare = nullptr) {
        documents.push_back(std::make_unique<TForm>(nullptr));
        TForm& doc = *documents.back();
        doc.SetFormStyle(TFormStyle::fsMDIChild);
        doc.SetCaption(caption);
        doc.SetBounds(x, y, 220, 160);
        // Made before `prepare` and Show, so the provider is already there when the document first
        // appears.
        new TSkinProvider(&doc);
        if (prepare) prepare(doc);
        doc.Show();
        Settle();
        return doc;
    }
    // Null when the client has no wrapper or one of another type. Ask again after the skin or the
    // client window changes, since the wrapper may have been replaced.
    TxMDIWnd* ClientWrapper() const { return dynamic_cast<TxMDIWnd*>(GetWndWrapper(frame->ClientHandle())); }
    // A pixel of a window, 0x00RRGGBB, at a point of its window rectangle.
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        // The mask drops the top byte, so an alpha value cannot spoil a comparison.
        return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
    }
    static std::uint32_t AsPixel(std::uint32_t colorRef) {
        // Swaps red and blue: the COLORREF 0x9B5713 becomes the pixel 0x13579B.
        return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
    }

    // The window's pixels inside a rectangle of window coordinates.
    static std::vector<std::uint32_t> Pixels(platform::HWND window, const TRect& r) {
        std::vector<std::uint32_t> out;
        // One shot serves the whole rectangle, so all its pixels are from the same moment. They
        // are listed row by row, without the right and bottom edges.
        const WindowShot shot(window);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.push_back(shot(x, y));
        return out;
    }
    platform::POINT ScreenCentre(const TRect& inForm) const {
        platform::RECT w{};
        platform::GetWindowRect(frame->Handle(), &w);
        return {w.left + (inForm.Left + inForm.Right) / 2, w.top + (inForm.Top + inForm.Bottom) / 2};
    }
    platform::LRESULT HitAt(platform::POINT p) const {
        return platform::SendMessage(frame->Handle(), platform::WM_NCHITTEST, 0, platform::MAKELPARAM(p.x, p.y));
    }
    static void Command(TForm& form, platform::WPARAM command) {
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, command, 0);
        Settle();
    }

    std::unique_ptr<TMainMenu> menu;
    TForm* frame = nullptr;
    TSkinProvider* frameProvider = nullptr;
    // Holds pointers, so the references Document returned stay valid as the list grows, until
    // their entry is removed.
    std::vector<std::unique_ptr<TForm>> documents;
};
