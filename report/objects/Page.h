#pragma once
// Report pages: the printed page with its paper, margins, columns and
// background, the dialog page, and the data page of the report's data
// components. Page lengths are millimetres; the page object's own size is
// the sheet in report pixels.

#include "report/objects/ReportComponent.h"
#include "ui/core/StringList.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/Picture.h"
#include "ui/printers/Printer.h"

#include <memory>
#include <string>

class TCanvas;
class TClassInfo;
class TEnumInfo;
class TrpBand;
class TrpDialogForm;
class TrpDataSet;
class TrpFrame;
class TrpView;

enum class TFormBorderStyle;
enum class TPosition;
enum class TWindowState;

enum class TrpDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
const TEnumInfo& TrpDuplexModeInfo();
const TEnumInfo& TPrinterOrientationInfo();

class TrpPage : public TrpComponent {
    DECLARE_CLASS_INFO
public:
    using TrpComponent::TrpComponent;
};

class TrpReportPage : public TrpPage {
    DECLARE_CLASS_INFO
public:
    static constexpr int kA4 = 9;
    static constexpr int kCustomPaper = 256;
    // The printer's automatic paper source.
    static constexpr int kAutomaticBin = 7;
    // More columns than the largest paper has millimetres across.
    static constexpr int kMaxColumns = 10000;

    explicit TrpReportPage(TComponent* owner);
    ~TrpReportPage() override;

    TPrinterOrientation Orientation() const { return orientation_; }
    // Turns the sheet: width and height swap and the margins go round with it.
    void SetOrientation(TPrinterOrientation value);
    double PaperWidth() const { return paperWidth_; }
    double PaperHeight() const { return paperHeight_; }
    // A size of its own: the paper becomes custom.
    virtual void SetPaperWidth(double value);
    virtual void SetPaperHeight(double value);
    int PaperSize() const { return paperSize_; }
    // A known standard paper takes its dimensions (turned for landscape);
    // an unknown one and a custom one keep the dimensions there are.
    virtual void SetPaperSize(int value);
    // Margins of 10 mm and the printer's default paper and orientation.
    virtual void SetDefaults();
    // The page object becomes as big as the sheet, in report pixels.
    void UpdateSize();

    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    bool MirrorMargins = false;

    int Columns() const { return columns_; }
    // Splits the printable width into equal columns and lists their left edges;
    // a count above kMaxColumns is ignored (its list alone would take gigabytes).
    void SetColumns(int value);
    double ColumnWidth = 0;
    TStrings* ColumnPositions() { return &columnPositions_; }
    void SetColumnPositions(TStrings* value) { columnPositions_.Assign(value); }

    int Bin = kAutomaticBin, BinOtherPages = kAutomaticBin;
    TrpDuplexMode Duplex = TrpDuplexMode::dmNone;

    TPicture* BackPicture() { return &backPicture_; }
    void SetBackPicture(TPicture* value) { backPicture_.Assign(value); }
    bool BackPictureVisible = true, BackPicturePrintable = true;
    TColor Color() const;
    void SetColor(TColor value);
    TrpFrame* Frame();
    void SetFrame(TrpFrame* value);

    int PageCount() const { return pageCount_; }
    // Values below 1 are ignored.
    void SetPageCount(int value);

    TrpDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TrpDataSet* value);
    // The data set's user name when there is one, else the name kept.
    std::string DataSetName() const;
    void SetDataSetName(const std::string& value);

    bool EndlessHeight = false, EndlessWidth = false, LargeDesignHeight = false;
    std::string OutlineText;
    bool PrintIfEmpty = true, PrintOnPreviousPage = false, ResetPageNumbers = false, TitleBeforeHeader = true;
    TStrings* HGuides() { return &hGuides_; }
    void SetHGuides(TStrings* value) { hGuides_.Assign(value); }
    TStrings* VGuides() { return &vGuides_; }
    void SetVGuides(TStrings* value) { vGuides_.Assign(value); }
    // Script procedure names.
    std::string OnAfterPrint, OnBeforePrint, OnManualBuild;

    // The first direct object of the class or a class derived from it, or none.
    TrpComponent* FindBand(const TClassInfo& bandClass) const;
    // Whether a subreport of the report shows this page.
    bool IsSubReport() const;
    // Set while the page is drawn on a printer.
    bool IsPrinting() const { return printing_; }
    void SetPrinting(bool value) { printing_ = value; }
    // The background view over the printable area, at the margins.
    void DrawBackground(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY);

    // Children and bands are arranged in the printable area; the page keeps the sheet's size.
    void ArrangeChildren() override;
    std::string DescriptionText() const override { return TableText("obRepPage"); }
    std::string BaseName() const override { return "Page"; }
    void Notification(TComponent* component, TOperation operation) override;

    // Printable size in report pixels.
    double PrintableWidth() const;
    double PrintableHeight() const;

protected:
    // Stores the paper's size as it is (the paper kind stays) and resizes the page.
    void StorePaperDimensions(double width, double height);

private:
    void PlaceBand(TrpBand& band) const;

    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    double paperWidth_ = 0, paperHeight_ = 0;
    int paperSize_ = 0;
    int columns_ = 0;
    int pageCount_ = 1;
    TStringList columnPositions_, hGuides_, vGuides_;
    TPicture backPicture_;
    std::unique_ptr<TrpView> background_;
    TrpDataSet* dataSet_ = nullptr;
    std::string dataSetName_;
    bool printing_ = false;
};

// A page that is a window at run time: its objects are placed in the
// window, so their absolute positions start at it. Its look is stored and
// given to the window; its string events name script procedures, called
// with the window as the sender while the window is shown modally.
class TrpDialogPage : public TrpPage {
    DECLARE_CLASS_INFO
public:
    explicit TrpDialogPage(TComponent* owner);
    ~TrpDialogPage() override;

    TrpDialogForm* Form() const { return form_.get(); }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value) { borderStyle_ = value; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value) { windowState_ = value; }

    // The window follows; a size read from a template that stores a client
    // size is left to that.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    // The window's client size; setting it sizes the page to the window.
    double ClientWidth() const;
    void SetClientWidth(double value);
    double ClientHeight() const;
    void SetClientHeight(double value);

    // Shows the window modally with its events routed to the page's script
    // procedures; its modal result.
    int ShowModal();
    int ModalResult() const;
    void SetModalResult(int value);

    std::string OnActivate, OnClick, OnCloseQuery, OnDeactivate, OnHide, OnKeyDown, OnKeyPress, OnKeyUp, OnShow,
        OnResize;

    std::string DescriptionText() const override { return TableText("obDlgPage"); }

protected:
    void ApplyFontChange() override;

private:
    void RouteEvents();
    void TakeWindowBounds();
    void CallEvent(const std::string& eventName);

    std::unique_ptr<TrpDialogForm> form_;
    TFormBorderStyle borderStyle_;
    std::string caption_;
    TColor color_;
    TPosition position_;
    TWindowState windowState_;
    double storedClientWidth_ = 0, storedClientHeight_ = 0;
    bool runAlways_ = false;
};

class TrpDataPage : public TrpPage {
    DECLARE_CLASS_INFO
public:
    explicit TrpDataPage(TComponent* owner);
    static constexpr double kSize = 1000;
    std::string DescriptionText() const override { return TableText("obDataPage"); }
};
