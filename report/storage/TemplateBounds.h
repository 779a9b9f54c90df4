#pragma once
// Bounds of a template, far above any real report and checked on its
// element tree before any object is made: its pages, its objects, the
// sides of their paper and the length of one attribute value; the objects
// of one prepared page are bounded alike. Past one,
// TrpTemplateTooLargeException says which, in the words of the XML
// reader's own bounds.

#include "report/xml/XmlItem.h"
#include "ui/core/Exceptions.h"

#include <cstddef>
#include <string_view>

inline constexpr int kMaxTemplatePages = 1000;
// Objects of one template, or of one prepared page, pages and bands among
// them. A built object costs some 2.5 KB and 30 µs, so this many open in
// about a second and a hundred and fifty megabytes; the reader's bound on
// elements, kept for the cheaper elements of prepared pages, would let
// through twenty times as many.
inline constexpr int kMaxReportObjects = 50000;
// Millimetres, either side of the paper.
inline constexpr double kLargestPaperSide = 10000;
// Escaped, as in the file; the hexadecimal bytes of pictures ("PropData")
// are bounded only by the length of their tag.
inline constexpr std::size_t kMaxAttributeValueBytes = std::size_t{4} << 20;

class TrpTemplateTooLargeException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "TrpTemplateTooLargeException"; }
};

// The element of a template's report and everything inside it.
void RefuseTemplatePastTheBounds(const TrpXMLItem& report);
// The pages of a prepared report: the objects of each and their values.
void RefusePreparedPagesPastTheBounds(const TrpXMLItem& pages);
// The source pages of a prepared report, copies of its template's pages:
// their count, objects and values. Their paper is left as it is: an endless page
// grows with what was printed on it.
void RefuseSourcePagesPastTheBounds(const TrpXMLItem& sourcePages);
