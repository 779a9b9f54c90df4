#pragma once
// Where settings.ini lives: beside the program file when that folder takes
// new files, else in the user's configuration folder, so a save never fails
// for want of a writable place.

#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* kSettingsFileName = "settings.ini";

// A real settings.ini holds a few kilobytes; one past this is not read.
inline constexpr std::uintmax_t kMostSettingsIniBytes = 1024 * 1024;

// The settings file to write: in `programFolder` when a file can be made
// there, else in `configFolder` (made when missing).
std::string SettingsFileIn(const std::string& programFolder, const std::string& configFolder);

// The file to read: the one to write when it exists, else the defaults
// shipped beside the program.
std::string SettingsFileToRead(const std::string& programFolder, const std::string& configFolder);

// Why the settings file is not to be read (far too large, no ordinary file:
// a pipe, a device, a folder, also behind a link; or one that does not open:
// no right to read it, links that lead round in a loop), in Russian with the
// system's reason; nullopt for a file that may be read or is not there.
std::optional<std::string> SettingsFileRefusal(const std::string& file);

// The settings file to save into, as SettingsFileIn; raises Exception, in
// Russian, when one is there that a save must not read or replace (as
// SettingsFileRefusal finds), so it is left as it is.
std::string SettingsFileToSave(const std::string& programFolder, const std::string& configFolder);

// The folder of the running program file.
std::string ProgramFolder();
