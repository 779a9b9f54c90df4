// The keys a read-only skinned combo swallows, at the edges of each range.

#include "skin/controls/combos/ComboReadOnlyKeys.h"

#include "platform/window/Input.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

// Only the message and its key are set; the other fields stay zero.
TMessage ReadOnlyKeyMessage(platform::UINT msg, platform::WPARAM key) {
    TMessage m{};
    m.Msg = msg;
    m.WParam = key;
    return m;
}

}  // namespace

// Twelve keys go through six messages and both F4 settings, 144 checks in all, so neither the
// message nor the setting may change the answer for these keys.
TEST(ComboReadOnlyKeys, KeyPressesOfTheEditingAndMovingKeysAreSwallowed) {
    struct Case {
        platform::WPARAM key;
        bool swallowed;
    };
    // The neighbours of each edge are listed with it: VK_SPACE - 1 and VK_DOWN + 1 pass, and so do
    // 'A' - 1 and 'Z' + 1. Among the digits '9' is swallowed while '8' passes.
    const Case cases[] = {
        {platform::VK_SPACE, true}, {platform::VK_DOWN, true},  {platform::VK_DOWN + 1, false},
        {platform::VK_SPACE - 1, false}, {'9', true},           {'8', false},
        {'A', true},                {'Z', true},                {'A' - 1, false},
        {'Z' + 1, false},           {platform::VK_RETURN, false}, {platform::VK_TAB, false},
    };
    for (platform::UINT msg : {platform::WM_KEYDOWN, platform::WM_SYSKEYDOWN, platform::WM_SYSCHAR, CN_KEYDOWN,
                               CN_SYSKEYDOWN, CN_SYSCHAR})
        for (const Case& c : cases)
            for (TComboF4 f4 : {TComboF4::Swallowed, TComboF4::PassesOn})
                EXPECT_EQ(ComboReadOnlySwallowsKey(ReadOnlyKeyMessage(msg, c.key), f4), c.swallowed)
                    << "message " << msg << ", key " << c.key;
}

TEST(ComboReadOnlyKeys, F4IsSwallowedOnlyWhereTheComboSaysSo) {
    // The same message gives both answers, so the setting alone decides.
    EXPECT_TRUE(ComboReadOnlySwallowsKey(ReadOnlyKeyMessage(platform::WM_KEYDOWN, platform::VK_F4), TComboF4::Swallowed));
    EXPECT_FALSE(ComboReadOnlySwallowsKey(ReadOnlyKeyMessage(platform::WM_KEYDOWN, platform::VK_F4), TComboF4::PassesOn));
}

TEST(ComboReadOnlyKeys, EveryCharacterGoesButOtherMessagesPass) {
    // VK_RETURN passes as a key press but is swallowed as a character, and 0x043F stands for
    // characters beyond ASCII.
    for (platform::WPARAM key : {platform::WPARAM{'1'}, platform::WPARAM{0x043F}, platform::WPARAM{platform::VK_RETURN}})
        EXPECT_TRUE(ComboReadOnlySwallowsKey(ReadOnlyKeyMessage(platform::WM_CHAR, key), TComboF4::PassesOn)) << key;
    // 'A' is swallowed as a key press, so passing here is due to the message.
    for (platform::UINT msg : {platform::WM_KEYUP, platform::WM_COMMAND, platform::WM_LBUTTONDOWN})
        EXPECT_FALSE(ComboReadOnlySwallowsKey(ReadOnlyKeyMessage(msg, 'A'), TComboF4::Swallowed)) << msg;
}
