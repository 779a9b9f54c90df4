#pragma once
// A test whose windows go onto the desktop display of an X server of its own,
// started for the test and gone with it; skipped where Xvfb is missing.

#include "platform/display/Display.h"
#include "platform/window/SystemMetrics.h"

#include "tests/support/ScopedEnvironment.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "tests/support/PrivateXServer.h"

#include <memory>

class DesktopDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrivateXServer::Installed()) GTEST_SKIP() << "no Xvfb";
        headlessScreen_ = platform::ScreenRect();
        server_ = std::make_unique<PrivateXServer>();
        environment_.Set("DISPLAY", server_->Name());
        ASSERT_TRUE(platform::testing::UseDesktopDisplay());
    }
    // The desktop's screen size goes with it: the tests after this one
    // start on the headless screen they had.
    void TearDown() override {
        platform::testing::UseHeadlessDisplay();
        if (headlessScreen_.right > 0) platform::SetScreenSize(headlessScreen_.right, headlessScreen_.bottom);
    }

    // True when the test goes on after SetUp: not skipped and nothing failed.
    bool DesktopReady() const { return !IsSkipped() && !HasFatalFailure(); }

    ScopedEnvironment environment_;
    std::unique_ptr<PrivateXServer> server_;
    platform::RECT headlessScreen_{};
};
