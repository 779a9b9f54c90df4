/*
 * Lays out text with simple HTML tags on a chart canvas, drawing it or only measuring it.
 * HtmlWriter cuts the text into tags and runs of plain text: a tag changes the canvas font or the
 * writer's position, a run is placed at that position and moves it on. Drawing and measuring go
 * through the same code and differ only in the display flag. Tags work on the canvas's own font,
 * in measuring too, and the stacks that closing tags use outlive a single call.
 */
#include "chart/text/HtmlText.h"

#include "chart/canvas/ChartCanvas3D.h"
#include "chart/text/HtmlTags.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"
#include "ui/graphics/Graphic.h"

#include <algorithm>
#include <vector>

// Both hooks are empty until somebody assigns them; pictures then appear as placeholders.
THtmlGraphicHook& HtmlGraphicHook() {
    static THtmlGraphicHook hook;
    return hook;
}

THtmlFileLoadHook& HtmlFileLoadHook() {
    static THtmlFileLoadHook hook;
    return hook;
}

namespace {

constexpr const char* kLineBreak = "\r\n";

// Shared by every call for the whole run, so a tag left open in one text
// can still be closed by "</>" in a later one.
std::vector<std::string>& StyleStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Holds whole fonts as FONT tags, each saved before a tag changed the font.
std::vector<std::string>& FontStack() {
    static std::vector<std::string> stack;
    return stack;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

class HtmlWriter {
public:
    // The line height starts as the font's and not as 0, so the first run stays at y instead of
    // stepping down a line.
    HtmlWriter(TChartCanvas& canvas, int x, int y, bool display)
        : canvas_(canvas), x_(x), y_(y), left_(x), lineHeight_(canvas.FontLineHeight()), display_(display) {}

    void Write(const std::string& text) {
        std::string_view rest = text;
        while (!rest.empty()) {
            // Each pass takes either one tag or the text up to the next "<", so "a<B>b" becomes
            // "a", "<B>" and "b". A "<" without a ">" raises, by which time the tokens before it
            // have been handled.
            const std::size_t open = rest.find('<');
            std::size_t length = rest.size();
            if (open == 0) {
                const std::size_t close = rest.find('>');
                if (close == std::string_view::npos)
                    throw HtmlParserException("Missing > at " + std::string(rest.substr(1)));
                length = close + 1;
            } else if (open != std::string_view::npos) {
                length = open;
            }
            Token(std::string(rest.substr(0, length)));
            rest.remove_prefix(length);
        }
    }

    platform::SIZE Extent() const { return extent_; }

private:
    void Token(std::string token) {
        fontPushed_ = false;
        // Only a text token can begin with a line break, since a tag begins with "<".
        if (StartsWith(token, kLineBreak)) {
            y_ += canvas_.FontLineHeight();
            x_ = left_;
            lineHeight_ = 0;
            token.erase(0, 2);
            if (token.empty()) return;
        }
        // The upper-cased copy is for comparing, the original for anything shown. An unknown tag
        // is written out as ordinary text. Text leaves lastFontPushed_ alone, so it still
        // describes the last known tag when "</>" arrives.
        if (Tag(AnsiUpperCase(token), token))
            lastFontPushed_ = fontPushed_;
        else
            Run(token);
    }

    TFont& Font() { return canvas_.Font(); }

    void PushFont() {
        // Must run before the font is changed, since it saves the font as it is now.
        FontStack().push_back(SavedFontTag(Font()));
        fontPushed_ = true;
    }

    void PopFont() {
        // A closing tag with nothing saved is ignored.
        if (FontStack().empty()) return;
        // A copy, because pop_back destroys the string it comes from.
        const std::string saved = FontStack().back();
        FontStack().pop_back();
        ApplyFontTag(Font(), saved);
    }

    void AddStyle(TFontStyle style, const std::string& tag) {
        Font().SetStyle(Font().Style() + TFontStyles{style});
        // The opening tag is kept so that "</>" can build the matching closing one.
        StyleStack().push_back(tag);
    }

    void RemoveStyle(TFontStyle style) { Font().SetStyle(Font().Style() - TFontStyles{style}); }

    // Handles a tag; false for anything that is no tag this writer knows.
    bool Tag(const std::string& tag, const std::string& original) {
        static const struct {
            const char* tag;
            int size;
        } headings[] = {{"<H1>", 48}, {"<H2>", 36}, {"<H3>", 24}, {"<H4>", 18}, {"<H5>", 12}, {"<H6>", 8}};
        static const struct {
            const char* open;
            const char* close;
            TFontStyle style;
        } styles[] = {{"<B>", "</B>", TFontStyle::fsBold},
                      {"<BOLD>", "</BOLD>", TFontStyle::fsBold},
                      {"<STRONG>", "</STRONG>", TFontStyle::fsBold},
                      {"<I>", "</I>", TFontStyle::fsItalic},
                      {"<U>", "</U>", TFontStyle::fsUnderline},
                      {"<STRIKE>", "</STRIKE>", TFontStyle::fsStrikeOut}};

        if (tag == "<BR>" || tag == "<P>") {
            // Only ends the line here; the line height of 0 makes the next run step down by the
            // height of its own font.
            x_ = left_;
            lineHeight_ = 0;
        } else if (tag == "<BIG>" || tag == "<SMALL>") {
            PushFont();
            ChangeFontSize(Font(), tag == "<BIG>" ? 2 : -2);
        } else if (tag == "<SUB>") {
            PushFont();
            Font().SetSize(Font().Size() / 2);
            y_ += canvas_.FontLineHeight();
        } else if (tag == "</SUB>") {
            PopFont();
            y_ -= canvas_.FontLineHeight();
        } else if (tag == "<SUPER>") {
            PushFont();
            Font().SetSize(Font().Size() / 2);
            y_ -= canvas_.FontLineHeight() / 2;
        } else if (tag == "</SUPER>") {
            PopFont();
            y_ += canvas_.FontLineHeight() / 2;
        } else if (tag == "<PRE>") {
            PushFont();
            // The name is quoted as in a user's tag; HtmlAttributes takes the quotes off.
            ApplyFontTag(Font(), "<FONT NAME=\"COURIER NEW\">");
        } else if (tag == "</PRE>" || StartsWith(tag, "</FONT")) {
            PopFont();
        } else if (tag == "<CENTER>" || tag == "</CENTER>") {
            center_ = tag == "<CENTER>";
        } else if (StartsWith(tag, "<FONT ")) {
            PushFont();
            // Works on the upper-cased tag, so a font name arrives in capitals.
            ApplyFontTag(Font(), tag);
        } else if (tag == "</>") {
            // Undoes the last known tag if that one saved a font, otherwise the latest style. For
            // "<B>text</>" the stack gives "<B>", which becomes "</B>" and is handled by a second
            // call. With an empty stack the text is "</", which matches nothing, and the result is
            // ignored.
            if (lastFontPushed_) {
                PopFont();
            } else {
                std::string top;
                if (!StyleStack().empty()) {
                    top = StyleStack().back();
                    StyleStack().pop_back();
                }
                Tag("</" + (top.empty() ? top : top.substr(1)), original);
            }
        } else if (tag == "<HR>") {
            Rule();
        } else if (StartsWith(tag, "<IMG ")) {
            // Takes the original text, so the file name keeps its case.
            Image(original);
        } else {
            for (const auto& h : headings)
                if (tag == h.tag) {
                    PushFont();
                    Font().SetSize(h.size);
                    return true;
                }
            for (const auto& s : styles) {
                if (tag == s.open) {
                    AddStyle(s.style, tag);
                    return true;
                }
                if (tag == s.close) {
                    RemoveStyle(s.style);
                    return true;
                }
            }
            return false;
        }
        return true;
    }

    void Run(std::string text) {
        // "&lt;" and "&gt;" go before "&amp;", so "&amp;lt;" ends as the text "&lt;" and not as
        // "<".
        ReplaceAll(text, "&lt;", "<");
        ReplaceAll(text, "&gt;", ">");
        ReplaceAll(text, "&amp;", "&");
        ReplaceAll(text, "&quot;", "\"");
        bool lineEnd = false;
        // A break at the end is taken off before measuring and takes effect only after the run is
        // placed.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, kLineBreak) == 0) {
            text.erase(text.size() - 2);
            lineEnd = true;
        }
        if (!text.empty()) {
            const int w = canvas_.TextWidth(text);
            if (center_) {
                auto* gdi = dynamic_cast<TChartCanvas3D*>(&canvas_);
                const TRect bounds = gdi ? gdi->CanvasBounds() : TRect{};
                // Centres each run by itself: bounds of 0 to 400 and a width of 100 give x = 150.
                // A canvas that is no TChartCanvas3D has empty bounds here, which centres the run
                // on 0.
                x_ = (bounds.Left + bounds.Right) / 2 - w / 2;
            }
            const int h = canvas_.TextHeight(text);
            // 0 marks a new line, and the step down happens here because only now is the font of
            // its first run known.
            if (lineHeight_ == 0) {
                lineHeight_ = canvas_.FontLineHeight();
                y_ += lineHeight_;
            } else if (h < lineHeight_) {
                // Lowers a smaller run towards the foot of the line: a height of 12 on a line of
                // 20 moves it down by 7.
                y_ += lineHeight_ - h - 1;
            }
            if (display_) canvas_.TextOut(x_, y_, text);
            x_ += w;
            // Keeps the furthest right position, which equals a width only when the writer starts
            // at x = 0, as MeasureHtmlText does. The height kept below is that of the tallest
            // line.
            extent_.cx = std::max<int>(extent_.cx, x_);
            lineHeight_ = std::max(lineHeight_, h);
            extent_.cy = std::max<int>(extent_.cy, lineHeight_);
        }
        if (lineEnd) {
            lineHeight_ = 0;
            x_ = left_;
        }
    }

    void Rule() {
        x_ = left_;
        if (display_) {
            canvas_.Pen().SetStyle(TPenStyle::psSolid);
            canvas_.Pen().SetWidth(1);
            canvas_.Pen().SetColor(static_cast<TColor>(0x808080));
            canvas_.HorizontalLine(left_, left_ + 100, y_);
        }
        // Moves on when measuring too, so that later text gets the same place in both modes.
        y_ += canvas_.FontLineHeight();
    }

    void Image(const std::string& original) {
        // Skips the 5 characters of "<IMG "; the closing ">" is dropped below.
        std::string attributes = original.substr(5);
        if (StartsWith(attributes, kLineBreak)) attributes.erase(0, 2);
        if (!attributes.empty() && attributes.back() == '>') attributes.pop_back();
        int width = 0, height = 0;
        std::string source;
        for (const auto& [name, value] : HtmlAttributes(attributes)) {
            if (name == "WIDTH") width = StrToInt(value);
            else if (name == "HEIGHT") height = StrToInt(value);
            else if (name == "SRC") source = value;
        }
        // Without a source neither a picture nor a placeholder is shown.
        if (source.empty()) return;
        if (!Picture(source, width, height)) Placeholder(width, height);
    }

    // False when the picture cannot be had or drawn.
    bool Picture(const std::string& source, int width, int height) {
        const std::size_t dot = source.rfind('.');
        // The extension keeps its dot and is upper-cased, as in ".BMP"; a name without a dot gives
        // an empty one.
        const std::string extension = dot == std::string::npos ? std::string() : AnsiUpperCase(source.substr(dot));
        if (!HtmlGraphicHook() || !HtmlFileLoadHook()) return false;
        try {
            std::unique_ptr<TGraphic> graphic = HtmlGraphicHook()(extension);
            if (!graphic) return false;
            TMemoryStream stream;
            // The load hook reports success with 0; an empty stream counts as a failure as well.
            if (HtmlFileLoadHook()(source, stream) != 0 || stream.Size() == 0) return false;
            // Reading has to start at the beginning of what the hook has just written.
            stream.SetPosition(0);
            graphic->LoadFromStream(stream);
            // A size of 0 means none was given, so the picture's own is used. One given side does
            // not scale the other.
            if (width == 0) width = graphic->Width();
            if (height == 0) height = graphic->Height();
            if (display_) {
                if (width == graphic->Width() && height == graphic->Height())
                    canvas_.Draw(x_, y_, graphic.get());
                else
                    canvas_.StretchDraw(TRect{x_, y_, x_ + width, y_ + height}, graphic.get());
            }
        } catch (const std::exception&) {
            // a broken picture is shown as the placeholder
            return false;
        }
        // Reached only after success, and in measuring as well, where the picture is loaded for
        // its size.
        x_ += width;
        y_ += height;
        return true;
    }

    void Placeholder(int width, int height) {
        if (!display_) return;
        // Uses 40 pixels for a side that was not given. The position does not move on.
        const int right = x_ + (width == 0 ? 40 : width), bottom = y_ + (height == 0 ? 40 : height);
        canvas_.Pen().SetStyle(TPenStyle::psSolid);
        canvas_.Pen().SetWidth(1);
        canvas_.Pen().SetColor(static_cast<TColor>(0x0000FF));
        canvas_.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas_.Brush().SetColor(clWhite);
        canvas_.Rectangle(x_, y_, right, bottom);
        // Rectangle leaves out its right and bottom edge in the GDI manner, so the diagonals aim
        // one pixel further in.
        canvas_.Line(x_, y_, right - 1, bottom - 1);
        canvas_.Line(x_, bottom - 1, right - 1, y_);
    }

    TChartCanvas& canvas_;
    int x_, y_;
    int left_;
    // Height of the current line so far; 0 means that the next run begins a new one.
    int lineHeight_;
    bool center_ = false;
    bool display_;
    bool fontPushed_ = false;
    bool lastFontPushed_ = false;
    platform::SIZE extent_;
};

}  // namespace

void DrawHtmlText(TChartCanvas& canvas, int x, int y, const std::string& text) {
    HtmlWriter(canvas, x, y, true).Write(text);
}

platform::SIZE MeasureHtmlText(TChartCanvas& canvas, const std::string& text) {
    // Starts at 0, 0 so that the furthest x reached is the width itself.
    HtmlWriter writer(canvas, 0, 0, false);
    writer.Write(text);
    return writer.Extent();
}
