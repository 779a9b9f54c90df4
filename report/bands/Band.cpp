/*
 * Implements what the band kinds share: class information for the published properties, placement,
 * ranking and the link to a child band. A band does not own its child; it registers with it for a
 * free notification and drops the pointer when told of the removal. Each link is checked for a
 * cycle before it is stored, so walks along the chain come to an end. The class information of the
 * kinds is made by one macro, which pairs a class with a publishing function from
 * BandProperties.h.
 */
#include "report/bands/Band.h"

#include "report/bands/BandProperties.h"
#include "report/bands/DataBand.h"
#include "report/objects/DotMatrix.h"
#include "report/xml/XmlText.h"
#include "ui/core/Exceptions.h"

// Built on the first call and kept for the life of the program. The base class's information is
// fetched while building, so it exists before this one.
const TClassInfo& TrpBand::StaticClass() {
    static const TClassInfo info = [] {
        TPublished<TrpBand> b("TrpBand", TrpReportComponent::StaticClass());
        PublishBandBase(b);
        return b.Build();
    }();
    return info;
}

TrpBand::TrpBand(TComponent* owner) : TrpReportComponent(owner) {}

// Withdraws the free notification, so the child keeps no pointer to a destroyed band. The child
// itself is not deleted.
TrpBand::~TrpBand() { SetChild(nullptr); }

// Looks at the direct parent at the time of the call. With no parent the cast gives null, so a
// position set before the band is placed on a dot-matrix page is stored unrounded.
bool TrpBand::OnDotMatrixPage() const { return dynamic_cast<const TrpDMPPage*>(Parent()) != nullptr; }

void TrpBand::SetLeft(double value) {
    TrpReportComponent::SetLeft(OnDotMatrixPage() ? NearestColumn(value) : value);
}
void TrpBand::SetTop(double value) { TrpReportComponent::SetTop(OnDotMatrixPage() ? NearestRow(value) : value); }
void TrpBand::SetHeight(double value) {
    TrpReportComponent::SetHeight(OnDotMatrixPage() ? NearestRow(value) : value);
}

// Tests the kinds in the reverse of the enum's order and returns the first match.
int TrpBand::BandNumber() const {
    // Most derived kinds first: the data bands derive from TrpDataBand, not from each other.
    if (dynamic_cast<const TrpOverlay*>(this)) return static_cast<int>(TrpBandKind::Overlay);
    if (dynamic_cast<const TrpColumnFooter*>(this)) return static_cast<int>(TrpBandKind::ColumnFooter);
    if (dynamic_cast<const TrpColumnHeader*>(this)) return static_cast<int>(TrpBandKind::ColumnHeader);
    if (dynamic_cast<const TrpChild*>(this)) return static_cast<int>(TrpBandKind::Child);
    if (dynamic_cast<const TrpGroupFooter*>(this)) return static_cast<int>(TrpBandKind::GroupFooter);
    if (dynamic_cast<const TrpGroupHeader*>(this)) return static_cast<int>(TrpBandKind::GroupHeader);
    if (dynamic_cast<const TrpDataBand6*>(this)) return static_cast<int>(TrpBandKind::DataBand6);
    if (dynamic_cast<const TrpDataBand5*>(this)) return static_cast<int>(TrpBandKind::DataBand5);
    if (dynamic_cast<const TrpDataBand4*>(this)) return static_cast<int>(TrpBandKind::DataBand4);
    if (dynamic_cast<const TrpSubdetailData*>(this)) return static_cast<int>(TrpBandKind::SubdetailData);
    if (dynamic_cast<const TrpDetailData*>(this)) return static_cast<int>(TrpBandKind::DetailData);
    if (dynamic_cast<const TrpMasterData*>(this)) return static_cast<int>(TrpBandKind::MasterData);
    if (dynamic_cast<const TrpFooter*>(this)) return static_cast<int>(TrpBandKind::Footer);
    if (dynamic_cast<const TrpHeader*>(this)) return static_cast<int>(TrpBandKind::Header);
    if (dynamic_cast<const TrpPageFooter*>(this)) return static_cast<int>(TrpBandKind::PageFooter);
    if (dynamic_cast<const TrpPageHeader*>(this)) return static_cast<int>(TrpBandKind::PageHeader);
    if (dynamic_cast<const TrpReportSummary*>(this)) return static_cast<int>(TrpBandKind::ReportSummary);
    // Reached by a report title, but also by a TrpNullBand and by a plain TrpDataBand, since
    // neither is tested above; all of them share the value 0.
    return static_cast<int>(TrpBandKind::ReportTitle);
}

// Null clears the link. The check comes before any change, so a band that raises keeps its old
// child and its registration.
void TrpBand::SetChild(TrpChild* child) {
    // Starts at the new child itself, so a band cannot be its own child either. With A leading to
    // B and B to C, giving C the child A walks A, B, C and raises at C. The walk relies on
    // existing chains being free of cycles, which holds because child_ is set only here and
    // cleared in Notification.
    for (const TrpBand* link = child; link; link = link->Child())
        if (link == this) throw Exception("Circular child reference is not allowed");
    if (child_) child_->RemoveFreeNotification(this);
    child_ = child;
    if (child_) child_->FreeNotification(this);
}

void TrpBand::Notification(TComponent* component, TOperation operation) {
    TrpReportComponent::Notification(component, operation);
    // Without this child_ would dangle once the child is freed. The pointer is cleared directly,
    // as the child is already going away.
    if (operation == TOperation::opRemove && component == child_) child_ = nullptr;
}

std::string TrpGroupHeader::DifferenceText(const TrpComponent& reference) const {
    // DrillName depends on DrillDown alone: it is written even when the reference has the same
    // name.
    std::string text = TrpBand::DifferenceText(reference);
    // Escaped like every attribute, so a prepared page stays readable whatever the name holds.
    if (DrillDown) text += AttributeText("DrillName", EscapeAttrText(DrillName));
    return text;
}

// Defines StaticClass for a direct descendant of TrpBand. The class name becomes the registered
// name through #Class, so renaming a class also changes that name. Publish has to be a template
// callable with TPublished<Class>.
#define VELZAR_BAND_CLASS(Class, Publish)                                   \
    const TClassInfo& Class::StaticClass() {                               \
        static const TClassInfo info = [] {                                \
            TPublished<Class> b(#Class, TrpBand::StaticClass());           \
            Publish(b);                                                     \
            return b.Build();                                               \
        }();                                                                \
        return info;                                                        \
    }

// Data bands are absent here because they have their own macro in DataBand.cpp. PublishNothing
// stands for kinds that add no property to those of TrpBand.
VELZAR_BAND_CLASS(TrpReportTitle, PublishTitleSet)
VELZAR_BAND_CLASS(TrpReportSummary, PublishTitleSet)
VELZAR_BAND_CLASS(TrpChild, PublishTitleSet)
VELZAR_BAND_CLASS(TrpPageHeader, PublishPageHeaderSet)
VELZAR_BAND_CLASS(TrpPageFooter, PublishPageFooterSet)
VELZAR_BAND_CLASS(TrpHeader, PublishHeaderSet)
VELZAR_BAND_CLASS(TrpFooter, PublishFooterSet)
VELZAR_BAND_CLASS(TrpGroupHeader, PublishGroupHeaderSet)
VELZAR_BAND_CLASS(TrpGroupFooter, PublishGroupFooterSet)
VELZAR_BAND_CLASS(TrpColumnHeader, PublishColumnHeaderSet)
VELZAR_BAND_CLASS(TrpColumnFooter, PublishNothing)
VELZAR_BAND_CLASS(TrpOverlay, PublishOverlaySet)
VELZAR_BAND_CLASS(TrpNullBand, PublishNothing)
