/*
 * Moves a document between its root item and a stream or file. The file methods pass through an
 * in-memory stream to the stream methods, so both share one format.
 */
#include "script/xml/XMLDocument.h"

#include "script/xml/FileText.h"
#include "script/xml/XMLReader.h"
#include "script/xml/XMLWriter.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

const TClassInfo& TscXMLDocument::StaticClass() {
    static const TClassInfo info("TscXMLDocument", &TObject::StaticClass());
    return info;
}

void TscXMLDocument::LoadFromStream(TStream& stream) {
    root_.Clear();
    TscXMLReader reader(stream);
    reader.ReadHeader();
    reader.ReadRootItem(root_);
}

void TscXMLDocument::SaveToStream(TStream& stream) const {
    TscXMLWriter writer(stream, autoIndent_);
    writer.WriteHeader();
    writer.WriteRootItem(root_);
    writer.Flush();
}

void TscXMLDocument::LoadFromFile(const std::string& fileName) {
    // The file is read before LoadFromStream clears the root, so an unreadable file leaves the
    // present document as it was.
    TStringStream stream(ReadWholeFile(fileName));
    LoadFromStream(stream);
}

void TscXMLDocument::SaveToFile(const std::string& fileName) const {
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}
