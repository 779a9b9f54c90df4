/*
 * Describes page classes to the property system: each StaticClass builds, on its first call, one
 * table that ties a property's text name to a getter and setter or directly to a field. A class
 * passes its base's StaticClass() to the builder, so the base table is ready first and the order
 * of static initialisation between files does not matter. The enumeration tables work the same way
 * and are built when a property first refers to them.
 */
#include "report/objects/Page.h"

#include "report/data/DataSet.h"
#include "report/objects/Frame.h"
#include "ui/core/PublishedProperties.h"

// The position of a name stands for the enumerator's value, so this list has to follow the order
// in Page.h; the 0 registered for Duplex is dmNone.
const TEnumInfo& TrpDuplexModeInfo() {
    static const TEnumInfo info("TrpDuplexMode", {"dmNone", "dmVertical", "dmHorizontal", "dmSimplex"});
    return info;
}

// Position 0 is poPortrait, which is both the value registered for Orientation and the one a new
// TrpReportPage starts with.
const TEnumInfo& TPrinterOrientationInfo() {
    static const TEnumInfo info("TPrinterOrientation", {"poPortrait", "poLandscape"});
    return info;
}

const TClassInfo& TrpPage::StaticClass() {
    // The Stored condition applies to Font, the entry before it: while ParentFont() is true the
    // font is the parent's and not the page's own to save.
    static const TClassInfo info =
        TPublished<TrpPage>("TrpPage", TrpComponent::StaticClass())
            .Object("Font", &TFont::StaticClass, [](TrpPage& p) { return p.Font(); }, &TrpComponent::SetFont)
            .Stored([](const TrpPage& p) { return !p.ParentFont(); })
            .Boolean("Visible", &TrpComponent::Visible, &TrpComponent::SetVisible, true)
            .Build();
    return info;
}

const TClassInfo& TrpReportPage::StaticClass() {
    using P = TrpReportPage;
    // Entries that name a field twice, such as LeftMargin, read and write it directly, so nothing
    // is recalculated when they change; a value that needs a reaction must go through a setter, as
    // Columns does. The closing argument of entries such as PageCount (1), Bin (kAutomaticBin) and
    // PrintIfEmpty (true) equals the initial value in Page.h, so the two have to be changed
    // together. The lambda for DataSet converts the pointer to TObject*.
    static const TClassInfo info =
        TPublished<P>("TrpReportPage", TrpPage::StaticClass())
            .Enumeration("Orientation", TPrinterOrientationInfo(), &P::Orientation, &P::SetOrientation, 0)
            .Float("PaperWidth", &P::PaperWidth, &P::SetPaperWidth)
            .Float("PaperHeight", &P::PaperHeight, &P::SetPaperHeight)
            .Integer("PaperSize", &P::PaperSize, &P::SetPaperSize)
            .Float("LeftMargin", &P::LeftMargin, &P::LeftMargin)
            .Float("RightMargin", &P::RightMargin, &P::RightMargin)
            .Float("TopMargin", &P::TopMargin, &P::TopMargin)
            .Float("BottomMargin", &P::BottomMargin, &P::BottomMargin)
            .Boolean("MirrorMargins", &P::MirrorMargins, &P::MirrorMargins, false)
            .Integer("Columns", &P::Columns, &P::SetColumns, 0)
            .Float("ColumnWidth", &P::ColumnWidth, &P::ColumnWidth)
            .Object("ColumnPositions", &TStrings::StaticClass, &P::ColumnPositions, &P::SetColumnPositions)
            .Integer("Bin", &P::Bin, &P::Bin, kAutomaticBin)
            .Integer("BinOtherPages", &P::BinOtherPages, &P::BinOtherPages, kAutomaticBin)
            .Object("BackPicture", &TPicture::StaticClass, &P::BackPicture, &P::SetBackPicture)
            .Boolean("BackPictureVisible", &P::BackPictureVisible, &P::BackPictureVisible, true)
            .Boolean("BackPicturePrintable", &P::BackPicturePrintable, &P::BackPicturePrintable, true)
            .Integer("PageCount", &P::PageCount, &P::SetPageCount, 1)
            .Integer("Color", &P::Color, &P::SetColor, clNone)
            .Object("DataSet", &TrpDataSet::StaticClass, [](P& p) -> TObject* { return p.DataSet(); },
                    &P::SetDataSet)
            .String("DataSetName", &P::DataSetName, &P::SetDataSetName)
            .Enumeration("Duplex", TrpDuplexModeInfo(), &P::Duplex, &P::Duplex, 0)
            .Object("Frame", &TrpFrame::StaticClass, &P::Frame, &P::SetFrame)
            .Boolean("EndlessHeight", &P::EndlessHeight, &P::EndlessHeight, false)
            .Boolean("EndlessWidth", &P::EndlessWidth, &P::EndlessWidth, false)
            .Boolean("LargeDesignHeight", &P::LargeDesignHeight, &P::LargeDesignHeight, false)
            .String("OutlineText", &P::OutlineText, &P::OutlineText)
            .Boolean("PrintIfEmpty", &P::PrintIfEmpty, &P::PrintIfEmpty, true)
            .Boolean("PrintOnPreviousPage", &P::PrintOnPreviousPage, &P::PrintOnPreviousPage, false)
            .Boolean("ResetPageNumbers", &P::ResetPageNumbers, &P::ResetPageNumbers, false)
            .Boolean("TitleBeforeHeader", &P::TitleBeforeHeader, &P::TitleBeforeHeader, true)
            .Object("HGuides", &TStrings::StaticClass, &P::HGuides, &P::SetHGuides)
            .Object("VGuides", &TStrings::StaticClass, &P::VGuides, &P::SetVGuides)
            .String("OnAfterPrint", &P::OnAfterPrint, &P::OnAfterPrint)
            .String("OnBeforePrint", &P::OnBeforePrint, &P::OnBeforePrint)
            .String("OnManualBuild", &P::OnManualBuild, &P::OnManualBuild)
            .Build();
    return info;
}

const TClassInfo& TrpDataPage::StaticClass() {
    // Position and size are published here because this page has no paper properties to derive
    // them from.
    static const TClassInfo info = TPublished<TrpDataPage>("TrpDataPage", TrpPage::StaticClass())
                                       .Float("Height", &TrpComponent::Height, &TrpComponent::SetHeight)
                                       .Float("Left", &TrpComponent::Left, &TrpComponent::SetLeft)
                                       .Float("Top", &TrpComponent::Top, &TrpComponent::SetTop)
                                       .Float("Width", &TrpComponent::Width, &TrpComponent::SetWidth)
                                       .Build();
    return info;
}

TrpDataPage::TrpDataPage(TComponent* owner) : TrpPage(owner) {
    // The page starts as a square of 1000 by 1000, until other values arrive through the published
    // Width and Height.
    SetWidth(kSize);
    SetHeight(kSize);
}
