/*
 * Replaces the bracketed expressions in a view's TagStr and URL for the time of one print.
 * PrintStart saves both texts, FetchData expands them in place, and PrintEnd puts the saved ones
 * back, so PrintEnd must follow a PrintStart.
 */
#include "report/objects/Report.h"
#include "report/objects/View.h"
#include "report/utils/Conversions.h"
#include "ui/core/Exceptions.h"

namespace {

constexpr std::string_view kOpenBracket = "[", kCloseBracket = "]";

// Null and values that cannot be turned into text give an empty string. An error raised by Calc
// comes before this call and is not caught here.
std::string ValueAsText(const Variant& value) {
    if (value.IsNull()) return {};
    try {
        return value.AsString();
    } catch (const Exception&) {
        return {};
    }
}

}  // namespace

void TrpView::PrintStart() {
    TrpReportComponent::PrintStart();
    savedTagStr_ = tagStr_;
    savedUrl_ = url_;
    if (TrpReport* report = Report()) report->SetScriptSelf(this);
}

void TrpView::FetchData() {
    if (tagStr_.find(kOpenBracket) != std::string::npos) ExpandBrackets(tagStr_);
    if (url_.find(kOpenBracket) != std::string::npos) ExpandBrackets(url_);
}

void TrpView::PrintEnd() {
    TrpReportComponent::PrintEnd();
    tagStr_ = savedTagStr_;
    url_ = savedUrl_;
}

void TrpView::ExpandBrackets(std::string& text) const {
    TrpReport* report = Report();
    std::size_t from = 0;
    while (true) {
        std::size_t start = text.find(kOpenBracket, from);
        if (start == std::string::npos) return;
        std::size_t end = start;
        const std::string expression = rpFindBracketed(text, kOpenBracket, kCloseBracket, start, end);
        // Keeps the end on the text's last character; an opening bracket was found, so size() - 1
        // cannot wrap.
        end = std::min(end, text.size() - 1);
        const std::string value = report ? ValueAsText(report->Calc(expression)) : std::string();
        text.replace(start, end - start + 1, value);
        // Goes on after the inserted value, so brackets inside it are not expanded again: an
        // expression that yields itself would otherwise loop for good.
        from = start + value.size();
    }
}
