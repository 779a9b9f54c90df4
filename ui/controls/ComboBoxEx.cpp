/*
 * Puts a standard combo box inside a wrapper control and draws an image beside its items. The
 * wrapper keeps the full item records while the inner combo's model holds only their captions, so
 * every edit here changes both lists at the same index. Text, focus, font, colour and enabled
 * state go down to the inner combo. Its events, WM_COMMAND notices and WM_DRAWITEM requests come
 * back up and are answered or sent on in the wrapper's name. A change of image list resizes the
 * rows and shifts the edit line right.
 */
#include "ui/controls/ComboBoxEx.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

// Built once on the first call; asking for the parent's class info inside the initialiser makes
// the parent's ready first.
const TClassInfo& TCustomComboBoxEx::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomComboBoxEx>("TCustomComboBoxEx", TCustomControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TComboBoxEx::StaticClass() {
    static const TClassInfo info = TPublished<TComboBoxEx>("TComboBoxEx", TCustomComboBoxEx::StaticClass()).Build();
    return info;
}

namespace {

constexpr int kComboExImageGap = 4;

TComboBoxStyle ComboExInnerStyleOf(TComboBoxExStyle style) {
    switch (style) {
        case TComboBoxExStyle::csExSimple: return TComboBoxStyle::csSimple;
        case TComboBoxExStyle::csExDropDownList: return TComboBoxStyle::csDropDownList;
        case TComboBoxExStyle::csExDropDown: break;
    }
    return TComboBoxStyle::csDropDown;
}

}  // namespace

// The inner combo box

TComboBoxExCombo::TComboBoxExCombo(TCustomComboBoxEx& owner) : TCustomComboBox(nullptr), owner_(owner) {
    // The extended box is the tab stop and hands its focus on.
    SetTabStop(false);
}

void TComboBoxExCombo::WndProc(TMessage& m) {
    // Only while the box holds it: not while it is being made or freed.
    if (owner_.combo_.get() == this)
        owner_.ComboWndProc(m);
    else
        InheritedWndProc(m);
}

// The wrapper edits the model through Items(), which bypasses the string list and its change
// callback, so the same refresh is done here by hand.
void TComboBoxExCombo::ItemsChanged() {
    ListChanged();
    Invalidate();
}

// Runs the placing code in Resize although the control's size is unchanged, because EditRect also
// depends on the image width. Without a window there is nothing to move; CreateWnd places the edit
// line later.
void TComboBoxExCombo::EditLineMoved() {
    if (HandleAllocated()) Resize();
}

// Only the window style gains the owner-draw bit. Style() stays as set, so IsEditable still tells
// an editable combo from a pick-only one.
void TComboBoxExCombo::CreateParams(TCreateParams& p) {
    TCustomComboBox::CreateParams(p);
    // Every item goes to the extended box, which draws its image.
    p.Style |= platform::CBS_OWNERDRAWFIXED;
}

bool TComboBoxExCombo::EditLinePaints() const { return owner_.EditLinePaints(); }

void TComboBoxExCombo::PaintEditLine(platform::HDC dc, TPoint at) { owner_.PaintEditLine(dc, at); }

TRect TComboBoxExCombo::EditRect() const { return owner_.EditLineRect(TCustomComboBox::EditRect()); }

void TComboBoxExCombo::Paint() {
    TCustomComboBox::Paint();
    // An editable combo's edit line shows the text; the image left of it is the chosen item's.
    if (!IsEditable() || !owner_.Images()) return;
    const TRect line = EditRect();
    const TRect standard = TCustomComboBox::EditRect();
    // The strip runs from the standard left edge to the shifted edit line: 22 pixels for images 16
    // wide. The request goes out as WM_DRAWITEM and returns to the wrapper's Dispatch; the index
    // is -1 when the text names no item.
    PaintItem(*Canvas(), ItemIndex(), {standard.Left, standard.Top, line.Left, line.Bottom},
              TOwnerDrawState{TOwnerDrawStateItem::odComboBoxEdit});
}

// The extended combo box

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* owner) : TCustomControl(owner) {
    // Made in the body: its constructor already sends it messages, whose
    // handler asks whether `combo_` holds it, so `combo_` must be set (empty) first.
    combo_ = std::make_unique<TComboBoxExCombo>(*this);
    // Resize uses combo_ without a check, so bounds are set only once the inner combo exists.
    SetBounds(Left(), Top(), 145, 22);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    combo_->SetStyle(ComboExInnerStyleOf(style_));
    // The relayed events carry the wrapper as sender, so handlers never see the inner combo.
    combo_->OnChange = [this](TObject*) { FireEvent(OnChange, this); };
    combo_->OnSelect = [this](TObject*) { FireEvent(OnSelect, this); };
    combo_->OnDropDown = [this](TObject*) { FireEvent(OnDropDown, this); };
    combo_->OnCloseUp = [this](TObject*) { FireEvent(OnCloseUp, this); };
    images_.OnChange = [this](TObject*) {
        UpdateItemHeight();
        combo_->ItemsChanged();
    };
    combo_->SetBounds(0, 0, Width(), Height());
    combo_->SetParent(this);
}

// reset() empties the pointer before it deletes the object, so messages sent during the teardown
// find combo_ null and take the plain paths in Dispatch and WndProc.
TCustomComboBoxEx::~TCustomComboBoxEx() {
    // The inner combo leaves while this window is still whole.
    combo_.reset();
}

void TCustomComboBoxEx::SetStyle(TComboBoxExStyle style) {
    if (style == style_) return;
    style_ = style;
    combo_->SetStyle(ComboExInnerStyleOf(style));
    combo_->SetBounds(0, 0, Width(), Height());
}

// An index out of range gives a shared empty record. The reference otherwise points into items_,
// so don't hold it across an insert or delete.
const TComboExItem& TCustomComboBoxEx::ItemEx(int index) const {
    static const TComboExItem none;
    return index >= 0 && index < ItemCount() ? items_[static_cast<std::size_t>(index)] : none;
}

int TCustomComboBoxEx::AddItemEx(const TComboExItem& item) {
    InsertItemEx(ItemCount(), item);
    return ItemCount() - 1;
}

// The index is clamped: with three items, -1 inserts at 0 and 99 appends at 3.
void TCustomComboBoxEx::InsertItemEx(int index, const TComboExItem& item) {
    index = std::clamp(index, 0, ItemCount());
    items_.insert(items_.begin() + index, item);
    combo_->Items().Insert(index, item.Caption);
    combo_->ItemsChanged();
}

void TCustomComboBoxEx::SetItemEx(int index, const TComboExItem& item) {
    if (index < 0 || index >= ItemCount()) return;
    // Asked before the delete below, which can change the chosen index.
    const bool chosen = index == ItemIndex();
    items_[static_cast<std::size_t>(index)] = item;
    // The model keeps the chosen item over a delete and insert of another text.
    combo_->Items().Delete(index);
    combo_->Items().Insert(index, item.Caption);
    if (chosen) combo_->SetItemIndex(index);
    combo_->ItemsChanged();
}

void TCustomComboBoxEx::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    items_.erase(items_.begin() + index);
    combo_->Items().Delete(index);
    combo_->ItemsChanged();
}

void TCustomComboBoxEx::ClearItems() {
    items_.clear();
    combo_->Items().Clear();
    combo_->ItemsChanged();
}

void TCustomComboBoxEx::SetImages(TCustomImageList* images) {
    if (images == Images()) return;
    // Unregistering clears the link's sender: the old list is held first.
    if (TCustomImageList* old = Images()) {
        // From here Images() no longer gives the old list, so with a null argument the layout
        // below already falls back to text only.
        old->UnRegisterChanges(&images_);
        old->RemoveFreeNotification(this);
    }
    if (images) {
        images->RegisterChanges(&images_);
        images->FreeNotification(this);
    }
    UpdateItemHeight();
    combo_->SetBounds(0, 0, Width(), Height());
    combo_->EditLineMoved();
    combo_->ItemsChanged();
}

// An image list being destroyed is dropped here, so Images() never outlives it.
void TCustomComboBoxEx::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == Images()) SetImages(nullptr);
}

int TCustomComboBoxEx::ImageSpace() const { return Images() ? Images()->Width() + kComboExImageGap : 0; }

TRect TCustomComboBoxEx::EditLineRect(const TRect& standard) const {
    TRect r = standard;
    // With 16-pixel images the left edge moves by 2 + 16 + 4 = 22. The min stops it at the right
    // edge, so a very narrow box gives an empty rectangle, not an inverted one.
    if (Images()) r.Left = std::min(r.Right, r.Left + 2 + ImageSpace());
    return r;
}

void TCustomComboBoxEx::UpdateItemHeight() {
    // Zero means no height set, so ItemHeight gives the font's own height, not the last result.
    // With text 15 and images 16 high, the row becomes max(15, 18) = 18; without images it returns
    // to 15.
    combo_->SetItemHeight(0);
    const int text = combo_->ItemHeight();
    combo_->SetItemHeight(Images() ? std::max(text, Images()->Height() + 2) : text);
}

bool TCustomComboBoxEx::Focused() const {
    if (!HandleAllocated()) return false;
    const platform::HWND focus = platform::GetFocus();
    return focus && (focus == const_cast<TCustomComboBoxEx*>(this)->Handle() || combo_->Focused());
}

std::string TCustomComboBoxEx::GetText() const { return combo_->Text(); }

void TCustomComboBoxEx::SetTextBuffer(const std::string& text) { combo_->SetText(text); }

void TCustomComboBoxEx::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateItemHeight();
    combo_->SetBounds(0, 0, Width(), Height());
    combo_->HandleNeeded();
}

void TCustomComboBoxEx::Resize() {
    combo_->SetBounds(0, 0, Width(), Height());
    TCustomControl::Resize();
}

// Each message of the inner combo passes here first. It must go on to InheritedWndProc, since
// WndProc would lead straight back here.
void TCustomComboBoxEx::ComboWndProc(TMessage& m) { combo_->InheritedWndProc(m); }

// Keeps only the notice code from the high word and puts in the wrapper's own id and handle. For
// example, 0x00010005 from the inner combo leaves as 0x00010007 when the wrapper's id is 7.
void TCustomComboBoxEx::PassNotice(platform::WPARAM wParam) {
    if (!HandleAllocated()) return;
    const platform::HWND parent = platform::GetParent(Handle());
    if (!parent) return;
    const auto id = static_cast<platform::WORD>(platform::GetDlgCtrlID(Handle()));
    platform::SendMessage(parent, platform::WM_COMMAND,
                          platform::MAKEWPARAM(id, platform::HIWORD(static_cast<platform::DWORD>(wParam))),
                          reinterpret_cast<platform::LPARAM>(Handle()));
}

void TCustomComboBoxEx::Dispatch(TMessage& m) {
    // While the inner combo is being freed its windows still tell their parents.
    if (!combo_) {
        TCustomControl::Dispatch(m);
        return;
    }
    if (AnswerItemMessage(m)) return;
    const platform::HWND inner = combo_->HandleAllocated() ? combo_->Handle() : nullptr;
    switch (m.Msg) {
        case platform::WM_COMMAND:
            // The test of inner matters: menu commands carry a zero LParam, which would otherwise
            // equal a null handle.
            if (inner && reinterpret_cast<platform::HWND>(m.LParam) == inner) {
                PassNotice(m.WParam);
                return;
            }
            break;
        case platform::WM_DRAWITEM:
            if (const auto* request = reinterpret_cast<const platform::DRAWITEMSTRUCT*>(m.LParam);
                inner && request && request->hwndItem == inner) {
                // Answered here without the base class, and only for the inner combo; requests
                // from other windows take the normal route.
                DrawPlainItem(*request);
                m.Result = 1;
                return;
            }
            break;
        case platform::WM_SETFOCUS:
            TCustomControl::Dispatch(m);
            // Focus moves on only after the base class has handled its arrival; Focused() still
            // holds, as it counts the inner combo too.
            if (inner && combo_->CanFocus()) platform::SetFocus(inner);
            return;
        case CM_FONTCHANGED:
            TCustomControl::Dispatch(m);
            combo_->SetFont(Font());
            // The stored row height came from the old font, so it is worked out again after the
            // inner combo has the new one.
            UpdateItemHeight();
            return;
        case CM_COLORCHANGED:
            TCustomControl::Dispatch(m);
            combo_->SetColor(Color());
            return;
        case CM_ENABLEDCHANGED:
            TCustomControl::Dispatch(m);
            combo_->SetEnabled(Enabled());
            return;
        default: break;
    }
    TCustomControl::Dispatch(m);
}
