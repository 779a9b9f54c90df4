/*
 * Publishes the picture view's properties and keeps its picture, size and cache number in step. A
 * change of the picture reaches PictureModified, which applies automatic sizing again and marks
 * the view as changed. FetchData replaces the picture from a file or a blob field, and
 * DifferenceText later hands a changed picture to the prepared report's cache before it writes the
 * number.
 */
#include "report/objects/PictureView.h"

#include "report/data/DataSet.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/xml/XmlText.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Graphic.h"

#include <filesystem>

const TClassInfo& TrpPictureView::StaticClass() {
    using P = TrpPictureView;
    // Built once, on the first call. A Stored condition belongs to the property before it:
    // ImageIndex is never stored this way, since DifferenceText writes it, and Picture is stored
    // only while PictureStored is set.
    static const TClassInfo info =
        TPublished<P>("TrpPictureView", TrpView::StaticClass())
            .Boolean("AutoSize", &P::AutoSize, &P::SetAutoSize, false)
            .Boolean("Center", &P::Center, &P::Center, false)
            .Integer("Cursor", &TrpView::Cursor, &TrpView::SetCursor, 0)
            .String("DataField", &TrpView::DataField, &TrpView::SetDataField)
            .Object("DataSet", &TrpDataSet::StaticClass, [](P& v) -> TObject* { return v.DataSet(); },
                    &TrpView::SetDataSet)
            .String("DataSetName", &TrpView::DataSetName, &TrpView::SetDataSetName)
            .String("FileLink", &P::FileLink, &P::FileLink)
            .Object("Frame", &TrpFrame::StaticClass, [](P& v) { return v.Frame(); }, &TrpView::SetFrame)
            .Boolean("HightQuality", &P::HightQuality, &P::HightQuality)
            .Integer("ImageIndex", &P::ImageIndex, &P::ImageIndex)
            .Stored([](const P&) { return false; })
            .Boolean("KeepAspectRatio", &P::KeepAspectRatio, &P::KeepAspectRatio, true)
            .Object("Picture", &TPicture::StaticClass, &P::Picture, &P::SetPicture)
            .Stored([](const P& v) { return v.PictureStored; })
            .Boolean("Stretched", &P::Stretched, &P::Stretched, true)
            .String("TagStr", &TrpView::TagStr, &TrpView::SetTagStr)
            .Boolean("Transparent", &P::Transparent, &P::Transparent)
            .Integer("TransparentColor", &P::TransparentColor, &P::TransparentColor, clWhite)
            .String("URL", &TrpView::URL, &TrpView::SetURL)
            .Build();
    return info;
}

TrpPictureView::TrpPictureView(TComponent* owner) : TrpView(owner) {
    RemoveStyleFlag(kStyleFullPreparedForm);
    picture_.OnChange = [this](TObject*) { PictureModified(); };
}

void TrpPictureView::SetAutoSize(bool value) {
    // The flag is kept even with no picture to measure; PictureModified calls this again once one
    // arrives.
    autoSize_ = value;
    const TGraphic* graphic = picture_.Graphic();
    if (!autoSize_ || !graphic || graphic->Empty()) return;
    StoreSize(graphic->Width(), graphic->Height());
}

void TrpPictureView::PictureModified() {
    // Passing the flag its own value looks idle but gives the view the new picture's size.
    SetAutoSize(autoSize_);
    changed_ = true;
}

void TrpPictureView::LoadFromFile(const std::string& fileName) { picture_.LoadFromFile(fileName); }

void TrpPictureView::FetchData() {
    TrpView::FetchData();
    // A file link takes precedence: the data field is not read even when the file is missing.
    if (!FileLink.empty()) {
        std::string fileName = FileLink;
        // Expanded in a copy, so that FileLink keeps its expression for the next record.
        ExpandBrackets(fileName);
        std::error_code error;
        // With the error code argument a path that cannot be examined does not throw; it counts as
        // missing and empties the picture.
        if (std::filesystem::is_regular_file(fileName, error)) picture_.LoadFromFile(fileName);
        else picture_.SetGraphic(nullptr);
        return;
    }
    // Without a bound blob field the view keeps the picture it has.
    if (!DataBound() || !DataSet()->IsBlobField(DataField())) return;
    TMemoryStream blob;
    DataSet()->CopyBlobTo(DataField(), &blob);
    ReadPictureStream(blob, true);
}

std::string TrpPictureView::DifferenceText(const TrpComponent& reference) const {
    if (changed_) {
        // The cache numbers the picture; the view keeps that number.
        auto& self = const_cast<TrpPictureView&>(*this);
        TrpReport* report = Report();
        if (report && report->PreviewPages()) report->PreviewPages()->CachePicture(&self);
        // Cleared even without preview pages, so a later call does not offer the same picture
        // again.
        self.changed_ = false;
    }
    std::string text = TrpView::DifferenceText(reference);
    // The number is written whatever the reference holds. The two attributes below are compared
    // with fixed defaults, not with the reference.
    text += AttributeText("ImageIndex", std::to_string(ImageIndex));
    if (Transparent) text += AttributeText("Transparent", "1");
    if (TransparentColor != clWhite) text += AttributeText("TransparentColor", std::to_string(TransparentColor));
    return text;
}
