/*
 * Describes the bands' properties to a TPublished builder, tying each name to a getter and setter
 * or directly to a field. The StaticClass functions call one of these templates while building a
 * class's information, before Build. Larger sets are made by calling smaller ones: the title set
 * contains the footer set, which contains the child property, and the header sets extend the title
 * set. A change to a small set therefore reaches every kind built on it.
 */
#pragma once
// The published sets of the band kinds: each kind publishes the base set
// plus the properties it uses.

#include "report/bands/Band.h"
#include "ui/core/PublishedProperties.h"

// Called for TrpBand alone; the kinds name TrpBand, directly or through TrpDataBand, as their base
// class and do not repeat these entries.
template <class C>
void PublishBandBase(TPublished<C>& b) {
    // Stored belongs to the Font entry just before it: the font counts as stored only while
    // ParentFont is off, since otherwise it comes from the parent.
    b.Object("Font", &TFont::StaticClass, [](C& band) { return band.Font(); }, &TrpComponent::SetFont)
        .Stored([](const C& band) { return !band.ParentFont(); })
        .Float("Height", &TrpComponent::Height, &TrpComponent::SetHeight)
        .Float("Left", &TrpComponent::Left, &TrpComponent::SetLeft)
        .Boolean("ParentFont", &TrpComponent::ParentFont, &TrpComponent::SetParentFont, true)
        .Set("Restrictions", TrpRestrictionInfo(), &TrpComponent::Restrictions, &TrpComponent::SetRestrictions, 0)
        .Float("Top", &TrpComponent::Top, &TrpComponent::SetTop)
        .Boolean("Vertical", &TrpBand::Vertical, &TrpBand::SetVertical, false)
        .Boolean("Visible", &TrpComponent::Visible, &TrpComponent::SetVisible, true)
        .Float("Width", &TrpComponent::Width, &TrpComponent::SetWidth)
        .String("OnAfterCalcHeight", &TrpBand::OnAfterCalcHeight, &TrpBand::OnAfterCalcHeight)
        .String("OnAfterPrint", &TrpBand::OnAfterPrint, &TrpBand::OnAfterPrint)
        .String("OnBeforePrint", &TrpBand::OnBeforePrint, &TrpBand::OnBeforePrint)
        .Boolean("Overflow", &TrpBand::Overflow, &TrpBand::SetOverflow, false);
}

// Separate from the base set because not every kind offers a child: page footers, column footers
// and overlays leave it out, although TrpBand has the accessors.
template <class C>
void PublishChild(TPublished<C>& b) {
    // Setting goes through SetChild, so an assignment made by way of the property gets the same
    // cycle check as one made in code. The lambda turns the TrpChild pointer into the TObject
    // pointer the entry works with.
    b.Object("Child", &TrpChild::StaticClass, [](C& band) -> TObject* { return band.Child(); }, &TrpBand::SetChild);
}

// Lets the class macro, which always calls a publishing function, serve kinds without properties
// of their own.
template <class C>
void PublishNothing(TPublished<C>&) {}

// Besides footers, this is the common part of the title, header, group header and group footer
// sets. Adding an entry here adds it to all of them.
template <class C>
void PublishFooterSet(TPublished<C>& b) {
    // The last argument of the band flags matches the field's initial value in the class; change
    // the two together.
    b.Boolean("AllowSplit", &TrpBand::AllowSplit, &TrpBand::SetAllowSplit, false);
    PublishChild(b);
    b.Boolean("KeepChild", &TrpBand::KeepChild, &TrpBand::SetKeepChild, false)
        .Boolean("PrintChildIfInvisible", &TrpBand::PrintChildIfInvisible, &TrpBand::SetPrintChildIfInvisible, false)
        .Boolean("Stretched", &TrpBand::Stretched, &TrpBand::SetStretched, false);
}

// Used as it stands for titles, summaries and child bands, and as the start of both header sets.
template <class C>
void PublishTitleSet(TPublished<C>& b) {
    PublishFooterSet(b);
    b.Boolean("StartNewPage", &TrpBand::StartNewPage, &TrpBand::SetStartNewPage, false);
}

// Not built on the footer set, as page headers publish no AllowSplit, KeepChild or StartNewPage.
// The accessors of TrpPageHeader limit C to that class or its descendants.
template <class C>
void PublishPageHeaderSet(TPublished<C>& b) {
    PublishChild(b);
    b.Boolean("PrintChildIfInvisible", &TrpBand::PrintChildIfInvisible, &TrpBand::SetPrintChildIfInvisible, false)
        .Boolean("PrintOnFirstPage", &TrpPageHeader::PrintOnFirstPage, &TrpPageHeader::SetPrintOnFirstPage, true)
        .Boolean("Stretched", &TrpBand::Stretched, &TrpBand::SetStretched, false);
}

// Has neither Child nor Stretched, so for a page footer those can be set from code but not through
// a property of this set.
template <class C>
void PublishPageFooterSet(TPublished<C>& b) {
    b.Boolean("PrintOnFirstPage", &TrpPageFooter::PrintOnFirstPage, &TrpPageFooter::SetPrintOnFirstPage, true)
        .Boolean("PrintOnLastPage", &TrpPageFooter::PrintOnLastPage, &TrpPageFooter::SetPrintOnLastPage, true);
}

template <class C>
void PublishHeaderSet(TPublished<C>& b) {
    PublishTitleSet(b);
    // TrpHeader has accessors for this flag, while TrpGroupHeader has a public field of the same
    // name; that is why the group header set lists it separately.
    b.Boolean("ReprintOnNewPage", &TrpHeader::ReprintOnNewPage, &TrpHeader::SetReprintOnNewPage, false);
}

template <class C>
void PublishGroupHeaderSet(TPublished<C>& b) {
    using G = TrpGroupHeader;
    PublishTitleSet(b);
    // Condition goes through accessors. Where the same field pointer is given twice, it serves for
    // both reading and writing, with no code run on a change. GroupChain and ConditionValue are
    // run state and stay unpublished.
    b.String("Condition", &G::Condition, &G::SetCondition)
        .Boolean("DrillDown", &G::DrillDown, &G::DrillDown, false)
        .String("DrillName", &G::DrillName, &G::DrillName)
        .Boolean("ExpandDrillDown", &G::ExpandDrillDown, &G::ExpandDrillDown, false)
        .Boolean("KeepTogether", &G::KeepTogether, &G::KeepTogether, false)
        .Boolean("ReprintOnNewPage", &G::ReprintOnNewPage, &G::ReprintOnNewPage, false)
        .String("OutlineText", &TrpBand::OutlineText, &TrpBand::SetOutlineText)
        .Boolean("ResetPageNumbers", &G::ResetPageNumbers, &G::ResetPageNumbers, false)
        .Boolean("ShowFooterIfDrillDown", &G::ShowFooterIfDrillDown, &G::ShowFooterIfDrillDown, false)
        .Boolean("ShowChildIfDrillDown", &G::ShowChildIfDrillDown, &G::ShowChildIfDrillDown, false);
}

template <class C>
void PublishGroupFooterSet(TPublished<C>& b) {
    // Takes the footer set rather than the title set, so StartNewPage is not published for group
    // footers.
    PublishFooterSet(b);
    b.Boolean("HideIfSingleDataRecord", &TrpGroupFooter::HideIfSingleDataRecord,
              &TrpGroupFooter::HideIfSingleDataRecord, false);
}

template <class C>
void PublishColumnHeaderSet(TPublished<C>& b) {
    // The child and Stretched are all a column header offers beyond the base set.
    PublishChild(b);
    b.Boolean("Stretched", &TrpBand::Stretched, &TrpBand::SetStretched, false);
}

template <class C>
void PublishOverlaySet(TPublished<C>& b) {
    b.Boolean("PrintOnTop", &TrpOverlay::PrintOnTop, &TrpOverlay::PrintOnTop, false);
}
