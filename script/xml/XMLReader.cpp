/*
 * Pulls bytes from a stream through a read-ahead buffer, cuts them into tags and builds the item
 * tree by recursion. ReadTag finds the next tag, SplitXMLTag divides it, and ReadElement decides
 * whether it opens an element, closes one or is complete by itself. Parent and child levels share
 * lastTag_, which still holds the tag that ended a child list when the parent checks it.
 * ReadHeader comes before ReadRootItem, since both consume from the same position.
 */
#include "script/xml/XMLReader.h"

#include "script/xml/XMLItem.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Stream.h"
#include "ui/core/TextCase.h"

namespace {

[[noreturn]] void RaiseInvalidFormat() { throw Exception("Invalid file format"); }

}  // namespace

void SplitXMLTag(std::string tag, std::string& name, std::string& attributes) {
    if (!tag.empty() && tag.back() == ' ') tag.pop_back();
    const std::size_t blank = tag.find(' ');
    if (blank == std::string::npos) {
        name = std::move(tag);
        attributes.clear();
    } else {
        name = tag.substr(0, blank);
        attributes = tag.substr(blank + 1);
    }
}

bool EndsWithXMLSlash(const std::string& text) { return !text.empty() && text.back() == '/'; }

void CheckXMLDepth(int depth) {
    if (depth > kMaxXMLDepth)
        throw Exception("Слишком глубокая вложенность элементов XML (больше " + std::to_string(kMaxXMLDepth) + ")");
}

TscXMLReader::TscXMLReader(TStream& stream)
    : stream_(stream), size_(stream.Size()), position_(stream.Position()) {}

// The buffer reads up to 4096 bytes ahead, so the stream is set back to position_: if it began at
// 0 and 100 bytes were consumed, it is left at 100.
TscXMLReader::~TscXMLReader() {
    try {
        stream_.SetPosition(position_);
    } catch (...) {
        // A stream that cannot seek keeps its position; nothing to give back.
    }
}

bool TscXMLReader::NextByte(char& c) {
    if (position_ >= size_) return false;
    if (bufferIndex_ >= bufferFill_) {
        bufferFill_ = stream_.Read(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
        bufferIndex_ = 0;
        if (bufferFill_ <= 0) {
            size_ = position_;  // the stream ended before its size said
            return false;
        }
    }
    c = buffer_[static_cast<std::size_t>(bufferIndex_++)];
    ++position_;
    return true;
}

void TscXMLReader::SkipComment() {
    int dashes = 0;
    char c = 0;
    while (NextByte(c)) {
        if (c == '>' && dashes >= 2) return;
        dashes = (c == '-' && dashes < 2) ? dashes + 1 : 0;
    }
    RaiseInvalidFormat();
}

void TscXMLReader::ReadTag(std::string& name, std::string& attributes) {
    name.clear();
    attributes.clear();
    std::string tag;
    char c = 0;
    for (;;) {
        do {
            if (!NextByte(c)) return;
        } while (c != '<');
        tag.clear();
        bool comment = false;
        for (;;) {
            if (!NextByte(c)) RaiseInvalidFormat();
            if (c == '>') break;
            if (c == '<') RaiseInvalidFormat();
            tag += c;
            // Tested after each character, because a comment may hold '<' and '>', which this loop
            // would refuse or stop at.
            if (tag.size() == 3 && tag == "!--") {
                comment = true;
                break;
            }
        }
        if (!comment) break;
        SkipComment();
    }
    SplitXMLTag(std::move(tag), name, attributes);
}

void TscXMLReader::ReadHeader() {
    std::string name, attributes;
    ReadTag(name, attributes);
    if (name.rfind("?xml", 0) != 0) RaiseInvalidFormat();
}

bool TscXMLReader::ReadRootItem(TscXMLItem& item) { return ReadElement(item, 1); }

bool TscXMLReader::ReadElement(TscXMLItem& item, int depth) {
    std::string name, attributes;
    ReadTag(name, attributes);
    lastTag_ = name;
    if (name.empty() || name[0] == '/') return false;
    // Checked after the closing-tag test, so an element at level 2048 can still read its own
    // closing tag at level 2049.
    CheckXMLDepth(depth);
    if (EndsWithXMLSlash(name)) {
        name.pop_back();
        item.SetName(std::move(name));
        item.SetText(std::move(attributes));
        return true;
    }
    // Copied, not moved: the name is needed again to check the closing tag.
    item.SetName(name);
    // "<a />" splits into "a" and "/", which leaves an empty attribute text here.
    if (EndsWithXMLSlash(attributes)) {
        attributes.pop_back();
        item.SetText(std::move(attributes));
        return true;
    }
    item.SetText(std::move(attributes));
    for (;;) {
        // Added before its tag is known, so the item owns it if reading throws; the one that met
        // the end of the list is deleted again.
        TscXMLItem* child = item.Add();
        if (!ReadElement(*child, depth + 1)) {
            delete child;
            break;
        }
    }
    // An empty lastTag_ means the data ended, which closes the open elements without a name check.
    if (!lastTag_.empty() && !AnsiSameText(lastTag_, "/" + name)) RaiseInvalidFormat();
    return true;
}
