/*
 * Supplies what graphics share on top of the stream methods their classes implement: file access,
 * the form-data property and change notices.
 */
#include "ui/graphics/Graphic.h"

#include "ui/core/Filer.h"
#include "ui/core/HandleStream.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

const TClassInfo& TGraphic::StaticClass() {
    static const TClassInfo info("TGraphic", &TPersistent::StaticClass());
    return info;
}

void TGraphic::SetTransparent(bool value) {
    // Setting the value it already has leaves Modified alone and raises no OnChange.
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& fileName) {
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TGraphic::DefineProperties(TFiler& filer) {
    // An empty graphic passes false here, having no data to store.
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

void TGraphic::Changed() {
    // Set before the event, so a handler already finds it true.
    Modified = true;
    FireEvent(OnChange, this);
}

void TGraphic::Progress(TProgressStage stage, const TRect& rect, const std::string& message) {
    FireEvent(OnProgress, this, stage, rect, message);
}
