/*
 * Places a component's child views by their alignment. The views are sorted by Left, then a pass
 * from the left settles left edges, a pass from the right settles right edges, and a last pass
 * handles the alignments that depend on the container alone. The left pass must come first,
 * because a baWidth view gets its Left there and its Width, measured from that Left, in the
 * second.
 */
#include "report/objects/ReportComponent.h"
#include "report/objects/View.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

constexpr double kArrangeTolerance = 0.0001;

// The sort key of a view's Left: "1" and the value for Left >= 0, "0" and
// the negated value for Left < 0, each as "%9.2f".
// to_chars gives printf's digits without printf's cost, and the keys sit in
// one array with no string each; a draw of a memo that sizes itself arranges
// its page again, so this runs for every view.
struct ArrangeLeftKey {
    static constexpr std::size_t kWidth = 9;
    static constexpr int kDecimals = 2;
    static constexpr std::size_t kDigits = 64;
    std::array<char, 1 + kWidth + kDigits> text;
    std::size_t length = 0;

    // Left 12.5 gives "1", four blanks and "12.50"; the blanks line up the decimal points, so
    // comparing text compares the numbers. The leading "0" puts negative values before the others.
    explicit ArrangeLeftKey(double left) {
        char digits[kDigits];
        const auto end = std::to_chars(digits, digits + sizeof digits, left >= 0 ? left : -left,
                                       std::chars_format::fixed, kDecimals)
                             .ptr;
        const auto count = static_cast<std::size_t>(end - digits);
        const std::size_t pad = kWidth > count ? kWidth - count : 0;
        text[0] = left >= 0 ? '1' : '0';
        std::fill_n(text.begin() + 1, pad, ' ');
        std::copy_n(digits, count, text.begin() + 1 + static_cast<std::ptrdiff_t>(pad));
        length = 1 + pad + count;
    }
    std::string_view View() const { return {text.data(), length}; }
};

// Edges that just touch do not overlap: a view from 0 to 20 and one starting at 20 are not
// neighbours, and the tolerance absorbs rounding in the sums.
bool ViewsOverlapVertically(const TrpView& a, const TrpView& b) {
    return !(a.AbsTop() >= b.AbsTop() + b.Height() - kArrangeTolerance || b.AbsTop() >= a.AbsTop() + a.Height() - kArrangeTolerance);
}

}  // namespace

void TrpComponent::ArrangeChildren() {
    std::vector<TrpView*> made;  // in the children's order
    for (TrpComponent* child : objects_)
        if (auto* view = dynamic_cast<TrpView*>(child)) made.push_back(view);
    std::vector<ArrangeLeftKey> keys;
    keys.reserve(made.size());
    for (TrpView* view : made) keys.emplace_back(view->Left());
    std::vector<std::size_t> order(made.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability matters because keys hold two decimals: 10.001 and 10.004 tie and keep the
    // children's order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].View() < keys[b].View(); });
    std::vector<TrpView*> views;
    views.reserve(made.size());
    for (std::size_t at : order) views.push_back(made[at]);
    const int count = static_cast<int>(views.size());

    for (int i = 0; i < count; ++i) {
        TrpView& v = *views[i];
        if (v.Align() != TrpAlign::baLeft && v.Align() != TrpAlign::baWidth) continue;
        TrpView* neighbour = nullptr;
        // Searches back from the nearest view in sorted order. Views before this one have already
        // been through the pass, so their left edges are settled here.
        for (int j = i - 1; j >= 0 && !neighbour; --j) {
            TrpView& c = *views[j];
            if (v.Align() == TrpAlign::baWidth && c.Left() > v.Left()) continue;
            if (ViewsOverlapVertically(v, c)) neighbour = &c;
        }
        // A neighbour at 20 with width 50 puts this view at 70; with none it goes to the
        // container's left edge.
        v.SetLeft(neighbour ? neighbour->Left() + neighbour->Width() : 0.0);
    }
    for (int i = count - 1; i >= 0; --i) {
        TrpView& v = *views[i];
        if (v.Align() != TrpAlign::baRight && v.Align() != TrpAlign::baWidth) continue;
        TrpView* neighbour = nullptr;
        for (int j = i + 1; j < count && !neighbour; ++j) {
            TrpView& c = *views[j];
            if (v.Align() == TrpAlign::baWidth && c.Left() + c.Width() < v.Left() + v.Width()) continue;
            if (ViewsOverlapVertically(v, c)) neighbour = &c;
        }
        // With an edge of 150, a baRight view 30 wide moves to 120, while a baWidth view at 70
        // stays there and becomes 80 wide.
        double edge = neighbour ? neighbour->Left() : Width();
        if (v.Align() == TrpAlign::baRight) v.SetLeft(edge - v.Width());
        else v.SetWidth(edge - v.Left());
    }
    for (TrpView* v : made) {
        switch (v->Align()) {
            case TrpAlign::baCenter: v->SetLeft((Width() - v->Width()) / 2); break;
            case TrpAlign::baBottom: v->SetTop(Height() - v->Height()); break;
            case TrpAlign::baClient: v->SetBounds(0, 0, Width(), Height()); break;
            default: break;
        }
    }
}
