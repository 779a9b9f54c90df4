#include "skin/forms/titlebar/FontData.h"

#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/MessageQueue.h"

namespace {

constexpr int kFontDataFlagCount = 5;

}  // namespace

const TClassInfo& TxFontData::StaticClass() {
    static const TClassInfo info = TPublished<TxFontData>("TxFontData", TPersistent::StaticClass()).Build();
    return info;
}

TxFontData::TxFontData() : font_(std::make_unique<TFont>()), usedFont_(std::make_unique<TFont>()) {}

TxFontData::~TxFontData() = default;

bool TxFontData::GetFlag(int index) const { return index >= 0 && index < kFontDataFlagCount && flags_[index]; }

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
    if (NotifyWindow) platform::SendMessage(NotifyWindow, SkinCommandMsg, MakeSkinWParam(ScTitleChanged), 1);
}
