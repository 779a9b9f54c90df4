/*
 * Builds a memory device context over a 32-bit bitmap and lends it to a canvas, so that what is
 * drawn can be read back as raw pixels. The constructor sizes the bitmap from report units and
 * clears it to white. Drawing then goes through the canvas, and the pixel copy and checksum read
 * the same bitmap memory. The destructor undoes the setup in dependency order.
 */
#pragma once
// A white sheet of paper at a resolution, drawn on through a canvas; while it
// lives, a printer's sheet is the canvas the report layout prints on. Sizes
// in report units (96 a inch).

#include "report/layout/DrawText.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RectFills.h"
#include "platform/print/PrinterContexts.h"

#include <cstdint>
#include <vector>

inline constexpr double kA4WidthUnits = 794, kA4HeightUnits = 1123;
inline constexpr int kPrinterDpi = 600;

class PrinterPaper {
public:
    // Sizes are cut down to whole pixels: at 600 dpi and 96 units an inch the scale is 6.25, so
    // A4's 794 x 1123 units become 4962 x 7018.
    PrinterPaper(double widthUnits, double heightUnits, int dpi, bool printer)
        : scale_(static_cast<double>(dpi) / TrpDrawText::ScrPPI),
          width_(static_cast<int>(widthUnits * scale_)),
          height_(static_cast<int>(heightUnits * scale_)) {
        platform::DEVMODEA mode;
        mode.dmFields = platform::DM_PRINTQUALITY;
        mode.dmPrintQuality = static_cast<short>(dpi);
        if (printer) info_ = platform::CreateICA(nullptr, platform::FILE_ONLY_PRINTER, nullptr, &mode);
        dc_ = platform::CreateCompatibleDC(info_);
        platform::BITMAPINFO bitmap{};
        bitmap.bmiHeader.biWidth = width_;
        // A negative height makes the rows run top down, so the first pixel in memory is the
        // sheet's top left.
        bitmap.bmiHeader.biHeight = -height_;
        bitmap.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = platform::CreateDIBSection(dc_, &bitmap, platform::DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<const std::uint32_t*>(bits);
        previous_ = platform::SelectObject(dc_, bitmap_);
        canvas_.SetHandle(dc_);
        if (printer) TrpDrawText::SetPrinterCanvas(&canvas_);
        Clear();
    }
    ~PrinterPaper() {
        // The layout must let go of the canvas before its context goes, and the bitmap is selected
        // out before it is deleted.
        TrpDrawText::SetPrinterCanvas(nullptr);
        canvas_.SetHandle(nullptr);
        platform::SelectObject(dc_, previous_);
        platform::DeleteObject(bitmap_);
        platform::DeleteDC(dc_);
        if (info_) platform::DeleteDC(info_);
    }
    // A copy would release the same handles twice.
    PrinterPaper(const PrinterPaper&) = delete;
    PrinterPaper& operator=(const PrinterPaper&) = delete;

    // Report units to the paper's pixels.
    double Scale() const { return scale_; }
    TCanvas& Canvas() { return canvas_; }
    void Clear() {
        const platform::RECT all{0, 0, width_, height_};
        platform::FillRect(dc_, &all, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::WHITE_BRUSH)));
    }
    std::vector<std::uint32_t> Pixels() const {
        return std::vector<std::uint32_t>(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    }
    // FNV-1a over the pixels' bytes.
    std::uint64_t Checksum() const {
        std::uint64_t hash = 1469598103934665603ull;
        // Low byte first by shifting, so the result doesn't depend on the machine's byte order.
        for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i)
            for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ (bits_[i] >> shift & 0xFF)) * 1099511628211ull;
        return hash;
    }

private:
    // Declared before the sizes, which are initialised from it.
    double scale_;
    int width_, height_;
    platform::HDC info_ = nullptr, dc_ = nullptr;
    platform::HBITMAP bitmap_ = nullptr;
    // Points into the bitmap's own memory, valid until bitmap_ is deleted.
    const std::uint32_t* bits_ = nullptr;
    platform::HGDIOBJ previous_ = nullptr;
    TCanvas canvas_;
};
