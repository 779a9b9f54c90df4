#pragma once
// Bounds of a template, far above any real report and checked on its
// element tree before any object is made: its pages, the sides of their
// paper and the length of one attribute value. Past one,
// TrpTemplateTooLargeException says which, in the words of the XML
// reader's own bounds.

#include "report/xml/XmlItem.h"
#include "ui/core/Exceptions.h"

#include <cstddef>
#include <string_view>

inline constexpr int kMaxTemplatePages = 1000;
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
// The values of an element and of everything inside it: the pages of a
// prepared report.
void RefuseValuesPastTheBoundInside(const TrpXMLItem& element);
// The source pages of a prepared report, copies of its template's pages:
// their count and values. Their paper is left as it is: an endless page
// grows with what was printed on it.
void RefuseSourcePagesPastTheBounds(const TrpXMLItem& sourcePages);
