#pragma once
// Bounds of a report read from a file, far above any real report and
// checked on the element tree before any object is made: the pages of a
// template, the sides of a page's paper and the length of one attribute
// value. Past one, TrpTemplateTooLargeException says which, in the words
// of the XML reader's own bounds.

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

// The element of a report, of one page, or of any object, and everything
// inside it.
void RefuseTemplatePastTheBounds(const TrpXMLItem& element);
// The attribute text of one object.
void RefuseValuesPastTheBound(std::string_view attributes);
// A count of template pages, as a prepared report's source pages.
void RefusePagesPastTheBound(int pages);
