#pragma once
// The caption label a skinned edit-type control carries beside it: made on
// the control's parent while active, kept in step with the control's text
// state and placed on one of eight positions around it.

#include "ui/controls/Label.h"
#include "ui/core/Persistent.h"
#include "ui/graphics/GraphicsObjects.h"

#include <cstdint>
#include <memory>
#include <string>

class TEnumInfo;
class TSkCommonData;
class TSkBoundLabel;

enum class TSkCaptionLayout : std::uint8_t {
    sclLeft,
    sclTopLeft,
    sclTopCenter,
    sclTopRight,
    sclLeftTop,
    sclBottomLeft,
    sclBottomCenter,
    sclBottomRight
};

const TEnumInfo& TSkCaptionLayoutInfo();

// What every label a bound label makes carries: the way back to its bound
// label. The control owns the label, so the label may go first; it then
// leaves its bound label inactive.
class TSkBoundLabelLink {
public:
    explicit TSkBoundLabelLink(TSkBoundLabel* boundLabel) : BoundLabel(boundLabel) {}
    virtual ~TSkBoundLabelLink();
    TSkBoundLabelLink(const TSkBoundLabelLink&) = delete;
    TSkBoundLabelLink& operator=(const TSkBoundLabelLink&) = delete;
    TSkBoundLabel* BoundLabel;
};

// The label a bound label makes while no skinned label class is registered.
class TSkPlainEditLabel : public TLabel, public TSkBoundLabelLink {
    DECLARE_CLASS_INFO
public:
    TSkPlainEditLabel(TComponent* owner, TSkBoundLabel* boundLabel) : TLabel(owner), TSkBoundLabelLink(boundLabel) {}
};

class TSkBoundLabel : public TPersistent {
    DECLARE_CLASS_INFO
public:
    // The bound control is the skin data's owner control.
    explicit TSkBoundLabel(TSkCommonData* ownerSkinData);
    ~TSkBoundLabel() override;
    TSkBoundLabel(const TSkBoundLabel&) = delete;
    TSkBoundLabel& operator=(const TSkBoundLabel&) = delete;

    bool Active() const { return labelControl_ != nullptr; }
    void SetActive(bool value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    TSkCaptionLayout Layout() const { return layout_; }
    void SetLayout(TSkCaptionLayout value);
    int Indent() const { return indent_; }
    void SetIndent(int value);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value);
    // The label's font while there is a label, else the own one.
    TFont* Font();
    void SetFont(const TFont* font);
    // The label's UseSkinColor while it has one (a plain label has none: true).
    bool UseSkinColor() const;
    void SetUseSkinColor(bool value);
    TLabel* LabelControl() const { return labelControl_; }

    // How the label is made (owner: the bound control); the skinned
    // controls register their skinned edit label here. The label must be a TSkBoundLabelLink.
    using TLabelMaker = TLabel* (*)(TComponent* owner, TSkBoundLabel* boundLabel);
    static void SetLabelMaker(TLabelMaker maker);
    // Places the label beside the control (nothing without a shown label).
    void AlignLabel();

private:
    friend class TSkBoundLabelLink;
    TControl* Control() const;

    int maxWidth_ = 0;
    std::string caption_;
    TSkCaptionLayout layout_ = TSkCaptionLayout::sclLeft;
    TFont font_;
    int indent_ = 0;
    TLabel* labelControl_ = nullptr;
    TSkCommonData* ownerSkinData_;
};
