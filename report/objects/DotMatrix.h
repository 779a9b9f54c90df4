#pragma once
// Dot-matrix objects: text, lines and printer commands laid on a grid of
// printer character cells (a tenth of an inch wide, 17 units high). They
// snap to the grid as they are placed; the text is always Courier New 12
// with the bold, italic and underline bits of a dot-matrix style set.

#include "report/objects/LineView.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "ui/core/Set.h"

#include <string>

inline constexpr double kDotMatrixCellWidth = 9.6;
inline constexpr int kDotMatrixCellHeight = 17;
// The nearest column or row boundary, halves to the even cell.
double NearestColumn(double v);
double NearestRow(double v);

enum class TrpDMPFontStyle {
    fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi
};
using TrpDMPFontStyles = TSet<TrpDMPFontStyle>;
const TEnumInfo& TrpDMPFontStyleInfo();

class TrpDMPMemoView : public TrpCustomMemoView {
    DECLARE_CLASS_INFO
public:
    explicit TrpDMPMemoView(TComponent* owner);

    TrpDMPFontStyles FontStyle() const { return fontStyle_; }
    void SetFontStyle(TrpDMPFontStyles value);
    // Resets the font to Courier New 12 in the style's bold, italic and
    // underline, with no gaps and no extra spacing.
    void ApplyFontStyle();
    // Kept for a dot-matrix printer; nothing here reads it.
    bool TruncOutboundText = false;

    // Following the parent on a dot-matrix page also takes the page's style set.
    void SetParentFont(bool value) override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    // Whole cells.
    double CalcHeight() override;
    double CalcWidth() override;
    // The frame lies half a cell outside the text cells.
    void PaintFrame() override;
    std::string DescriptionText() const override { return TableText("obDMPText"); }
    std::string DifferenceText(const TrpComponent& reference) const override;

private:
    TrpDMPFontStyles fontStyle_;
};

class TrpDMPLineView : public TrpCustomLineView {
    DECLARE_CLASS_INFO
public:
    using TrpCustomLineView::TrpCustomLineView;

    TrpDMPFontStyles FontStyle() const { return fontStyle_; }
    void SetFontStyle(TrpDMPFontStyles value);

    void SetParentFont(bool value) override;
    // Lines run through the middle of cells; the height is not snapped.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    std::string DescriptionText() const override { return TableText("obDMPLine"); }
    std::string DifferenceText(const TrpComponent& reference) const override;

private:
    TrpDMPFontStyles fontStyle_;
};

class TrpDMPCommand : public TrpView {
    DECLARE_CLASS_INFO
public:
    using TrpView::TrpView;

    // A control sequence for the printer at this place of the page.
    std::string Command;

    void SetLeft(double value) override;
    void SetTop(double value) override;
    std::string DescriptionText() const override { return TableText("obDMPCmd"); }
    std::string DifferenceText(const TrpComponent& reference) const override;
};

// A page whose paper and margins are whole cells, in Courier New 12.
class TrpDMPPage : public TrpReportPage {
    DECLARE_CLASS_INFO
public:
    explicit TrpDMPPage(TComponent* owner);

    TrpDMPFontStyles FontStyle() const { return fontStyle_; }
    // The objects below that follow their parent's font take it anew.
    void SetFontStyle(TrpDMPFontStyles value);
    void ApplyFontStyle();

    // Rounded to whole columns and rows.
    void SetPaperWidth(double value) override;
    void SetPaperHeight(double value) override;
    void SetPaperSize(int value) override;
    // One cell of margin all round; the paper cut down to whole cells.
    void SetDefaults() override;

private:
    TrpDMPFontStyles fontStyle_;
    // While the report page takes its defaults, its paper is not rounded yet.
    bool takingDefaults_ = false;
};

// The three dot-matrix objects in the report object registry, and out again.
void RegisterDotMatrixObjects();
void UnregisterDotMatrixObjects();
