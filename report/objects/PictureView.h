#pragma once
// Picture views: a picture stored in the template, read from a file named
// by an expression, or taken from a data field. The format is recognised
// from the data's first bytes; the picture is stretched into the view's
// bounds (keeping its proportions or not) or drawn at its own size.

#include "report/objects/View.h"
#include "ui/core/Types.h"
#include "ui/graphics/Picture.h"

#include <cstdint>
#include <string>

class TStream;

class TrpPictureView : public TrpView {
    DECLARE_CLASS_INFO
public:
    // ReadPictureStream's answers.
    static constexpr std::uint32_t kPictureRead = 0;
    static constexpr std::uint32_t kPictureNotRecognised = 0x80070057;

    explicit TrpPictureView(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    // With a picture, the view takes the picture's pixel size.
    void SetAutoSize(bool value);
    TPicture* Picture() { return &picture_; }
    void SetPicture(TPicture* value) { picture_.Assign(value); }
    bool Center = false;
    bool KeepAspectRatio = true;
    bool Stretched = true;
    bool HightQuality = false;
    bool Transparent = false;
    TColor TransparentColor = clWhite;
    // Expression text naming a picture file, read when the view is printed.
    std::string FileLink;
    // The picture's place in the prepared report's picture cache.
    int ImageIndex = 0;
    // Cleared while the prepared-page store copies the view into its source pages.
    bool PictureStored = true;
    // Set when the picture must go to the picture cache again.
    bool PictureChanged() const { return changed_; }
    void SetPictureChanged(bool value) { changed_ = value; }

    // Recognises bitmap, JPEG, PNG and icon data at the stream's position
    // (or its start), also behind an 8-byte blob wrapper, and loads it.
    // Unrecognised data empties the picture and answers kPictureNotRecognised;
    // metafile data and damaged data empty it and raise EInvalidGraphic.
    std::uint32_t ReadPictureStream(TStream& stream, bool fromStart);
    // Loads a picture file by its extension; raises for a missing or bad file.
    void LoadFromFile(const std::string& fileName);

    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    // The picture of FileLink (emptied when there is no such file) or of
    // the data field.
    void FetchData() override;
    std::string DescriptionText() const override { return TableText("obPicture"); }
    std::string DifferenceText(const TrpComponent& reference) const override;

private:
    void PictureModified();
    void DrawGraphic(TGraphic& graphic, const TRect& rect);

    TPicture picture_;
    bool autoSize_ = false;
    bool changed_ = false;
};
