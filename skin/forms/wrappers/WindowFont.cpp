/*
 * Turns a LOGFONT into a canvas font's name, height and style, either directly or from the font a
 * window reports.
 */
#include "skin/forms/wrappers/WindowFont.h"

#include "ui/graphics/Canvas.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageQueue.h"

void AssignLogFont(TFont& font, const platform::LOGFONTA& logFont) {
    font.SetName(logFont.lfFaceName);
    font.SetHeight(logFont.lfHeight);
    TFontStyles style;
    // FW_BOLD is 700, so a semi-bold weight of 600 comes out regular.
    if (logFont.lfWeight >= platform::FW_BOLD) style.Include(TFontStyle::fsBold);
    if (logFont.lfItalic) style.Include(TFontStyle::fsItalic);
    if (logFont.lfUnderline) style.Include(TFontStyle::fsUnderline);
    if (logFont.lfStrikeOut) style.Include(TFontStyle::fsStrikeOut);
    font.SetStyle(style);
}

void SetCanvasWindowFont(TCanvas& canvas, platform::HWND window) {
    const auto handle = reinterpret_cast<platform::HGDIOBJ>(platform::SendMessage(window, platform::WM_GETFONT, 0, 0));
    platform::LOGFONTA logFont;
    // GetObject returns the number of bytes it filled in; anything but the full structure leaves
    // the canvas font as it was.
    if (handle && platform::GetObject(handle, sizeof logFont, &logFont) == static_cast<int>(sizeof logFont))
        AssignLogFont(*canvas.Font(), logFont);
}
