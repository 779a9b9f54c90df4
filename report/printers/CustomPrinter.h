#pragma once
// One printer as the report engine sees it: its papers and trays, its
// resolution, the paper in use with what the printer cannot print on, and
// the job the report's pages are drawn into sheet by sheet on Canvas().
// Sizes are millimetres; paper numbers are the system's (256: a custom size).

#include "report/printers/PrinterCanvas.h"
#include "report/printers/PrinterTypes.h"

#include "ui/core/Object.h"

#include <string>

class TrpCustomPrinter : public TObject {
public:
    static constexpr int CustomPaper = 256;
    static constexpr int DefaultBin = 7;
    static constexpr int NotChosen = -1;

    TrpCustomPrinter(std::string name, std::string port);
    ~TrpCustomPrinter() override;

    // Once; afterwards Initialized() says whether the printer can be used.
    virtual void Initialize() = 0;
    // Drops the job: nothing of it stays queued.
    virtual void AbortJob() = 0;
    // False when the job could not start (LastError() says why).
    virtual bool StartJob() = 0;
    virtual bool StartSheet() = 0;
    // False when the document did not reach its file or the queue.
    virtual bool EndJob() = 0;
    virtual bool EndSheet() = 0;
    // A job of bytes in the printer's own language, sent as they are: false
    // (LastError() says why) when it cannot start, a write fails, or the
    // printer does not take it when it ends.
    virtual bool StartRawJob() = 0;
    virtual bool WriteRaw(const std::string& bytes) = 0;
    virtual bool EndRawJob() = 0;
    virtual void SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) = 0;
    virtual void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                              double height, double width) = 0;
    // True when the user changed the printer's settings.
    virtual bool ShowProperties() = 0;

    // -1 when the printer has no such paper.
    int PaperIndex(int paper) const { return papers_.IndexOfNumber(paper); }
    // The custom size's number for a name the printer does not list.
    int PaperNameToNumber(const std::string& name) const;

    const std::string& Name() const { return name_; }
    const std::string& Port() const { return port_; }
    const TrpNamedNumbers& Papers() const { return papers_; }
    const TrpNamedNumbers& Bins() const { return bins_; }
    TrpPrinterCanvas* Canvas() { return &canvas_; }
    bool Initialized() const { return initialized_; }
    bool Printing() const { return printing_; }

    int DPIX() const { return dpiX_; }
    int DPIY() const { return dpiY_; }
    int PaperNumber() const { return paper_; }
    TPrinterOrientation Orientation() const { return orientation_; }
    double PaperWidth() const { return paperWidth_; }
    double PaperHeight() const { return paperHeight_; }
    double LeftMargin() const { return leftMargin_; }
    double TopMargin() const { return topMargin_; }
    double RightMargin() const { return rightMargin_; }
    double BottomMargin() const { return bottomMargin_; }
    int DefaultPaper() const { return defaultPaper_; }
    TPrinterOrientation DefaultOrientation() const { return defaultOrientation_; }
    int DefaultBinNumber() const { return defaultBin_; }
    int ChosenBin() const { return chosenBin_; }
    int ChosenDuplex() const { return chosenDuplex_; }
    void SetChosenBin(int bin) { chosenBin_ = bin; }

    // A file the job goes into (a PDF document) instead of the printer.
    std::string FileName;
    std::string Title;
    // What the last failed operation says, for the message to the user.
    const std::string& LastError() const { return lastError_; }

protected:
    void SetMargins(double left, double top, double right, double bottom);

    std::string name_, port_;
    TrpNamedNumbers papers_, bins_;
    TrpPrinterCanvas canvas_;
    int chosenBin_ = NotChosen, chosenDuplex_ = NotChosen;
    int defaultPaper_ = 0, defaultBin_ = DefaultBin, defaultDuplex_ = 0;
    TPrinterOrientation defaultOrientation_ = TPrinterOrientation::poPortrait;
    double defaultWidth_ = 0, defaultHeight_ = 0;
    int dpiX_ = 0, dpiY_ = 0;
    int paper_ = 0;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    double paperWidth_ = 0, paperHeight_ = 0;
    double leftMargin_ = 0, topMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
    bool initialized_ = false;
    bool printing_ = false;
    std::string lastError_;
};
