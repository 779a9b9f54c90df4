#pragma once
// A text shown in a skinned form's title after its caption, in a font of
// its own, and whether the caption itself shows.

#include "ui/core/Persistent.h"
#include "ui/graphics/GraphicsObjects.h"

#include <memory>
#include <string>

class TSkinProvider;

class TxAddedTitle : public TPersistent {
    DECLARE_CLASS_INFO
public:
    explicit TxAddedTitle(TSkinProvider* provider = nullptr);

    // Colour clNone (or clWindowText): the title's own text colour.
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* font);
    bool ShowMainCaption() const { return showMainCaption_; }
    void SetShowMainCaption(bool value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);

    void Assign(const TPersistent* source) override;

private:
    // Each change repaints the form's frame, except while the provider loads.
    void Changed();

    TSkinProvider* provider_;
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
    bool showMainCaption_ = true;
    std::string text_;
};
