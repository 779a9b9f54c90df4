#pragma once
// The recorded flight the viewer tests open, from the samples folder.

#include <filesystem>

inline const std::filesystem::path kSampleLog = std::filesystem::path(VELZAR_SAMPLES_DIR) / "sample-flight.log";
