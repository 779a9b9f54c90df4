/*
 * Keeps a tree under a hidden root that owns the top-level nodes, so an insertion or a removal
 * works on some parent's vector of children. Nodes hold their own expansion state, but ask for
 * permission and report changes through the handlers of the owning TTreeNodes, which also holds
 * the one selection. Insertions meet in InsertAt and removals in Delete; these two keep the count
 * and report changes among visible rows. The keyboard moves in Key are built on the walks over
 * visible nodes.
 */
#include "ui/controls/TreeNodes.h"

#include <algorithm>

TTreeNode* TTreeNode::Parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;  // the hidden root is nobody's parent
}

// A linear search of the parent's children. The hidden root has no parent and gives -1, which the
// sibling lookups read as having no neighbour.
int TTreeNode::Index() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Top-level nodes are level 0, because Parent() hides the root from the count.
int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

bool TTreeNode::Expand(bool recursive) {
    if (!expanded_ && HasChildren()) {
        // The handler may add children during this call, so children_ is tested only after it
        // returns.
        if (owner_->OnExpanding && !owner_->OnExpanding(this)) return false;
        if (children_.empty()) {
            // Nothing was made on demand: the button goes.
            hasChildren_ = false;
            return false;
        }
        expanded_ = true;
        if (owner_->OnExpanded) owner_->OnExpanded(this);
    }
    // Also runs when this node was open already. Going by index with the size read each time lets
    // handlers append children during the loop.
    if (recursive)
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Expand(true);
    return expanded_;
}

void TTreeNode::Collapse(bool recursive) {
    if (expanded_) {
        // A refusal returns before the recursive part, so the nodes below keep their state too.
        if (owner_->OnCollapsing && !owner_->OnCollapsing(this)) return;
        // Closed before the selection moves, so that handlers run by Select already see the
        // shorter list of rows.
        expanded_ = false;
        // A selection hidden by the collapse comes up to this node.
        if (owner_->selected_ && owner_->selected_->HasAsParent(this)) owner_->Select(this);
        if (owner_->OnCollapsed) owner_->OnCollapsed(this);
    }
    if (recursive)
        for (auto& child : children_) child->Collapse(true);
}

// The node's own expansion plays no part; a top-level node is visible even when closed.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) return false;
    return true;
}

bool TTreeNode::Selected() const { return owner_->selected_ == this; }

TTreeNode* TTreeNode::GetNextSibling() const {
    int i = Index();
    // The test for a negative index comes first because the root's parent_ is null.
    if (i < 0 || i + 1 >= parent_->Count()) return nullptr;
    return parent_->Item(i + 1);
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    int i = Index();
    if (i <= 0) return nullptr;
    return parent_->Item(i - 1);
}

// Goes down first, then to the next sibling of the nearest ancestor that has one: from the last
// child of A, the next node is A's next sibling.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* next = n->GetNextSibling()) return next;
    return nullptr;
}

TTreeNode* TTreeNode::GetNextVisible() const {
    if (expanded_ && !children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* next = n->GetNextSibling()) return next;
    return nullptr;
}

// Gives the node itself when it is closed or childless. Called on the root, it finds the last row
// of the whole tree.
TTreeNode* TTreeNode::LastVisibleDescendant() {
    TTreeNode* n = this;
    while (n->expanded_ && !n->children_.empty()) n = n->children_.back().get();
    return n;
}

// A first child goes up to its parent; the first top-level node gives nullptr.
TTreeNode* TTreeNode::GetPrevVisible() const {
    if (TTreeNode* prev = GetPrevSibling()) return prev->LastVisibleDescendant();
    return Parent();
}

bool TTreeNode::HasAsParent(const TTreeNode* node) const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == node) return true;
    return false;
}

void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren() {
    while (!children_.empty()) owner_->Delete(children_.back().get());
    expanded_ = false;
}

// The root stays expanded so that LastVisibleDescendant can descend from it, and it is not part of
// count_.
TTreeNodes::TTreeNodes() : root_(new TTreeNode(this, nullptr, {})) { root_->expanded_ = true; }

TTreeNodes::~TTreeNodes() {
    // The view that set the handlers is going too: no notices now.
    OnChanging = nullptr;
    OnChange = nullptr;
    OnDeletion = nullptr;
    OnVisibleRowsChanged = nullptr;
    Clear();
}

// An index out of range is clamped to the ends. A node put under a closed parent changes no
// visible row, so it sends no notice and leaves the parent closed.
TTreeNode* TTreeNodes::InsertAt(TTreeNode* parent, int index, const std::string& text) {
    std::unique_ptr<TTreeNode> node(new TTreeNode(this, parent, text));
    TTreeNode* raw = node.get();
    index = std::clamp(index, 0, parent->Count());
    parent->children_.insert(parent->children_.begin() + index, std::move(node));
    ++count_;
    if (OnVisibleRowsChanged && raw->IsVisible()) OnVisibleRowsChanged();
    return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    // Uses parent_ and not Parent(), which would give nullptr for a top-level sibling.
    TTreeNode* parent = sibling ? sibling->parent_ : root_.get();
    return InsertAt(parent, parent->Count(), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return InsertAt(sibling ? sibling->parent_ : root_.get(), 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    TTreeNode* p = parent ? parent : root_.get();
    return InsertAt(p, p->Count(), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return InsertAt(parent ? parent : root_.get(), 0, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling) return Add(nullptr, text);
    return InsertAt(sibling->parent_, sibling->Index(), text);
}

TTreeNode* TTreeNodes::SelectionAfterRemoving(TTreeNode* node) const {
    if (TTreeNode* next = node->GetNextSibling()) return next;
    if (TTreeNode* prev = node->GetPrevSibling()) return prev;
    return node->Parent();
}

// Empties the subtree from the bottom up, last child first: for A with children B and C,
// OnDeletion gets C, B, then A, and count_ drops by 3. Each node still exists during its notice;
// the caller erases the topmost one.
void TTreeNodes::Removing(TTreeNode* node) {
    node->deleting_ = true;
    while (!node->children_.empty()) {
        TTreeNode* child = node->children_.back().get();
        Removing(child);
        node->children_.pop_back();
    }
    if (OnDeletion) OnDeletion(node);
    --count_;
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node || node == root_.get()) return;
    // The selection leaves the doomed subtree while the tree is still whole, without asking
    // OnChanging, since the removal can't be refused.
    if (selected_ && (selected_ == node || selected_->HasAsParent(node))) {
        TTreeNode* next = SelectionAfterRemoving(node);
        selected_ = next;
        if (OnChange) OnChange(next);
    }
    TTreeNode* parent = node->parent_;
    // Read before the removal, as the node is gone when the answer is needed.
    bool visible = node->IsVisible();
    Removing(node);
    auto& siblings = parent->children_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == node; }));
    // A parent left without children is closed, but the root must remain expanded.
    if (parent != root_.get() && siblings.empty()) parent->expanded_ = false;
    if (visible && OnVisibleRowsChanged) OnVisibleRowsChanged();
}

void TTreeNodes::Clear() {
    // Dropped first, or the deletions would hand the selection from node to node and run OnChange
    // each time.
    selected_ = nullptr;
    while (root_->Count() > 0) Delete(root_->GetLastChild());
}

// Selecting the current node again succeeds without running a handler; nullptr clears the
// selection.
bool TTreeNodes::Select(TTreeNode* node) {
    if (node == selected_) return true;
    if (OnChanging && !OnChanging(node)) return false;
    selected_ = node;
    if (OnChange) OnChange(node);
    return true;
}

bool TTreeNodes::Key(TTreeKey key) {
    TTreeNode* s = selected_;
    // With nothing selected, whatever the key, the first node is selected; an empty tree gives
    // false.
    if (!s) return GetFirstNode() && Select(GetFirstNode());
    TTreeNode* target = nullptr;
    switch (key) {
    case TTreeKey::Up: target = s->GetPrevVisible(); break;
    case TTreeKey::Down: target = s->GetNextVisible(); break;
    case TTreeKey::Home: target = GetFirstNode(); break;
    case TTreeKey::End: target = root_->LastVisibleDescendant(); break;
    case TTreeKey::Left:
        // The first press closes an open node, the next one moves to its parent.
        if (s->Expanded()) {
            s->Collapse();
            return true;
        }
        target = s->Parent();
        break;
    case TTreeKey::Right:
        if (!s->HasChildren()) return false;
        if (!s->Expanded()) return s->Expand();
        target = s->GetFirstChild();
        break;
    case TTreeKey::Expand: return !s->Expanded() && s->Expand();
    case TTreeKey::Collapse:
        if (!s->Expanded()) return false;
        s->Collapse();
        return true;
    case TTreeKey::ExpandAll: s->Expand(true); return true;
    }
    if (!target || target == s) return false;
    return Select(target);
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
    // Walks from the first node, so the cost grows with the index; past the end the walk runs out
    // and gives nullptr.
    if (absoluteIndex < 0) return nullptr;
    TTreeNode* node = GetFirstNode();
    for (int i = 0; node && i < absoluteIndex; ++i) node = node->GetNext();
    return node;
}
