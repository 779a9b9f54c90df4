/*
 * Checks a parsed report file against fixed limits before it is used, and throws
 * TrpTemplateTooLargeException at the first one exceeded. Templates, their source pages and
 * prepared pages each have an entry function, which combines shared checks on pages, paper,
 * objects and value lengths. The checks only read the element tree.
 */
#include "report/storage/TemplateBounds.h"

#include "report/objects/Page.h"
#include "report/utils/Conversions.h"
#include "ui/core/TypeInfo.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::string_view kTooLarge = "Файл слишком велик для отчёта: ";
constexpr std::string_view kHexBytesSuffix = "PropData";

[[noreturn]] void Refuse(const std::string& what) { throw TrpTemplateTooLargeException(std::string(kTooLarge) + what); }

bool IsPage(const TrpXMLItem& element) {
    const TClassInfo* type = GetClass(element.Name);
    return type && type->InheritsFrom(TrpReportPage::StaticClass());
}

// A side that is no number is left to the reading, which reports it.
bool LongerThanAnyPaper(const TrpXMLItem& page, std::string_view side) {
    const std::string text = page.Prop(side);
    if (text.empty()) return false;
    try {
        return rpTextToFloat(text) > kLargestPaperSide;
    } catch (const Exception&) {
        return false;
    }
}

void RefusePaperPastTheBound(const TrpXMLItem& page) {
    if (LongerThanAnyPaper(page, "PaperWidth") || LongerThanAnyPaper(page, "PaperHeight"))
        Refuse("у страницы " + page.Prop("Name") + " сторона длиннее " +
               std::to_string(static_cast<int>(kLargestPaperSide)) + " мм");
}

// The attribute text of one object.
void RefuseValuesPastTheBound(std::string_view attributes) {
    // Walks name="value" pairs. In Left="10" Name="A" the first value lies between positions 5 and
    // 8, so its length is 8 - 5 - 1 = 2, and the next name starts at 9 with a space that is
    // trimmed.
    for (std::size_t at = 0;;) {
        const std::size_t equals = attributes.find('=', at);
        if (equals == std::string_view::npos) return;
        const std::size_t open = attributes.find('"', equals + 1);
        if (open == std::string_view::npos) return;
        std::size_t close = attributes.find('"', open + 1);
        // A value with no closing quote is measured to the end of the text, and the walk then
        // stops.
        if (close == std::string_view::npos) close = attributes.size();
        std::string_view name = attributes.substr(at, equals - at);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (close - open - 1 > kMaxAttributeValueBytes && !name.ends_with(kHexBytesSuffix))
            Refuse("значение " + std::string(name) + " длиннее " + std::to_string(kMaxAttributeValueBytes >> 20) +
                   " МБ");
        if (close >= attributes.size()) return;
        at = close + 1;
    }
}

void RefusePagesPastTheBound(int pages) {
    if (pages > kMaxTemplatePages) Refuse("в нём больше " + std::to_string(kMaxTemplatePages) + " страниц");
}

void RefuseValuesPastTheBoundInside(const TrpXMLItem& element) {
    RefuseValuesPastTheBound(element.Text);
    for (int i = 0; i < element.Count(); ++i) RefuseValuesPastTheBoundInside(*element.Items(i));
}

// Everything inside the element, each element an object.
std::int64_t ObjectsInside(const TrpXMLItem& element) {
    // The element itself is not counted: a page with two bands of three memos each gives 2 + 3 + 3
    // = 8.
    std::int64_t count = element.Count();
    for (int i = 0; i < element.Count(); ++i) count += ObjectsInside(*element.Items(i));
    return count;
}

void RefuseObjectsPastTheBound(const TrpXMLItem& element, const char* where) {
    if (ObjectsInside(element) > kMaxReportObjects)
        Refuse(std::string(where) + " больше " + std::to_string(kMaxReportObjects) + " объектов");
}

}  // namespace

void RefusePreparedPagesPastTheBounds(const TrpXMLItem& pages) {
    // Prepared pages have the object limit applied to each page separately, so their number is not
    // bounded here.
    for (int i = 0; i < pages.Count(); ++i) RefuseObjectsPastTheBound(*pages.Items(i), "на одной странице");
    RefuseValuesPastTheBoundInside(pages);
}

void RefuseTemplatePastTheBounds(const TrpXMLItem& report) {
    int pages = 0;
    for (int i = 0; i < report.Count(); ++i) {
        const TrpXMLItem& child = *report.Items(i);
        if (!IsPage(child)) continue;
        // Counting before the test refuses the file at the first page too many. Children that are
        // not pages skip this and the paper check but still count as objects below.
        RefusePagesPastTheBound(++pages);
        RefusePaperPastTheBound(child);
    }
    RefuseObjectsPastTheBound(report, "в нём");
    RefuseValuesPastTheBoundInside(report);
}

void RefuseSourcePagesPastTheBounds(const TrpXMLItem& sourcePages) {
    RefusePagesPastTheBound(sourcePages.Count());
    RefuseObjectsPastTheBound(sourcePages, "в его исходных страницах");
    RefuseValuesPastTheBoundInside(sourcePages);
}
