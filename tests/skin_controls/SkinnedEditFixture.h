#pragma once
// The skinned edits' tests: the skinned form with the application's
// message boxes caught, and the focus, typing and key helpers. A test that
// expects a message takes it out of `messages`; one left over fails.

#include "SkinnedControlFixture.h"

#include "ui/forms/Application.h"

#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"

#include <string>
#include <vector>

class SkinnedEditTest : public SkinnedControlTest {
protected:
    void SetUp() override {
        SkinnedControlTest::SetUp();
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            messages.push_back(text);
            return 1;
        });
    }
    void TearDown() override {
        SkinnedControlTest::TearDown();
        Application->SetMessageBoxFunction(nullptr);
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
    static void Focus(TWinControl* c) {
        c->SetFocus();
        Settle();
    }
    static void Type(const char* text) {
        platform::testing::TypeText(text);
        Settle();
    }
    static void Key(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
        Settle();
    }
    static unsigned Beeps() { return platform::testing::MessageBeepCount(); }

    std::vector<std::string> messages;
};
