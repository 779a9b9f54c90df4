#pragma once
// The skinned colour window of TSkColorDialog: a main palette and a set of
// user colours, a hue and saturation field with a brightness strip beside
// it, editors for hue, saturation and brightness, red, green and blue, six
// hexadecimal digits and a decimal number, the chosen colour's swatch, a
// picker of a colour on the screen, and a button that keeps the colour in
// the user set. A change made in one part updates the others.

#include "ui/forms/Form.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TCanvas;
class TPanel;
class TShape;
class TSkBitBtn;
class TSkColorDialog;
class TSkColorsPanel;
class TSkCurrencyEdit;
class TSkLabel;
class TSkMaskEdit;
class TSkPanel;
class TSkSpeedButton;
class TSkinProvider;

class TSkColorDialogForm : public TForm {
public:
    explicit TSkColorDialogForm(TComponent* owner);
    ~TSkColorDialogForm() override;

    // The library's texts in place of the form data's.
    void SetTexts();

    TSkLabel* skLabel1 = nullptr;
    TSkColorsPanel* MainPal = nullptr;
    TSkLabel* skLabel2 = nullptr;
    TSkColorsPanel* AddPal = nullptr;
    TSkBitBtn* skBitBtn4 = nullptr;  // "Define colors"
    TSkSpeedButton* skSpeedButton1 = nullptr;  // the screen picker
    TSkMaskEdit* skEditHex = nullptr;
    TSkCurrencyEdit* skEditDecimal = nullptr;
    TSkBitBtn* skBitBtn1 = nullptr;  // OK
    TSkBitBtn* skBitBtn2 = nullptr;  // Cancel
    TSkBitBtn* skBitBtn5 = nullptr;  // Help
    TSkPanel* ColorPanel = nullptr;
    TSkPanel* GradPanel = nullptr;
    TShape* SelectedPanel = nullptr;
    TSkCurrencyEdit* skHEdit = nullptr;
    TSkCurrencyEdit* skSEdit = nullptr;
    TSkCurrencyEdit* skVEdit = nullptr;
    TSkCurrencyEdit* skREdit = nullptr;
    TSkCurrencyEdit* skGEdit = nullptr;
    TSkCurrencyEdit* skBEdit = nullptr;
    TSkBitBtn* skBitBtn3 = nullptr;  // "Add to custom colors set"
    TSkinProvider* skSkinProvider1 = nullptr;

    TSkColorDialog* ColorDialog = nullptr;

    // The current colour (0x00BBGGRR) and what every part shows of it.
    void SetCurrentColor(std::uint32_t color);
    std::uint32_t CurrentColor() const;
    // A point of the hue and saturation field, as a click there.
    void SetFromSpectrum(int x, int y);
    // A row of the brightness strip, as a click there (rows outside give white).
    void SetFromStrip(int row);
    // The colour of a strip row for the current hue and saturation.
    std::uint32_t StripColor(int row) const;
    // The first strip row whose colour lies within 2 of `color` in every channel; 0 for none.
    int GetColorCoord(std::uint32_t color) const;
    // Copies the monitor's picture and lets the user click a pixel of it; Escape keeps the colour.
    void PickFromScreen();

    int Hue = 0;
    double Saturation = 0, Brightness = 0;
    std::uint32_t BaseColor = 0xFFFFFF;
    TPoint SpectrumMarker;
    int StripRow = 0;
    int NextCustomSlot = 0;
    bool SpectrumDragging = false, StripDragging = false;

    void FormShow(TObject* sender);
    void FormPaint(TObject* sender);
    // In the band right of the strip the mouse acts as on the strip.
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void FormMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

private:
    void BuildControls();
    void WireEvents();
    void CreateExtBmp();

    void ColorPanelPaint(TCanvas& canvas);
    void GradPanelPaint(TCanvas& canvas);
    // The marker over its band's background taken from the skin's cache.
    bool MarkerFromSkinCache() const;
    void PaintStripMarker(platform::HDC dc);
    void DrawStripMarker(TCanvas& canvas, int right, int row);
    bool InMarkerBand(int x, int y) const;
    void GradPanelMouseDown(int y);
    void GradPanelMouseMove(int y);
    void GradPanelMouseUp();
    void InvalidateMarkerBand();
    void RefreshStrip();
    void SyncPaletteSelection();
    void WriteEditors(std::uint32_t color);
    void EditorChanged(bool& source, std::uint32_t color);

    void skEditHexChange(TObject* sender);
    void skEditDecimalChange(TObject* sender);
    void skHEditChange(TObject* sender);
    void skREditChange(TObject* sender);
    void MainPalChange(TObject* sender);
    void skBitBtn3Click(TObject* sender);
    void skBitBtn4Click(TObject* sender);

    std::unique_ptr<TBitmap> spectrumBitmap_;
    // The skinned form's background beside the strip, taken at the first paint after a show.
    std::unique_ptr<TBitmap> markerBackground_;
    bool fromStrip_ = false;
    bool refreshing_ = false;
    bool hexSource_ = false, decimalSource_ = false, hsvSource_ = false, rgbSource_ = false;
};
