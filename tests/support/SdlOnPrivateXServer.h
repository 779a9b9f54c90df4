#pragma once
// A suite whose tests open SDL windows on an X server of its own: the
// server and SDL's video start once for the suite and end with it; a test
// is skipped where Xvfb is missing or SDL cannot reach the server.

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "tests/support/PrivateXServer.h"

#include <SDL.h>

#include <cstdlib>

class SdlOnPrivateXServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!PrivateXServer::Installed()) return;
        server_ = new PrivateXServer;
        ::setenv("DISPLAY", server_->Name().c_str(), 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        if (!server_) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << "no Xvfb";
    }
    // The suite's server; null when it has none.
    static const PrivateXServer* Server() { return server_; }

private:
    static inline PrivateXServer* server_ = nullptr;
};
