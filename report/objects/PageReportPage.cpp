/*
 * Ties a report page to its data set and paints its background. Colour and frame are not kept by
 * the page but passed on to a private view, which DrawBackground also uses for painting. The data
 * set is held both as a pointer and as a name, so the name outlives a data set that is freed.
 */
#include "report/bands/Subreport.h"
#include "report/data/DataSet.h"
#include "report/data/DataSetList.h"
#include "report/objects/Page.h"
#include "report/objects/View.h"
#include "report/utils/PictureDrawing.h"
#include "report/utils/ReportUnits.h"

TrpReportPage::TrpReportPage(TComponent* owner) : TrpPage(owner), background_(std::make_unique<TrpView>(nullptr)) {
    background_->SetColor(clNone);
    SetPaperSize(kA4);
}

// Takes the page off the data set's notification list before the page is gone.
TrpReportPage::~TrpReportPage() { SetDataSet(nullptr); }

TColor TrpReportPage::Color() const { return background_->Color(); }
void TrpReportPage::SetColor(TColor value) { background_->SetColor(value); }
TrpFrame* TrpReportPage::Frame() { return background_->Frame(); }
void TrpReportPage::SetFrame(TrpFrame* value) { background_->SetFrame(value); }

void TrpReportPage::SetPageCount(int value) {
    if (value >= 1) pageCount_ = value;
}

void TrpReportPage::SetDataSet(TrpDataSet* value) {
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = value;
    // Setting null drops the pointer but keeps the last name.
    if (dataSet_) {
        dataSet_->FreeNotification(this);
        dataSetName_ = dataSet_->UserName();
    }
}

std::string TrpReportPage::DataSetName() const { return dataSet_ ? dataSet_->UserName() : dataSetName_; }

void TrpReportPage::SetDataSetName(const std::string& value) {
    dataSetName_ = value;
    SetDataSet(LookUpDataSet(*this, dataSet_, value));
    // SetDataSet puts the found data set's own name here, so the requested one is written again.
    dataSetName_ = value;
}

void TrpReportPage::Notification(TComponent* component, TOperation operation) {
    TrpPage::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSet_) dataSet_ = nullptr;
}

TrpComponent* TrpReportPage::FindBand(const TClassInfo& bandClass) const {
    // Derived classes match too, and the first match in object order wins.
    for (TrpComponent* object : Objects())
        if (object->InheritsFrom(bandClass)) return object;
    return nullptr;
}

bool TrpReportPage::IsSubReport() const { return SubreportOfPage(*this) != nullptr; }

void TrpReportPage::DrawBackground(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) {
    // Done before the early return, so the view has the printable size even when nothing is
    // painted.
    background_->SetBounds(0, 0, PrintableWidth(), PrintableHeight());
    if (!BackPictureVisible || (printing_ && !BackPicturePrintable)) return;
    TrpView& view = *background_;
    view.PrepareDrawing(canvas, scaleX, scaleY, offsetX + LeftMargin * fr01cm * scaleX,
                        offsetY + TopMargin * fr01cm * scaleY);
    view.PaintBackground();
    if (TGraphic* graphic = backPicture_.Graphic()) {
        const auto& d = view.Device();
        rpDrawPicture(canvas, TRect(d.X, d.Y, d.X1, d.Y1), *graphic, clNone, false, false, printing_);
    }
    // The frame comes last so that the picture cannot cover it.
    view.PaintFrame();
}
