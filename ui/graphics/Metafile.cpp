/*
 * Turns drawing calls into a list of records and replays that list. The canvas methods pack their
 * arguments with MakeRecord, Record adds copies of the current tools, and Add appends the result
 * to the metafile. PlayOn walks the list in order, sets the tools from each record and maps its
 * points through Scale, while SavedTools puts the target's own tools back at the end. As a record
 * carries its whole tools, playback takes none from an earlier record; only the position left by
 * MoveTo or LineTo carries over.
 */
#include "ui/graphics/Metafile.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Picture.h"

#include <algorithm>
#include <utility>

namespace {

// A copy, so changing the canvas's tool afterwards does not alter records already made. It is
// const because copies of a record share it.
template <class Tool>
std::shared_ptr<const Tool> Snapshot(const Tool& tool) {
    auto copy = std::make_shared<Tool>();
    copy->Assign(&tool);
    return copy;
}

// The target canvas's tools as they were before a playback, put back after it.
class SavedTools {
public:
    explicit SavedTools(TCanvas& canvas) : canvas_(canvas) {
        pen_.Assign(canvas.Pen());
        brush_.Assign(canvas.Brush());
        font_.Assign(canvas.Font());
    }
    // Runs also when a drawing call throws, so a playback that stops midway still gives the caller
    // its tools back.
    ~SavedTools() {
        canvas_.SetPen(&pen_);
        canvas_.SetBrush(&brush_);
        canvas_.SetFont(&font_);
    }
    SavedTools(const SavedTools&) = delete;
    SavedTools& operator=(const SavedTools&) = delete;

private:
    TCanvas& canvas_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
};

// Metafile coordinates into the target rectangle.
class Scale {
public:
    Scale(const TRect& target, int width, int height) : target_(target), width_(width), height_(height) {}
    TPoint operator()(TPoint p) const {
        return {target_.Left + Along(p.X, target_.Width(), width_), target_.Top + Along(p.Y, target_.Height(), height_)};
    }

private:
    // A metafile size of 0 leaves the value unscaled, which also avoids dividing by zero. The
    // product is taken in 64 bits before the division, which drops the fraction: 7 in a size of
    // 10, drawn into 15, gives 105 / 10 = 10.
    static int Along(int value, int targetSize, int size) {
        if (size <= 0 || targetSize == size) return value;
        return static_cast<int>(static_cast<long long>(value) * targetSize / size);
    }
    TRect target_;
    int width_, height_;
};

TRect Corners(TPoint a, TPoint b) { return TRect(a.X, a.Y, b.X, b.Y); }

// A drawing call without its tools yet.
TMetafileRecord MakeRecord(TMetafileRecordKind kind, std::vector<TPoint> points) {
    TMetafileRecord record;
    record.Kind = kind;
    record.Points = std::move(points);
    return record;
}

}  // namespace

const TClassInfo& TMetafile::StaticClass() {
    static const TClassInfo info = TPublished<TMetafile>("TMetafile", TGraphic::StaticClass()).Build();
    return info;
}

TMetafile::~TMetafile() = default;

// Without a set size the records are walked on each call. The extent starts at 0, so negative
// coordinates do not count: points at X -5, 10 and 40 give 40.
int TMetafile::Width() const {
    if (width_ > 0) return width_;
    int extent = 0;
    for (const TMetafileRecord& record : records_)
        for (const TPoint& p : record.Points) extent = std::max(extent, p.X);
    return extent;
}

int TMetafile::Height() const {
    if (height_ > 0) return height_;
    int extent = 0;
    for (const TMetafileRecord& record : records_)
        for (const TPoint& p : record.Points) extent = std::max(extent, p.Y);
    return extent;
}

// A negative width becomes 0, which Width() takes as not set, so it goes back to the extent of the
// points.
void TMetafile::SetWidth(int width) {
    width_ = std::max(0, width);
    Changed();
}

void TMetafile::SetHeight(int height) {
    height_ = std::max(0, height);
    Changed();
}

void TMetafile::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TMetafile*>(source);
    if (!other) {
        TGraphic::Assign(source);
        return;
    }
    // Assigning a metafile to itself ends here, without calling Changed.
    if (other == this) return;
    records_ = other->records_;
    width_ = other->width_;
    height_ = other->height_;
    Changed();
}

// Only the records go; a size that was set stays and still applies to what is added next.
void TMetafile::Clear() {
    records_.clear();
    Changed();
}

void TMetafile::Add(TMetafileRecord record) {
    records_.push_back(std::move(record));
    Changed();
}

std::vector<TMetafileText> TMetafile::TextRecords() const {
    std::vector<TMetafileText> texts;
    for (const TMetafileRecord& record : records_)
        if (record.Kind == TMetafileRecordKind::TextOut) texts.push_back({record.Text, record.Points.front(), record.Font.get()});
    return texts;
}

void TMetafile::PlayOn(TCanvas& canvas, const TRect& rect) const {
    const SavedTools saved(canvas);
    const Scale at(rect, Width(), Height());
    for (const TMetafileRecord& record : records_) {
        canvas.SetPen(record.Pen.get());
        canvas.SetBrush(record.Brush.get());
        canvas.SetFont(record.Font.get());
        const std::vector<TPoint>& p = record.Points;
        // Add does not check the points, so whoever builds a record must supply as many as its
        // kind reads here: one at least, two for boxes and pictures, three for a round rectangle.
        const TPoint a = at(p[0]);
        switch (record.Kind) {
        case TMetafileRecordKind::MoveTo: canvas.MoveTo(a.X, a.Y); break;
        case TMetafileRecordKind::LineTo: canvas.LineTo(a.X, a.Y); break;
        case TMetafileRecordKind::Rectangle: canvas.Rectangle(Corners(a, at(p[1]))); break;
        case TMetafileRecordKind::Ellipse: canvas.Ellipse(Corners(a, at(p[1]))); break;
        case TMetafileRecordKind::FillRect: canvas.FillRect(Corners(a, at(p[1]))); break;
        case TMetafileRecordKind::RoundRect: {
            const TPoint b = at(p[1]);
            // The third point is a size, not a position, so it is scaled from a zero origin. With
            // a metafile 200 wide drawn into 100 at Left 100, a corner of 20 becomes 10; `at`
            // would give 110.
            const TPoint corner = Scale(TRect(0, 0, rect.Width(), rect.Height()), Width(), Height())(p[2]);
            canvas.RoundRect(a.X, a.Y, b.X, b.Y, corner.X, corner.Y);
            break;
        }
        case TMetafileRecordKind::TextOut: canvas.TextOut(a.X, a.Y, record.Text); break;
        case TMetafileRecordKind::Pixel: canvas.SetPixel(a.X, a.Y, record.Color); break;
        case TMetafileRecordKind::Picture: canvas.StretchDraw(Corners(a, at(p[1])), record.Picture->Graphic()); break;
        }
    }
}

const TClassInfo& TMetafileCanvas::StaticClass() {
    static const TClassInfo info = TPublished<TMetafileCanvas>("TMetafileCanvas", TCanvas::StaticClass()).Build();
    return info;
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : metafile_(&metafile), metafileAlive_(metafile.Alive()) {}

void TMetafileCanvas::Record(TMetafileRecord record) {
    // Tested before metafile_ is used, as that plain pointer dangles once the metafile is
    // destroyed.
    if (metafileAlive_.expired()) throw EInvalidGraphicOperation("Метафайл этого холста уже освобождён");
    record.Pen = Snapshot(*Pen());
    record.Brush = Snapshot(*Brush());
    record.Font = Snapshot(*Font());
    metafile_->Add(std::move(record));
}

void TMetafileCanvas::MoveTo(int x, int y) { Record(MakeRecord(TMetafileRecordKind::MoveTo, {{x, y}})); }
void TMetafileCanvas::LineTo(int x, int y) { Record(MakeRecord(TMetafileRecordKind::LineTo, {{x, y}})); }
void TMetafileCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record(MakeRecord(TMetafileRecordKind::Rectangle, {{x1, y1}, {x2, y2}}));
}
void TMetafileCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    Record(MakeRecord(TMetafileRecordKind::RoundRect, {{x1, y1}, {x2, y2}, {x3, y3}}));
}
void TMetafileCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Record(MakeRecord(TMetafileRecordKind::Ellipse, {{x1, y1}, {x2, y2}}));
}
void TMetafileCanvas::FillRect(const TRect& r) { Record(MakeRecord(TMetafileRecordKind::FillRect, {r.TopLeft(), r.BottomRight()})); }

void TMetafileCanvas::TextOut(int x, int y, std::string_view text) {
    TMetafileRecord record = MakeRecord(TMetafileRecordKind::TextOut, {{x, y}});
    // The view may end with the call, while the record stays, so the text is copied.
    record.Text = std::string(text);
    Record(std::move(record));
}

void TMetafileCanvas::SetPixel(int x, int y, TColor color) {
    TMetafileRecord record = MakeRecord(TMetafileRecordKind::Pixel, {{x, y}});
    record.Color = color;
    Record(std::move(record));
}

void TMetafileCanvas::Draw(int x, int y, TGraphic* graphic) {
    // Tested here as well as in StretchDraw, because the graphic's size is read before that call.
    if (!graphic || graphic->Empty()) return;
    StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TMetafileCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // Copied now: what is drawn into the graphic later is not in this picture.
    auto copy = std::make_shared<TPicture>();
    copy->SetGraphic(graphic);
    TMetafileRecord record = MakeRecord(TMetafileRecordKind::Picture, {r.TopLeft(), r.BottomRight()});
    record.Picture = std::move(copy);
    Record(std::move(record));
}
