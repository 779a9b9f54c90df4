/*
 * Lists the published properties of views and stretcheable views, writes out how a view differs
 * from a reference, and keeps a view tied to its data set. The tie is held twice, as a pointer and
 * as a name: SetDataSet and SetDataSetName deal with both, while Notification drops the pointer
 * alone, so the name outlives a freed data set. The class tables are local statics, built at the
 * first call on top of the parent class's table.
 */
#include "report/objects/View.h"

#include "report/data/DataSet.h"
#include "report/data/DataSetList.h"

#include "report/xml/XmlText.h"
#include "ui/core/PublishedProperties.h"

namespace {

// The names stand in the order of the enumerators, so position 1 is smAlways: the default given to
// ShiftMode below and the value a new view starts with.
const TEnumInfo& ShiftModeInfo() {
    static const TEnumInfo info("TrpShiftMode", {"smDontShift", "smAlways", "smWhenOverlapped"});
    return info;
}

const TEnumInfo& StretchModeInfo() {
    static const TEnumInfo info("TrpStretchMode", {"smDontStretch", "smActualHeight", "smMaxHeight"});
    return info;
}

}  // namespace

const TEnumInfo& TrpAlignInfo() {
    static const TEnumInfo info("TrpAlign", {"baNone", "baLeft", "baRight", "baCenter", "baWidth", "baBottom", "baClient"});
    return info;
}

const TClassInfo& TrpView::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpView>("TrpView", TrpReportComponent::StaticClass())
            .Enumeration("Align", TrpAlignInfo(), &TrpView::Align, &TrpView::SetAlign, 0)
            .Boolean("Printable", &TrpView::Printable, &TrpView::SetPrintable, true)
            .Enumeration("ShiftMode", ShiftModeInfo(), &TrpView::ShiftMode, &TrpView::SetShiftMode, 1)
            .Float("Left", &TrpComponent::Left, &TrpComponent::SetLeft)
            .Float("Top", &TrpComponent::Top, &TrpComponent::SetTop)
            .Float("Width", &TrpComponent::Width, &TrpComponent::SetWidth)
            .Float("Height", &TrpComponent::Height, &TrpComponent::SetHeight)
            .Integer("GroupIndex", &TrpComponent::GroupIndex, &TrpComponent::SetGroupIndex, 0)
            .Set("Restrictions", TrpRestrictionInfo(), &TrpComponent::Restrictions, &TrpComponent::SetRestrictions, 0)
            .Boolean("Visible", &TrpComponent::Visible, &TrpComponent::SetVisible, true)
            .String("OnAfterData", &TrpView::OnAfterData, &TrpView::OnAfterData)
            .String("OnAfterPrint", &TrpView::OnAfterPrint, &TrpView::OnAfterPrint)
            .String("OnBeforePrint", &TrpView::OnBeforePrint, &TrpView::OnBeforePrint)
            .String("OnPreviewClick", &TrpView::OnPreviewClick, &TrpView::OnPreviewClick)
            .String("OnPreviewDblClick", &TrpView::OnPreviewDblClick, &TrpView::OnPreviewDblClick)
            .String("Hint", &TrpView::Hint, &TrpView::SetHint)
            .Boolean("ShowHint", &TrpView::ShowHint, &TrpView::SetShowHint, false)
            .Build();
    return info;
}

TrpView::TrpView(TComponent* owner) : TrpReportComponent(owner) { AddStyleFlag(kStyleFullPreparedForm); }

// Starts with the parent's text and adds an attribute for each field compared below that differs;
// a reference that is not a view gives the parent's text alone. Enumerations go out as their
// numbers (baCenter as 3), so reordering the enumerators would change what the text means.
std::string TrpView::DifferenceText(const TrpComponent& reference) const {
    std::string text = TrpReportComponent::DifferenceText(reference);
    auto* r = dynamic_cast<const TrpView*>(&reference);
    if (!r) return text;
    if (brushStyle_ != r->brushStyle_)
        text += AttributeText("BrushStyle", std::to_string(static_cast<int>(brushStyle_)));
    if (align_ != r->align_) text += AttributeText("Align", std::to_string(static_cast<int>(align_)));
    if (color_ != r->color_) text += AttributeText("Color", std::to_string(color_));
    text += frame_.DifferenceText(r->frame_);
    if (cursor_ != r->cursor_) text += AttributeText("Cursor", std::to_string(cursor_));
    if (printable_ != r->printable_) text += AttributeText("Printable", printable_ ? "1" : "0");
    if (tagStr_ != r->tagStr_) text += AttributeText("TagStr", EscapeAttrText(tagStr_));
    if (url_ != r->url_) text += AttributeText("URL", EscapeAttrText(url_));
    return text;
}

// Leaves the old data set's notifications before joining the new one's, so that the view hears
// only of the data set it points to. Null clears the stored name as well.
void TrpView::SetDataSet(TrpDataSet* value) {
    if (dataSet_ == value) return;
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = value;
    if (dataSet_) dataSet_->FreeNotification(this);
    dataSetName_ = dataSet_ ? dataSet_->UserName() : std::string();
}

std::string TrpView::DataSetName() const { return dataSet_ ? dataSet_->UserName() : dataSetName_; }

void TrpView::SetDataSetName(const std::string& value) {
    SetDataSet(LookUpDataSet(*this, dataSet_, value));
    // Stored last because SetDataSet may just have overwritten the name: when the lookup turns a
    // data set into null it leaves an empty name, and the one asked for would be lost.
    dataSetName_ = value;
}

void TrpView::Notification(TComponent* component, TOperation operation) {
    TrpReportComponent::Notification(component, operation);
    // Clears the pointer directly: SetDataSet would also empty the stored name and call into an
    // object that is going away.
    if (operation == TOperation::opRemove && component == dataSet_) dataSet_ = nullptr;
}

const TClassInfo& TrpStretcheable::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpStretcheable>("TrpStretcheable", TrpView::StaticClass())
            .Enumeration("StretchMode", StretchModeInfo(), &TrpStretcheable::StretchMode,
                         &TrpStretcheable::SetStretchMode, 0)
            .Build();
    return info;
}
