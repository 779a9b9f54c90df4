// The colour window's controls, texts and form events.

#include "skin/controls/dialogs/SkColorDialogForm.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/dialogs/SkColorDialog.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/boundlabel/BoundLabel.h"

#include "ui/controls/Shape.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"

#include <array>

namespace {

// Main palette, row by row, eight a row.
constexpr std::array<const char*, 48> kMainPaletteColors = {
    "8080FF", "80FFFF", "80FF80", "80FF00", "FFFF80", "FF8000", "C080FF", "FF80FF",
    "0000FF", "00FFFF", "00FF80", "40FF00", "FFFF00", "C08000", "C08080", "FF00FF",
    "404080", "4080FF", "00FF00", "808000", "804000", "FF8080", "400080", "8000FF",
    "000080", "0080FF", "008000", "408000", "FF0000", "A00000", "800080", "FF0080",
    "000040", "004080", "004000", "004040", "800000", "400000", "400040", "800040",
    "000000", "008080", "408080", "808080", "808040", "C0C0C0", "400040", "FFFFFF"};
// Has to equal the columns times the rows given to AddPal, 8 by 2.
constexpr int kUserColorCount = 16;
// MainPalChange compares user cells with this same text, so the two must be changed together.
constexpr const char* kEmptyUserCell = "FFFFFF";

// The first two measure the client area, while kColorFormHeight is the height of the whole window
// with its frame.
constexpr int kColorFormClientWidth = 532, kColorFormClientHeight = 385, kColorFormHeight = 416;
// The widest value is also the width that skBitBtn4Click restores. The narrowest ends about where
// ColorPanel begins, at 234.
constexpr int kColorFormMinWidth = 235, kColorFormMaxWidth = 541;

// A width or height of 0 keeps the control's own size, as the labels do. The form is passed as the
// owner, so the returned pointer is not for the caller to delete.
template <class T>
T* PlaceColorFormControl(TSkColorDialogForm* form, const char* name, int left, int top, int width, int height) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    control->SetBounds(left, top, width ? width : control->Width(), height ? height : control->Height());
    return control;
}

// The picker's glyph: a cross-hair, the corner pixel's colour keyed out.
void DrawPickerGlyph(TBitmap& glyph) {
    constexpr int kSize = 16, kMiddle = 7, kRing = 4;
    glyph.SetSize(kSize, kSize);
    TCanvas& canvas = *glyph.Canvas();
    canvas.Brush()->SetColor(clFuchsia);
    canvas.FillRect(TRect(0, 0, kSize, kSize));
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The right and bottom bounds are exclusive, so the ring covers 3 to 11 and is centred on 7.
    canvas.Ellipse(kMiddle - kRing, kMiddle - kRing, kMiddle + kRing + 1, kMiddle + kRing + 1);
    canvas.MoveTo(kMiddle, 0);
    // LineTo leaves out its end point: the line covers 0 to 14, also centred on 7, and the last
    // row and column keep the key colour.
    canvas.LineTo(kMiddle, kSize - 1);
    canvas.MoveTo(0, kMiddle);
    canvas.LineTo(kSize - 1, kMiddle);
}

// Makes the editors for decimal, hue, saturation, brightness, red, green and blue. No decimals and
// the "0" format keep the display to whole numbers, but the handlers still round what they read.
TSkCurrencyEdit* WholeNumberEdit(TSkColorDialogForm* form, const char* name, int left, int top, int width, int height,
                                 const char* label) {
    auto* edit = PlaceColorFormControl<TSkCurrencyEdit>(form, name, left, top, width, height);
    edit->SetDecimalPlaces(0);
    edit->SetDisplayFormat("0");
    edit->BoundLabel()->SetActive(true);
    edit->BoundLabel()->SetCaption(label);
    return edit;
}

}  // namespace

// Controls are built before events are wired, as the handlers attach to them; their first texts
// and colours are thus set without running any handler of this form.
TSkColorDialogForm::TSkColorDialogForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize});
    SetPosition(TPosition::poScreenCenter);
    SetCaption("Color");
    SetClientSize(kColorFormClientWidth, kColorFormClientHeight);
    TSizeConstraints& limits = *Constraints();
    limits.MinWidth = kColorFormMinWidth;
    limits.MaxWidth = kColorFormMaxWidth;
    // Equal limits fix the height, so the user can change the width alone.
    limits.MinHeight = limits.MaxHeight = kColorFormHeight;
    // The limits were written as plain fields, so the constraints object has to be told to apply
    // them.
    limits.Changed();
    BuildControls();
    WireEvents();
    // FormCreate
    NextCustomSlot = 0;
    // Needs ColorPanel's final size, so it follows BuildControls. The picture is made once and
    // does not follow later changes of size.
    CreateExtBmp();
}

// The clip holds for the whole desktop, not for this window, and the mouse release that normally
// lifts it can no longer arrive.
TSkColorDialogForm::~TSkColorDialogForm() {
    // A window closed while the field held the cursor lets it go.
    if (SpectrumDragging) platform::ClipCursor(nullptr);
}

// Creates the controls at fixed places. Other methods depend on some of the numbers: the sizes of
// ColorPanel and GradPanel set the scale of hue, saturation and strip rows, and the gap right of
// GradPanel holds the strip's marker.
void TSkColorDialogForm::BuildControls() {
    skLabel1 = PlaceColorFormControl<TSkLabel>(this, "skLabel1", 8, 8, 0, 0);
    skLabel1->SetCaption("Main palette :");
    MainPal = PlaceColorFormControl<TSkColorsPanel>(this, "MainPal", 1, 21, 223, 167);
    // 8 columns by 6 rows match the 48 entries of kMainPaletteColors; a change to one needs the
    // other.
    MainPal->SetColCount(8);
    MainPal->SetRowCount(6);
    // The grid's size filled its lines with white: the palette replaces them.
    MainPal->Colors()->Clear();
    for (const char* colour : kMainPaletteColors) MainPal->Colors()->Add(colour);
    MainPal->SetTabStop(true);
    skLabel2 = PlaceColorFormControl<TSkLabel>(this, "skLabel2", 8, 192, 0, 0);
    skLabel2->SetCaption("Additional colors :");
    AddPal = PlaceColorFormControl<TSkColorsPanel>(this, "AddPal", 1, 205, 223, 59);
    AddPal->SetColCount(8);
    AddPal->SetRowCount(2);
    AddPal->Colors()->Clear();
    for (int i = 0; i < kUserColorCount; ++i) AddPal->Colors()->Add(kEmptyUserCell);
    for (TSkColorsPanel* palette : {MainPal, AddPal}) {
        palette->SkinData()->SetSkinSection("CHECKBOX");
        // Runs after the lines are filled, since the cells' colours are built from that text.
        palette->UpdateColors();
    }
    skBitBtn4 = PlaceColorFormControl<TSkBitBtn>(this, "skBitBtn4", 8, 268, 209, 25);
    skBitBtn4->SetCaption("Define colors");
    // The window opens at its full width, so there is nothing to widen yet. Whoever narrows the
    // form has to enable the button, and skBitBtn4Click disables it again.
    skBitBtn4->SetEnabled(false);
    skSpeedButton1 = PlaceColorFormControl<TSkSpeedButton>(this, "skSpeedButton1", 20, 308, 37, 33);
    skSpeedButton1->SetFlat(true);
    skSpeedButton1->SetCaption("");
    DrawPickerGlyph(*skSpeedButton1->Glyph());
    skEditHex = PlaceColorFormControl<TSkMaskEdit>(this, "skEditHex", 142, 302, 70, 21);
    // Six alphanumeric positions, with a space for each one not filled. The text can therefore
    // contain spaces, which skEditHexChange cuts off. The mask admits letters beyond F; the key
    // filter in WireEvents stops those.
    skEditHex->SetEditMask("AAAAAA;1; ");
    skEditHex->SetMaxLength(6);
    skEditHex->BoundLabel()->SetActive(true);
    skEditHex->BoundLabel()->SetCaption("Hex - ");
    skEditDecimal = WholeNumberEdit(this, "skEditDecimal", 142, 323, 70, 19, "Decimal - ");
    skBitBtn1 = PlaceColorFormControl<TSkBitBtn>(this, "skBitBtn1", 7, 352, 69, 25);
    skBitBtn1->SetCaption("OK");
    skBitBtn1->SetDefault(true);
    skBitBtn2 = PlaceColorFormControl<TSkBitBtn>(this, "skBitBtn2", 77, 352, 69, 25);
    skBitBtn2->SetCaption("Cancel");
    // Escape presses this button, and its ModalResult closes the modal window without a click
    // handler.
    skBitBtn2->Cancel = true;
    skBitBtn2->ModalResult = mrCancel;
    skBitBtn5 = PlaceColorFormControl<TSkBitBtn>(this, "skBitBtn5", 147, 352, 69, 25);
    skBitBtn5->SetCaption("Help");
    ColorPanel = PlaceColorFormControl<TSkPanel>(this, "ColorPanel", 234, 8, 260, 260);
    // The strip ends at 522 and the client area at 532. The 10 pixels left over are the band in
    // which the marker is drawn and the mouse is heard by the form.
    GradPanel = PlaceColorFormControl<TSkPanel>(this, "GradPanel", 502, 8, 20, 260);
    for (TSkPanel* panel : {ColorPanel, GradPanel}) panel->SkinData()->SetSkinSection("CHECKBOX");
    ColorPanel->SetTabStop(true);
    SelectedPanel = PlaceColorFormControl<TShape>(this, "SelectedPanel", 234, 276, 131, 69);
    skHEdit = WholeNumberEdit(this, "skHEdit", 394, 276, 33, 19, "H :");
    skSEdit = WholeNumberEdit(this, "skSEdit", 394, 300, 33, 19, "S :");
    skVEdit = WholeNumberEdit(this, "skVEdit", 394, 324, 33, 19, "B :");
    const char* units[] = {"o", "%", "%"};
    for (int i = 0; i < 3; ++i) {
        // Named skLabel4 to skLabel6 and not kept in fields, so later code can reach them by name
        // or through the form. The tops, 278 plus 24 a row, follow the editors at 276, 300 and
        // 324.
        auto* unit = PlaceColorFormControl<TSkLabel>(this, ("skLabel" + std::to_string(4 + i)).c_str(), 430,
                                                     278 + 24 * i, 0, 0);
        unit->SetCaption(units[i]);
    }
    skREdit = WholeNumberEdit(this, "skREdit", 494, 276, 33, 19, "Red :");
    skGEdit = WholeNumberEdit(this, "skGEdit", 494, 300, 33, 19, "Green :");
    skBEdit = WholeNumberEdit(this, "skBEdit", 494, 324, 33, 19, "Blue :");
    skBitBtn3 = PlaceColorFormControl<TSkBitBtn>(this, "skBitBtn3", 236, 352, 291, 25);
    skBitBtn3->SetCaption("Add to custom colors set");
    skSkinProvider1 = new TSkinProvider(this);
    skSkinProvider1->SkinData().SetSkinSection("DIALOG");
    skSkinProvider1->ScreenSnap = true;
    skSkinProvider1->SetShowAppIcon(false);
    skSkinProvider1->SetCaptionAlignment(TCaptionAlignment::taCenter);

    TWinControl* order[] = {skEditHex, skEditDecimal, skHEdit, skSEdit, skVEdit, skREdit, skGEdit, skBEdit, skBitBtn1,
                            skBitBtn2, skBitBtn5, skBitBtn3, skBitBtn4, MainPal, AddPal, ColorPanel, GradPanel};
    // Set in ascending order, because giving one control a tab position can shift those after it.
    // The hexadecimal editor comes first.
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i) order[i]->SetTabOrder(i);
}

// Needs the controls to exist, which holds once the constructor has run. The H, S and B labels and
// the unit marks keep the texts from BuildControls.
void TSkColorDialogForm::SetTexts() {
    SetCaption("Цвет");
    skBitBtn1->SetCaption("OK");
    skBitBtn2->SetCaption("Отмена");
    skBitBtn3->SetCaption("Добавить в свой набор");
    skBitBtn4->SetCaption("Определить цвета");
    skBitBtn5->SetCaption("&Помощь");
    skLabel1->SetCaption("Основная палитра :");
    skLabel2->SetCaption("Дополнительный набор цветов :");
    skREdit->BoundLabel()->SetCaption("Красный :");
    skGEdit->BoundLabel()->SetCaption("Зеленый :");
    skBEdit->BoundLabel()->SetCaption("Синий :");
    skEditHex->BoundLabel()->SetCaption("Hex - ");
    skEditDecimal->BoundLabel()->SetCaption("Десятичное - ");
}

// Connects the controls to the handlers. The editors and palettes lead to SetCurrentColor, as do
// the strip and its band through SetFromStrip, while the field goes through SetFromSpectrum. The
// lambdas capture the form, which owns the controls that hold them.
void TSkColorDialogForm::WireEvents() {
    OnShow = [this](TObject* sender) { FormShow(sender); };
    skBitBtn1->OnClick = [this](TObject*) { ModalResult = mrOk; };
    // Without a dialog attached, help opens with context 0.
    skBitBtn5->OnClick = [this](TObject*) { Application->HelpContext(ColorDialog ? ColorDialog->HelpContext : 0); };
    // A double click goes through the OK button's Click, so both ways of accepting share one
    // handler.
    MainPal->OnDblClick = [this](TObject*) { skBitBtn1->Click(); };
    AddPal->OnDblClick = [this](TObject*) { skBitBtn1->Click(); };
    skBitBtn4->OnClick = [this](TObject* sender) { skBitBtn4Click(sender); };
    skBitBtn3->OnClick = [this](TObject* sender) { skBitBtn3Click(sender); };
    skSpeedButton1->OnClick = [this](TObject*) { PickFromScreen(); };
    skEditHex->OnChange = [this](TObject* sender) { skEditHexChange(sender); };
    skEditHex->OnKeyPress = [](TObject*, char32_t& key) {
        const bool hexDigit = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
        // Backspace, Enter, Ctrl+V and Escape. Other control characters are dropped with the
        // non-hexadecimal keys; setting key to 0 discards the character. Pasted text does not pass
        // here, so skEditHexChange does its own upper-casing.
        const bool control = key == 8 || key == 13 || key == 22 || key == 27;
        if (!hexDigit && !control) key = 0;
        // Upper case, as the editor shows the digits.
        if (key >= 'a' && key <= 'f') key = key - 'a' + 'A';
    };
    skEditDecimal->OnChange = [this](TObject* sender) { skEditDecimalChange(sender); };
    // One handler for the three, because a colour needs all three numbers whichever was edited.
    for (TSkCurrencyEdit* edit : {skHEdit, skSEdit, skVEdit})
        edit->OnChange = [this](TObject* sender) { skHEditChange(sender); };
    for (TSkCurrencyEdit* edit : {skREdit, skGEdit, skBEdit})
        edit->OnChange = [this](TObject* sender) { skREditChange(sender); };
    MainPal->OnChange = [this](TObject* sender) { MainPalChange(sender); };
    AddPal->OnChange = [this](TObject* sender) { MainPalChange(sender); };
    ColorPanel->OnPaint = [this](TObject*, TCanvas* canvas) { ColorPanelPaint(*canvas); };
    GradPanel->OnPaint = [this](TObject*, TCanvas* canvas) { GradPanelPaint(*canvas); };
    ColorPanel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
        if (ColorPanel->CanFocus()) ColorPanel->SetFocus();
        // Raised before the colour changes, so that repaints during the drag leave out the ring.
        SpectrumDragging = true;
        SetFromSpectrum(x, y);
        // The cursor stays in the field while the button is held.
        const TPoint origin = ColorPanel->ClientToScreen({0, 0});
        // ClipCursor takes screen coordinates, hence the conversion above. The right and bottom
        // edges are exclusive, which keeps the cursor on columns and rows 0 to 259 of the field.
        const platform::RECT field{origin.X, origin.Y, origin.X + ColorPanel->Width(), origin.Y + ColorPanel->Height()};
        platform::ClipCursor(&field);
    };
    ColorPanel->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
        if (SpectrumDragging) SetFromSpectrum(x, y);
    };
    // Lifts the clip and lowers the flag; the repaint then draws the ring again at SpectrumMarker.
    ColorPanel->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        platform::ClipCursor(nullptr);
        SpectrumDragging = false;
        ColorPanel->Invalidate();
    };
    GradPanel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) { GradPanelMouseDown(y); };
    GradPanel->OnMouseMove = [this](TObject*, TShiftState, int, int y) { GradPanelMouseMove(y); };
    GradPanel->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { GradPanelMouseUp(); };
    OnPaint = [this](TObject* sender) { FormPaint(sender); };
    // These form handlers serve the band right of the strip, which belongs to the form and not to
    // GradPanel.
    OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        FormMouseDown(sender, button, shift, x, y);
    };
    OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) { FormMouseMove(sender, shift, x, y); };
    OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        FormMouseUp(sender, button, shift, x, y);
    };
}

// y is a row of GradPanel, so the form's handlers subtract the panel's top first. A press in the
// band captures the mouse for the panel too, and the moves that follow arrive in the panel's own
// coordinates.
void TSkColorDialogForm::GradPanelMouseDown(int y) {
    if (GradPanel->CanFocus()) GradPanel->SetFocus();
    // The strip hears the mouse until the release, wherever it goes: past
    // the strip's ends it gives white, and the release ends the drag.
    platform::SetCapture(GradPanel->Handle());
    StripDragging = true;
    SetFromStrip(y);
}

void TSkColorDialogForm::GradPanelMouseMove(int y) {
    if (StripDragging) SetFromStrip(y);
}

void TSkColorDialogForm::GradPanelMouseUp() {
    // The capture is released only if the strip still holds it, so as not to take it from another
    // window.
    if (platform::GetCapture() == GradPanel->Handle()) platform::ReleaseCapture();
    platform::ClipCursor(nullptr);
    StripDragging = false;
    InvalidateMarkerBand();
}

// With the built layout, x runs from 522 to 531 and y from 8 to 267. Both ranges leave out their
// far end, so y less the panel's top is a valid strip row.
bool TSkColorDialogForm::InMarkerBand(int x, int y) const {
    const int right = GradPanel->Left() + GradPanel->Width();
    return x >= right && x < ClientWidth() && y >= GradPanel->Top() && y < GradPanel->Top() + GradPanel->Height();
}

void TSkColorDialogForm::FormMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
    // Turns a form coordinate into a strip row: y = 108 with the panel's top at 8 is row 100.
    if (InMarkerBand(x, y)) GradPanelMouseDown(y - GradPanel->Top());
}

void TSkColorDialogForm::FormMouseMove(TObject*, TShiftState, int x, int y) {
    // GradPanelMouseMove tests StripDragging itself, so moving over the band without a press
    // changes nothing.
    if (InMarkerBand(x, y)) GradPanelMouseMove(y - GradPanel->Top());
}

void TSkColorDialogForm::FormMouseUp(TObject*, TMouseButton, TShiftState, int x, int y) {
    if (InMarkerBand(x, y)) GradPanelMouseUp();
}

void TSkColorDialogForm::FormShow(TObject*) {
    // The background may have changed while hidden (another skin).
    markerBackground_.reset();
    // Loaded before the dialog's own OnShow runs, so that handler finds the window already showing
    // the colour. Without a dialog, the colour from before is kept.
    if (ColorDialog) SetCurrentColor(static_cast<std::uint32_t>(ColorToRGB(ColorDialog->Color)));
    if (ColorDialog && ColorDialog->OnShow) ColorDialog->OnShow(ColorDialog);
}

void TSkColorDialogForm::skBitBtn4Click(TObject*) {
    // Brings back the right-hand part with the field, the strip and the editors; the button then
    // has nothing more to do.
    SetWidth(kColorFormMaxWidth);
    skBitBtn4->SetEnabled(false);
}
