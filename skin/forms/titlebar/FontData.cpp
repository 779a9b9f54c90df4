/*
 * Publishes a title item's font settings and reports changes to them. The published flags go
 * through small templates to the shared getter and setter, which check the index; the flag and
 * glow setters store the new value and then send a title-changed command to the notify window.
 * Replacing the font sends nothing, so its caller must see to the repaint.
 */
#include "skin/forms/titlebar/FontData.h"

#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/core/PublishedProperties.h"

#include <cstdint>

#include "platform/window/MessageQueue.h"

namespace {

// Must match the size of flags_ and the Flag enum, since it is the bound that guards the array.
constexpr int kFontDataFlagCount = 5;

// The five flags share one getter and one setter, by their index.
template <int Index>
bool FontDataFlag(const TxFontData& data) {
    return data.GetFlag(Index);
}
template <int Index>
void SetFontDataFlag(TxFontData& data, std::int64_t value) {
    // Published values arrive as 64-bit integers; any nonzero one sets the flag.
    data.SetFlag(Index, value != 0);
}

}  // namespace

const TClassInfo& TxFontData::StaticClass() {
    using F = TxFontData;
    static const TClassInfo info =
        TPublished<F>("TxFontData", TPersistent::StaticClass())
            .Object("Font", &TFont::StaticClass, &F::Font, &F::SetFont)
            .Boolean("UseSysColor", &FontDataFlag<F::UseSysColorFlag>, &SetFontDataFlag<F::UseSysColorFlag>, true)
            .Boolean("UseSysFontName", &FontDataFlag<F::UseSysFontNameFlag>, &SetFontDataFlag<F::UseSysFontNameFlag>,
                     true)
            .Boolean("UseSysGlowing", &FontDataFlag<F::UseSysGlowingFlag>, &SetFontDataFlag<F::UseSysGlowingFlag>, true)
            .Boolean("UseSysSize", &FontDataFlag<F::UseSysSizeFlag>, &SetFontDataFlag<F::UseSysSizeFlag>, true)
            .Boolean("UseSysStyle", &FontDataFlag<F::UseSysStyleFlag>, &SetFontDataFlag<F::UseSysStyleFlag>, true)
            .Integer("GlowSize", &F::GlowSize, &F::SetGlowSize, 0)
            .Integer("GlowColor", &F::GlowColor, &F::SetGlowColor, static_cast<std::int64_t>(F::DefaultGlowColor))
            .Build();
    return info;
}

TxFontData::TxFontData() : font_(std::make_unique<TFont>()), usedFont_(std::make_unique<TFont>()) {}

TxFontData::~TxFontData() = default;

bool TxFontData::GetFlag(int index) const { return index >= 0 && index < kFontDataFlagCount && flags_[index]; }

// An index out of range is ignored. Unlike the glow setters, this one sends the notice even when
// the flag already had the value.
void TxFontData::SetFlag(int index, bool value) {
    if (index < 0 || index >= kFontDataFlagCount) return;
    flags_[index] = value;
    Notify();
}

void TxFontData::SetGlowSize(int value) {
    if (value == glowSize_) return;
    glowSize_ = value;
    Notify();
}

void TxFontData::SetGlowColor(TColor value) {
    if (value == glowColor_) return;
    glowColor_ = value;
    Notify();
}

void TxFontData::Notify() const {
    // SendMessage returns only after the window has handled the command, so the setters store
    // their value first. Without a notify window the change is silent.
    if (NotifyWindow) platform::SendMessage(NotifyWindow, SkinCommandMsg, MakeSkinWParam(ScTitleChanged), 1);
}
