/*
 * Holds what is shared by the whole program: the list of forms, the active form, the cursor, and
 * the fonts and sizes of the system. Forms enter and leave the list themselves through AddForm and
 * RemoveForm, and the list does not own them. System fonts and font families are read on the first
 * request and kept, while the sizes are asked for anew on each call.
 */
#include "ui/forms/Screen.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"

#include "platform/text/FontMatching.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

// Lives as long as the process, as the application does.
TScreen* Screen = new TScreen(nullptr);

const TClassInfo& TScreen::StaticClass() {
    static const TClassInfo info = TPublished<TScreen>("TScreen", TComponent::StaticClass())
                                       .Object("Fonts", &TStrings::StaticClass, &TScreen::Fonts, nullptr)
                                       .Build();
    return info;
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

// Shows the shape at once, without waiting for the mouse to move. crDefault shows the arrow for
// now; the next WM_SETCURSOR then picks the control's own cursor.
void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    platform::SetCursor(Cursors(cursor == crDefault ? crArrow : cursor));
}

// A shape set with SetCursors wins over the built-in one, even for a standard number. Several
// numbers share one system shape, such as crSizeWE and crHSplit.
platform::HCURSOR TScreen::Cursors(TCursor cursor) const {
    if (auto found = custom_.find(cursor); found != custom_.end()) return found->second;
    const char* shape = platform::IDC_ARROW;
    switch (cursor) {
        case crIBeam: shape = platform::IDC_IBEAM; break;
        case crHourGlass:
        case crSQLWait: shape = platform::IDC_WAIT; break;
        case crCross: shape = platform::IDC_CROSS; break;
        case crUpArrow: shape = platform::IDC_UPARROW; break;
        case crSizeNWSE: shape = platform::IDC_SIZENWSE; break;
        case crSizeNESW: shape = platform::IDC_SIZENESW; break;
        case crSizeWE:
        case crHSplit: shape = platform::IDC_SIZEWE; break;
        case crSizeNS:
        case crVSplit: shape = platform::IDC_SIZENS; break;
        case crSizeAll: shape = platform::IDC_SIZEALL; break;
        case crNo:
        case crNoDrop: shape = platform::IDC_NO; break;
        case crHandPoint: shape = platform::IDC_HAND; break;
        case crAppStart: shape = platform::IDC_APPSTARTING; break;
        case crHelp: shape = platform::IDC_HELP; break;
        default: break;
    }
    return platform::LoadCursor(nullptr, shape);
}

namespace {

// Copies a system font description into a font. The height keeps its sign, since a negative
// lfHeight means the height of the characters and a positive one that of the cell.
void TakeLogFont(TFont& font, const platform::LOGFONTA& lf) {
    font.SetName(lf.lfFaceName);
    font.SetHeight(lf.lfHeight);
    TFontStyles style;
    // Weights run on a scale where FW_BOLD is 700, so a weight of 600 counts as plain and 800 as
    // bold.
    if (lf.lfWeight >= platform::FW_BOLD) style.Include(TFontStyle::fsBold);
    if (lf.lfItalic) style.Include(TFontStyle::fsItalic);
    if (lf.lfUnderline) style.Include(TFontStyle::fsUnderline);
    if (lf.lfStrikeOut) style.Include(TFontStyle::fsStrikeOut);
    font.SetStyle(style);
    font.SetCharset(lf.lfCharSet);
}

}  // namespace

// Fills both the menu and the hint font on the first call. The pointer stays the same from call to
// call and belongs to the screen.
TFont* TScreen::MenuFont() {
    if (!fontsRead_) {
        platform::NONCLIENTMETRICSA metrics = platform::NonClientMetrics();
        TakeLogFont(menuFont_, metrics.lfMenuFont);
        TakeLogFont(hintFont_, metrics.lfStatusFont);
        // The font description carries no colour, so the hint's text colour is set apart.
        hintFont_.SetColor(clInfoText);
        fontsRead_ = true;
    }
    return &menuFont_;
}

TFont* TScreen::HintFont() {
    // Called for its effect: it reads the hint font as well.
    MenuFont();
    return &hintFont_;
}

TStrings* TScreen::Fonts() {
    if (!fontListRead_) {
        for (const std::string& family : platform::InstalledFontFamilies()) fonts_.Add(family);
        fontListRead_ = true;
    }
    return &fonts_;
}

int TScreen::Width() const { return platform::GetSystemMetrics(platform::SM_CXSCREEN); }
int TScreen::Height() const { return platform::GetSystemMetrics(platform::SM_CYSCREEN); }

TRect TScreen::WorkAreaRect() const {
    // Starts as the full screen, which remains the answer if the system call fails.
    platform::RECT area{0, 0, Width(), Height()};
    platform::SystemParametersInfo(platform::SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(forms_, form);
    // Clearing the active form keeps ActiveControl from reaching into a form that is gone. No
    // other form is chosen in its place.
    if (activeForm_ == form) activeForm_ = nullptr;
}
