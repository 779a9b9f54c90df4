#pragma once
// The bits of a skin provider's FormFlags that the window-state handling and
// the border window read and write.

#include <cstdint>

namespace form_flags {
constexpr std::uint32_t kLiveSizing = 0x1;         // the border window is being resized with its form
constexpr std::uint32_t kMovingBlend = 0x80;       // a blended move runs
constexpr std::uint32_t kMinimizeAnimation = 0x100;
constexpr std::uint32_t kHideSnapshot = 0x200;     // a hide snapshot is taken or shown
constexpr std::uint32_t kRestoreAnimation = 0x400;  // a restore animation runs; survives a show
constexpr std::uint32_t kSkinChangeAnimation = 0x1000;
constexpr std::uint32_t kStretchedVertically = 0x2000;
constexpr std::uint32_t kStretchedHorizontally = 0x4000;
constexpr std::uint32_t kInActivation = 0x8000;   // inside WM_NCACTIVATE
constexpr std::uint32_t kScrollWrapperMaking = 0x20000;  // the form's scroll wrapper is being made or freed
}  // namespace form_flags
