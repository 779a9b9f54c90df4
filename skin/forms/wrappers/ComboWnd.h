#pragma once
// The wrapper of a combo box's own window: the skin's frame round the
// combo's painting, the drop-down button from "COMBOBTN" with the arrow of
// "COMBOBOX" drawn pressed while the list shows and hot under the mouse,
// and, the first time the list asks for its colours, a list wrapper of its
// own, kept until the skin goes or the combo does.

#include "skin/forms/wrappers/EditWnd.h"

#include "ui/controls/ComboBox.h"

#include "platform/gdi/GdiTypes.h"

#include <memory>

class TxComboBoxWnd : public TxEditWnd {
public:
    TxComboBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                  TSkCommonData* skinData);
    ~TxComboBoxWnd() override;

    void WndProc(TMessage& message) override;
    // The drop-down button in window coordinates; no width without one.
    virtual TRect ButtonRect();

    // The button in its state, from a copy of the cache, into `dc` (ComboWndPaint.cpp).
    void PaintButton(platform::HDC dc);
    // Where the chosen item's text shows, beside the drop button.
    TRect TextRect();
    // The chosen item's text (or the window's) into the cache.
    void PaintText();
    // The cache of a simple combo: its edit line's height, framed.
    void PaintSimpleFrame();

    platform::HWND ListWnd = nullptr;
    std::unique_ptr<TxScrollWnd> ListWrapper;
    // Set while WM_CTLCOLORLISTBOX is answered.
    bool ListOpening = false;
    // Skin data with a cache bitmap, made with the wrapper for its list and
    // freed with it; the list's own wrapper makes the data it paints with.
    std::unique_ptr<TSkCommonData> ListSkinData;

protected:
    platform::DWORD WindowStyle() const;
    bool IsSimple() const;

private:
    void ListColors(TMessage& message);
    void FocusLeft(TMessage& message);
    void MouseEntered(TMessage& message);
    void MouseLeft(TMessage& message);
    void Paint(TMessage& message);
    void Print(TMessage& message);
    void PaintButtonInWindow();
    // InvalidateRect and UpdateWindow, for a window of the class library.
    void RepaintOwner();
    // The keyboard focus is on the owner combo's edit line.
    bool FocusOnOwnerEdit() const;
    void FreeListWrapper();
    // One brush of the list's colour, made again only when the colour changes.
    platform::HBRUSH ListBrush(std::uint32_t color);

    platform::HBRUSH listBrush_ = nullptr;
    std::uint32_t listBrushColor_ = 0;
};
