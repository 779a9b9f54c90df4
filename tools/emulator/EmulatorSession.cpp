/*
 * Runs an emulator inside the test process: the constructor makes a fresh folder, starts the
 * emulator on a socket in it and exports that socket's path, and the destructor undoes these
 * steps.
 */
#include "tools/emulator/EmulatorSession.h"

#include "platform/hid/Hid.h"
#include "tools/emulator/EmulatorConsole.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

EmulatorSession::EmulatorSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velzar-emulator-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern names a real folder
    // only after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for the emulator's socket");
    folder_ = pattern;
    emulator_ = std::make_unique<ControllerEmulator>(folder_ + "/hid.sock");
    if (const char* chosen = std::getenv("VELZAR_TEST_UNNAMED_BYTES"); chosen && *chosen) {
        UnnamedBytes unnamed;
        if (!ParseUnnamedBytes(chosen, unnamed))
            throw std::runtime_error(std::string("VELZAR_TEST_UNNAMED_BYTES: not counter, zero or changing: ") + chosen);
        emulator_->SetUnnamedBytesOfNewDevices(unnamed);
    }
    ::setenv(platform::HID_EMULATOR_VARIABLE, emulator_->SocketPath().c_str(), 1);
}

EmulatorSession::~EmulatorSession() {
    ::unsetenv(platform::HID_EMULATOR_VARIABLE);
    // The emulator goes before the folder that holds its socket.
    emulator_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
