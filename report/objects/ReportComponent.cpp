/*
 * Holds report objects in a tree whose two sides, the child's parent_ and the parent's objects_,
 * change together in SetParent. The report above an object keeps an index of names, so moving an
 * object between reports, renaming it or destroying it also updates that index, and FindObject
 * reads it. Fonts run down the same tree: a change in one object's font reaches each child that
 * follows it, and from there the next level. TrpReportComponent adds bounds that are saved before
 * a print and put back after it.
 */
#include "report/objects/ReportComponent.h"

#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportFont.h"
#include "report/resources/Resources.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>

namespace {

// Objects of a report are owned by the report, so names are unique in it.
TComponent* OwnerFor(TComponent* owner) {
    // Owners that are no report object stay as they are. A report object that stands in no report
    // yet becomes the owner itself.
    auto* object = dynamic_cast<TrpComponent*>(owner);
    if (!object) return owner;
    TrpReport* report = object->Report();
    return report ? static_cast<TComponent*>(report) : owner;
}

}  // namespace

// The names stand in the order of the TrpRestriction values, so a value added to one list needs
// its place in the other.
const TEnumInfo& TrpRestrictionInfo() {
    static const TEnumInfo info("TrpRestriction",
                                {"rfDontModify", "rfDontSize", "rfDontMove", "rfDontDelete", "rfDontEdit"},
                                "TrpRestrictions");
    return info;
}

const TClassInfo& TrpComponent::StaticClass() {
    static const TClassInfo info = TPublished<TrpComponent>("TrpComponent", TComponent::StaticClass()).Build();
    return info;
}

// The order matters. The font defaults are set before OnChange is hooked, so they start no
// ApplyFontChange. SetParentFont(true) has no parent to copy from yet and only sets the flag;
// SetParent then sees the flag and copies the parent's font.
TrpComponent::TrpComponent(TComponent* owner) : TComponent(OwnerFor(owner)) {
    SetReportFontDefaults(font_, clBlack);
    font_.OnChange = [this](TObject*) { ApplyFontChange(); };
    SetParentFont(true);
    if (auto* parent = dynamic_cast<TrpComponent*>(owner)) SetParent(parent);
}

// The object leaves its parent while its children are still attached, so RemoveTree takes the
// whole subtree out of the report's index. Clear comes after that and works on a tree that belongs
// to no parent.
TrpComponent::~TrpComponent() {
    font_.OnChange = nullptr;
    SetParent(nullptr);
    Clear();
    // Children Clear keeps (those of an ancestor) belong to their owner, who
    // frees them later: they must not point back at this object.
    for (TrpComponent* child : objects_) child->parent_ = nullptr;
    objects_.clear();
}

// Also gives null for a class that cannot be created. The flags are read last, when the object is
// complete and already marked as designing.
TrpComponent* TrpComponent::CreateForDesign(const TClassInfo& objectClass, TComponent* owner, std::uint16_t flags) {
    if (!objectClass.InheritsFrom(StaticClass()) || !objectClass.CanCreate()) return nullptr;
    auto* object = dynamic_cast<TrpComponent*>(objectClass.Create(owner));
    object->SetDesigning(true);
    object->ReadDesignFlags(flags);
    return object;
}

// Moving within one report leaves its name index alone, since Report() is the same before and
// after. The old report has to be looked up before parent_ changes, because Report() climbs
// through parent_.
void TrpComponent::SetParent(TrpComponent* parent) {
    if (parent == parent_) return;
    TrpReport* leaving = Report();
    if (parent_) std::erase(parent_->objects_, this);
    parent_ = parent;
    if (parent_) {
        parent_->objects_.push_back(this);
        // Passing the flag its own value is no idle call: when it is true, the new parent's font
        // is copied; when false, the object keeps its own.
        SetParentFont(parentFont_);
    }
    // A report's own objects stay in its index wherever it goes.
    if (TrpReport* entering = Report(); entering != leaving) {
        if (leaving) leaving->ObjectNames().RemoveTree(*this);
        if (entering) entering->ObjectNames().AddTree(*this);
    }
}

void TrpComponent::SetParentComponent(TComponent* parent) { SetParent(dynamic_cast<TrpComponent*>(parent)); }

// A parent comes before its children: for A holding A1, followed by B, the result is A, A1, B. The
// object itself is not in it.
std::vector<TrpComponent*> TrpComponent::AllObjects() const {
    std::vector<TrpComponent*> all;
    for (TrpComponent* child : objects_) {
        all.push_back(child);
        auto below = child->AllObjects();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

TrpComponent* TrpComponent::FirstObjectNamed(std::string_view name) const {
    for (TrpComponent* object : AllObjects())
        if (AnsiSameText(object->Name(), name)) return object;
    return nullptr;
}

bool TrpComponent::IsAbove(const TrpComponent& object) const {
    for (const TrpComponent* o = object.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// The index covers the whole report, so hits that do not lie below this object are skipped, and
// the object never finds itself. An empty name, or an object outside a report, is looked up by
// walking the tree.
TrpComponent* TrpComponent::FindObject(std::string_view name) const {
    TrpReport* report = Report();
    if (name.empty() || !report) return FirstObjectNamed(name);
    const std::vector<TrpComponent*>* named = report->ObjectNames().Named(name);
    if (!named) return nullptr;
    TrpComponent* below = nullptr;
    for (TrpComponent* object : *named) {
        if (!IsAbove(*object)) continue;
        // Two of one name below: the first in tree order is the one.
        if (below) return FirstObjectNamed(name);
        below = object;
    }
    return below;
}

TrpPage* TrpComponent::Page() const {
    for (const TrpComponent* o = this; o; o = o->parent_)
        if (auto* page = dynamic_cast<const TrpPage*>(o)) return const_cast<TrpPage*>(page);
    return nullptr;
}

TrpReport* TrpComponent::Report() const {
    for (const TrpComponent* o = this; o; o = o->parent_)
        if (auto* report = dynamic_cast<const TrpReport*>(o)) return const_cast<TrpReport*>(report);
    return nullptr;
}

void TrpComponent::SetLeft(double value) {
    if (!Refuses(TrpRestriction::rfDontMove)) left_ = value;
}
void TrpComponent::SetTop(double value) {
    if (!Refuses(TrpRestriction::rfDontMove)) top_ = value;
}
void TrpComponent::SetWidth(double value) {
    if (!Refuses(TrpRestriction::rfDontSize)) width_ = value;
}
void TrpComponent::SetHeight(double value) {
    if (!Refuses(TrpRestriction::rfDontSize)) height_ = value;
}

// Each setter checks its own restriction, so a designed object with rfDontMove alone still takes
// the new width and height.
void TrpComponent::SetBounds(double left, double top, double width, double height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

// A dialog page is a window: what lies on it is placed from the window's corner.
double TrpComponent::AbsLeft() const {
    // An object at 10 in a parent at 20, whose own parent is at 0, gives 30. Directly on a dialog
    // page the same object gives 10.
    return left_ + (parent_ && !dynamic_cast<const TrpDialogPage*>(parent_) ? parent_->AbsLeft() : 0.0);
}
double TrpComponent::AbsTop() const {
    return top_ + (parent_ && !dynamic_cast<const TrpDialogPage*>(parent_) ? parent_->AbsTop() : 0.0);
}

void TrpComponent::SetFont(TFont* font) {
    font_.Assign(font);
    // Also when the font equals the followed one, so nothing changed to say so.
    parentFont_ = false;
}

void TrpComponent::SetParentFont(bool value) {
    if (value && parent_) SetFont(&parent_->font_);
    // Set after the copy, because SetFont clears the flag.
    parentFont_ = value;
}

std::string TrpComponent::TableText(std::string_view key) { return rpResourceManager().Get(key); }

// Copying the font into a child changes that child's font, which runs the child's own
// ApplyFontChange, so the change goes down level by level. A child with a font of its own stops it
// for everything below.
void TrpComponent::ApplyFontChange() {
    parentFont_ = false;
    for (TrpComponent* child : objects_)
        if (child->parentFont_) child->SetParentFont(true);
}

std::string TrpComponent::BaseName() const {
    std::string name = ClassName();
    if (auto at = name.find("Trp"); at != std::string::npos) name.erase(at, 3);
    if (auto at = name.find("View"); at != std::string::npos) name.erase(at, 4);
    return name;
}

// A name that differs only in case counts as the same and is not stored. An empty name skips both
// checks, and an object outside a report is not checked for duplicates.
void TrpComponent::SetName(const std::string& name) {
    if (AnsiSameText(name, Name())) return;
    if (!name.empty()) {
        if (TrpReport* report = Report()) {
            TrpComponent* other = report->FindObject(name);
            if (other && other != this) throw EComponentError(rpResourceManager().Get("prDupl"));
        }
        if (fromAncestor_ || ComponentState().Contains(TComponentStateItem::csAncestor))
            throw EComponentError("Нельзя переименовать " + Name() + ": объект введён в отчёте-предке");
    }
    TrpReport* report = Report();
    // The report itself and an object outside a report are renamed without touching an index.
    if (!report || report == this) return TComponent::SetName(name);
    TrpNameIndex& names = report->ObjectNames();
    names.Remove(*this);
    // Back under whichever name it has, also when the new one is refused.
    ScopeExit reindex([&] { names.Add(*this); });
    TComponent::SetName(name);
}

// The object is taken out first, so the index counts among the others: in A, B, C, D, moving A to
// 2 gives B, C, A, D. An index below 0 means the front, one past the end means the back.
void TrpComponent::SetIndexInParent(int index) {
    if (!parent_) return;
    auto& siblings = parent_->objects_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto place = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(place), this);
}

// Outside a report the names below the parent are gathered instead. They include this object's
// present name, so a lone Memo1 becomes Memo2. Without a parent nothing is taken and the number is
// 1.
void TrpComponent::GiveUniqueName() {
    if (TrpReport* report = Report()) return SetName(report->ObjectNames().FreeName(BaseName()));
    const TrpComponent* scope = parent_;
    TStringList taken;
    // Find searches a sorted list.
    taken.SetSorted(true);
    if (scope)
        for (TrpComponent* object : scope->AllObjects()) taken.Add(object->Name());
    int index = 0;
    std::string base = BaseName();
    for (int n = 1;; ++n) {
        std::string candidate = base + std::to_string(n);
        if (!taken.Find(candidate, index)) {
            SetName(candidate);
            return;
        }
    }
}

void TrpComponent::Clear() {
    // Out of the list first, and freed last first as their owner lists them:
    // each one then leaves both lists without a walk through the others.
    std::vector<TrpComponent*> children;
    children.swap(objects_);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->ComponentState().Contains(TComponentStateItem::csAncestor)) {
            (*child)->Clear();
        } else {
            delete *child;
            *child = nullptr;
        }
    }
    // What remains are the kept children, still in their old order.
    std::erase(children, nullptr);
    objects_ = std::move(children);
}

void TrpComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) {
    for (TrpComponent* child : objects_) proc(child);
}

// ---- TrpReportComponent

const TClassInfo& TrpReportComponent::StaticClass() {
    static const TClassInfo info = TPublished<TrpReportComponent>("TrpReportComponent", TrpComponent::StaticClass())
                                       .String("Description", &TrpReportComponent::Description,
                                               &TrpReportComponent::SetDescription)
                                       .Build();
    return info;
}

// Here right and bottom hold the width and height, not edges, and PrintEnd reads them the same
// way. saved_ starts as zeros, so PrintEnd needs a PrintStart before it.
void TrpReportComponent::PrintStart() { saved_ = {Left(), Top(), Width(), Height()}; }

void TrpReportComponent::PrintEnd() { SetBounds(saved_.left, saved_.top, saved_.right, saved_.bottom); }

// Unlike in saved_, right and bottom are edges here: an absolute left of 30 and a width of 50 give
// a right of 80.
TrpReportComponent::Bounds TrpReportComponent::AbsoluteBounds() const {
    return {AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height()};
}
