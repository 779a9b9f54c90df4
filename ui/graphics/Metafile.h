#pragma once
// A picture kept as the drawing calls that made it: a metafile canvas
// records each call with the pen, brush and font it was drawn with, and
// drawing the metafile plays the calls back onto another canvas, scaled
// from the metafile's size to the target rectangle. The text records can be
// enumerated (text, position, font), so a search can find what was written.
// A picture drawn on the canvas is kept as a copy of its own. The file form
// is our own record stream (MetafileStream.cpp says how it is laid out).

#include "ui/graphics/Graphic.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/graphics/MeasureCanvas.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPicture;

// Picture: another graphic stretched into two corners (Draw at its own size too).
enum class TMetafileRecordKind { MoveTo, LineTo, Rectangle, RoundRect, Ellipse, FillRect, TextOut, Pixel, Picture };

// One drawing call: its points (a rectangle as two corners, a round
// rectangle's corner size as a third point), its text, colour or picture,
// and the tools of the canvas it was made on.
struct TMetafileRecord {
    TMetafileRecordKind Kind = TMetafileRecordKind::MoveTo;
    std::vector<TPoint> Points;
    std::string Text;
    TColor Color = clBlack;
    std::shared_ptr<const TPicture> Picture;
    std::shared_ptr<const TPen> Pen;
    std::shared_ptr<const TBrush> Brush;
    std::shared_ptr<const TFont> Font;
};

// A text record as a search sees it; the font lives as long as the metafile's records.
struct TMetafileText {
    std::string Text;
    TPoint Position;
    const TFont* Font = nullptr;
};

class TMetafile : public TGraphic {
    DECLARE_CLASS_INFO
public:
    TMetafile() = default;
    ~TMetafile() override;
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;
    // Expires when the metafile goes, so a canvas left over never writes into it.
    std::weak_ptr<const bool> Alive() const { return alive_; }

    bool Empty() const override { return records_.empty(); }
    // The size set, or without one the extent of what was drawn.
    int Width() const override;
    int Height() const override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // A stream that is not a whole metafile raises EInvalidGraphic and
    // leaves the metafile as it was.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // The records (which share their tools and pictures) and the size set.
    void Assign(const TPersistent* source) override;

    void Clear();
    void Add(TMetafileRecord record);
    const std::vector<TMetafileRecord>& Records() const { return records_; }
    // The text records in drawing order.
    std::vector<TMetafileText> TextRecords() const;
    // Plays the records onto a canvas, scaled from the metafile's size to `rect`.
    void PlayOn(TCanvas& canvas, const TRect& rect) const;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override { PlayOn(canvas, rect); }

private:
    std::vector<TMetafileRecord> records_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    int width_ = 0;
    int height_ = 0;
};

// Records what is drawn on it into its metafile. Measuring text uses a
// context of its own, as the reference device is only a place holder here.
// The drawing calls are this class's own: scripts and the metafile's users
// reach them through a TMetafileCanvas, not through the TCanvas base.
class TMetafileCanvas : public TMeasureCanvas {
    DECLARE_CLASS_INFO
public:
    explicit TMetafileCanvas(TMetafile& metafile);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void TextOut(int x, int y, std::string_view text);
    void SetPixel(int x, int y, TColor color);
    // A copy of the graphic is kept; nothing is recorded for none or an empty one.
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& r, TGraphic* graphic);

private:
    // Adds the call with the canvas's tools as they are now; raises
    // EInvalidGraphicOperation once the metafile is gone.
    void Record(TMetafileRecord record);

    TMetafile* metafile_;
    std::weak_ptr<const bool> metafileAlive_;
};
