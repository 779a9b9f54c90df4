// The metafile's file form: a record stream of our own, little-endian.
//
//   header   "VZMF", u16 version (1), i32 width and i32 height set
//            (0: the drawing's extent), u32 record count
//   record   u8 kind (TMetafileRecordKind), u8 point count, the points as
//            i32 x, i32 y; the pen (i32 colour, i32 width, u8 style, u8
//            mode); the brush (i32 colour, u8 style, u8 pattern flag, the
//            pattern bitmap as a picture when set); the font (text name,
//            i32 height, i32 colour, u8 style bits, u8 character set, u8
//            pitch, i32 orientation, u8 quality); then by kind: TextOut its
//            text, Pixel its i32 colour, Picture its picture
//   text     u32 byte count, the UTF-8 bytes
//   picture  text class name, u32 byte count, the graphic's own stream form
//
// Reading checks every count against what the stream still holds before
// anything is made, so a damaged or cut file is refused, never read past.

#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Stream.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Metafile.h"
#include "ui/graphics/Picture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::array<char, 4> kMagic{'V', 'Z', 'M', 'F'};
constexpr std::uint16_t kVersion = 1;
// Metafiles drawn into metafiles: deeper than this is taken as damage, not
// followed down the stack.
constexpr int kMaxNesting = 16;
constexpr std::uint8_t kPatternFlag = 1;

thread_local int nesting = 0;

const char* const kCutMessage = "Файл метафайла обрезан";

[[noreturn]] void Damaged(const std::string& what) { throw EInvalidGraphic("Файл метафайла повреждён: " + what); }

std::size_t PointCountOf(TMetafileRecordKind kind) {
    switch (kind) {
        case TMetafileRecordKind::MoveTo:
        case TMetafileRecordKind::LineTo:
        case TMetafileRecordKind::TextOut:
        case TMetafileRecordKind::Pixel: return 1;
        case TMetafileRecordKind::RoundRect: return 3;
        default: return 2;
    }
}

class RecordWriter {
public:
    explicit RecordWriter(TStream& stream) : stream_(stream) {}

    void Bytes(const void* data, std::size_t count) { stream_.WriteBuffer(data, static_cast<std::int64_t>(count)); }
    void U8(std::uint8_t value) { Bytes(&value, 1); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Picture(TGraphic& graphic) {
        Text(graphic.ClassName());
        TMemoryStream bytes;
        graphic.SaveToStream(bytes);
        U32(static_cast<std::uint32_t>(bytes.Size()));
        Bytes(bytes.Memory(), static_cast<std::size_t>(bytes.Size()));
    }

private:
    void Little(std::uint32_t value, int count) {
        std::uint8_t bytes[4];
        for (int i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        Bytes(bytes, static_cast<std::size_t>(count));
    }
    TStream& stream_;
};

class RecordReader {
public:
    explicit RecordReader(TStream& stream) : stream_(stream), end_(stream.Size()) {}

    void Bytes(void* data, std::int64_t count) {
        if (count > end_ - stream_.Position()) throw EInvalidGraphic(kCutMessage);
        stream_.ReadBuffer(data, count);
    }
    std::uint8_t U8() {
        std::uint8_t value = 0;
        Bytes(&value, 1);
        return value;
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return Little(4); }
    std::int32_t I32() { return static_cast<std::int32_t>(Little(4)); }
    std::string Text() {
        const std::uint32_t count = U32();
        if (count > end_ - stream_.Position()) throw EInvalidGraphic(kCutMessage);
        std::string text(count, '\0');
        Bytes(text.data(), count);
        return text;
    }
    template <class Enum>
    Enum Ordinal(Enum last, const char* what) {
        const std::uint8_t value = U8();
        if (value > static_cast<std::uint8_t>(last)) Damaged(what);
        return static_cast<Enum>(value);
    }
    // The graphic of a picture, read by its own class from its own bytes.
    std::unique_ptr<TGraphic> Graphic() {
        const std::string name = Text();
        const TClassInfo* graphicClass =
            name == TMetafile::StaticClass().Name() ? &TMetafile::StaticClass() : TPicture::GraphicClassNamed(name);
        if (!graphicClass || !graphicClass->CanCreate()) Damaged("рисунок неизвестного вида «" + name + "»");
        const std::uint32_t count = U32();
        if (count > end_ - stream_.Position()) throw EInvalidGraphic(kCutMessage);
        TMemoryStream bytes;
        bytes.SetSize(count);
        Bytes(bytes.Memory(), count);
        std::unique_ptr<TPersistent> made(graphicClass->Create(nullptr));
        auto* graphic = dynamic_cast<TGraphic*>(made.get());
        if (!graphic) Damaged("«" + name + "» не рисунок");
        made.release();
        std::unique_ptr<TGraphic> owned(graphic);
        try {
            owned->LoadFromStream(bytes);
        } catch (const Exception& error) {
            // The picture's own reader may speak another language: the file's fault is named here.
            Damaged("рисунок «" + name + "» не читается (" + error.what() + ")");
        }
        return owned;
    }

private:
    std::uint32_t Little(int count) {
        std::uint8_t bytes[4] = {};
        Bytes(bytes, count);
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        return value;
    }
    TStream& stream_;
    std::int64_t end_;
};

void WriteTools(RecordWriter& out, const TMetafileRecord& record) {
    const TPen& pen = *record.Pen;
    out.I32(pen.Color());
    out.I32(pen.Width());
    out.U8(static_cast<std::uint8_t>(pen.Style()));
    out.U8(static_cast<std::uint8_t>(pen.Mode()));

    const TBrush& brush = *record.Brush;
    out.I32(brush.Color());
    out.U8(static_cast<std::uint8_t>(brush.Style()));
    out.U8(brush.Bitmap() ? kPatternFlag : 0);
    if (const TBitmap* pattern = brush.Bitmap()) {
        TBitmap copy;  // saving needs a graphic of its own
        copy.Assign(pattern);
        out.Picture(copy);
    }

    const TFont& font = *record.Font;
    out.Text(font.Name());
    out.I32(font.Height());
    out.I32(font.Color());
    out.U8(static_cast<std::uint8_t>(font.Style().Mask()));
    out.U8(static_cast<std::uint8_t>(font.Charset()));
    out.U8(static_cast<std::uint8_t>(font.Pitch()));
    out.I32(font.Orientation());
    out.U8(static_cast<std::uint8_t>(font.Quality()));
}

void ReadTools(RecordReader& in, TMetafileRecord& record) {
    auto pen = std::make_shared<TPen>();
    pen->SetColor(in.I32());
    const std::int32_t width = in.I32();
    if (width < 0) Damaged("толщина пера " + std::to_string(width));
    pen->SetWidth(width);
    pen->SetStyle(in.Ordinal(TPenStyle::psInsideFrame, "вид пера"));
    pen->SetMode(in.Ordinal(TPenMode::pmNotXor, "режим пера"));

    auto brush = std::make_shared<TBrush>();
    brush->SetColor(in.I32());
    brush->SetStyle(in.Ordinal(TBrushStyle::bsDiagCross, "вид кисти"));
    const std::uint8_t pattern = in.U8();
    if (pattern > kPatternFlag) Damaged("признак узора кисти");
    if (pattern) {
        std::unique_ptr<TGraphic> graphic = in.Graphic();
        auto* bitmap = dynamic_cast<TBitmap*>(graphic.get());
        if (!bitmap) Damaged("узор кисти не точечный рисунок");
        brush->SetBitmap(bitmap);
    }

    auto font = std::make_shared<TFont>();
    font->SetName(in.Text());
    font->SetHeight(in.I32());
    font->SetColor(in.I32());
    const std::uint8_t styles = in.U8();
    if (styles >= 1u << (static_cast<int>(TFontStyle::fsStrikeOut) + 1)) Damaged("начертание шрифта");
    font->SetStyle(TFontStyles::FromMask(styles));
    font->SetCharset(in.U8());
    font->SetPitch(in.Ordinal(TFontPitch::fpFixed, "шаг шрифта"));
    font->SetOrientation(in.I32());
    font->SetQuality(in.Ordinal(TFontQuality::fqClearType, "качество шрифта"));

    record.Pen = std::move(pen);
    record.Brush = std::move(brush);
    record.Font = std::move(font);
}

TMetafileRecord ReadRecord(RecordReader& in) {
    TMetafileRecord record;
    record.Kind = in.Ordinal(TMetafileRecordKind::Picture, "вид записи");
    const std::size_t points = in.U8();
    if (points != PointCountOf(record.Kind)) Damaged("число точек записи " + std::to_string(points));
    for (std::size_t i = 0; i < points; ++i) {
        const std::int32_t x = in.I32();
        record.Points.push_back({x, in.I32()});
    }
    ReadTools(in, record);
    switch (record.Kind) {
        case TMetafileRecordKind::TextOut: record.Text = in.Text(); break;
        case TMetafileRecordKind::Pixel: record.Color = in.I32(); break;
        case TMetafileRecordKind::Picture: {
            std::unique_ptr<TGraphic> graphic = in.Graphic();
            auto picture = std::make_shared<TPicture>();
            picture->SetGraphic(graphic.get());
            record.Picture = std::move(picture);
            break;
        }
        default: break;
    }
    return record;
}

}  // namespace

void TMetafile::SaveToStream(TStream& stream) {
    RecordWriter out(stream);
    out.Bytes(kMagic.data(), kMagic.size());
    out.U16(kVersion);
    out.I32(width_);
    out.I32(height_);
    out.U32(static_cast<std::uint32_t>(records_.size()));
    for (const TMetafileRecord& record : records_) {
        out.U8(static_cast<std::uint8_t>(record.Kind));
        out.U8(static_cast<std::uint8_t>(record.Points.size()));
        for (const TPoint& p : record.Points) {
            out.I32(p.X);
            out.I32(p.Y);
        }
        WriteTools(out, record);
        switch (record.Kind) {
            case TMetafileRecordKind::TextOut: out.Text(record.Text); break;
            case TMetafileRecordKind::Pixel: out.I32(record.Color); break;
            case TMetafileRecordKind::Picture: out.Picture(*record.Picture->Graphic()); break;
            default: break;
        }
    }
}

void TMetafile::LoadFromStream(TStream& stream) {
    if (nesting >= kMaxNesting) Damaged("метафайлы вложены друг в друга слишком глубоко");
    ++nesting;
    ScopeExit leave([] { --nesting; });

    RecordReader in(stream);
    std::array<char, 4> magic{};
    in.Bytes(magic.data(), magic.size());
    if (magic != kMagic) throw EInvalidGraphic("Это не файл метафайла");
    if (const std::uint16_t version = in.U16(); version != kVersion)
        throw EInvalidGraphic("Версия файла метафайла " + std::to_string(version) + " не поддерживается");
    const std::int32_t width = in.I32();
    const std::int32_t height = in.I32();
    if (width < 0 || height < 0) Damaged("размер " + std::to_string(width) + "×" + std::to_string(height));
    const std::uint32_t count = in.U32();
    // Read whole before anything changes: a refused file leaves the metafile as it was.
    std::vector<TMetafileRecord> records;
    for (std::uint32_t i = 0; i < count; ++i) records.push_back(ReadRecord(in));
    records_ = std::move(records);
    width_ = width;
    height_ = height;
    Changed();
}
