#pragma once
// Why a log file cannot be decoded at all: not opened, not a regular file, a
// failed or disturbed read, or nothing in it.

#include "common/ChunkedFileReader.h"
#include "common/FileHelpers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// `error` is the system's code of a failed open or read, `size` the bytes there are to decode.
std::optional<std::string> LogFileRefusal(FileContents::Outcome outcome, std::uint32_t error, std::size_t size,
                                          const std::string& fileName);
// The same for a file read a piece at a time, as far as it has been read.
std::optional<std::string> LogFileRefusal(const ChunkedFileReader& file, const std::string& fileName);
