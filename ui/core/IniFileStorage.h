#pragma once
// How an INI file's text is kept on disk.
//
// Encoding: a file is UTF-8 when its bytes, after the UTF-8 mark if it
// starts with one, are valid UTF-8, and Windows-1251 otherwise, as the legacy
// program and text editors write it (some set the mark before either). Writing uses Windows-1251
// when it holds the text and its bytes read back as that same text; otherwise
// (characters it lacks, or Cyrillic whose Windows-1251 bytes happen to form
// valid UTF-8, such as "РЁ") UTF-8 with the mark. So a file the program wrote
// always reads back as written.

#include "ui/core/IniText.h"

#include <string>

enum class IniFileState {
    Loaded,
    Missing,     // no such file: an empty file
    Unreadable,  // there but not readable (rights, a folder, a pipe): read as empty, never written over
};

IniFileState LoadIniText(const std::string& fileName, TIniText& text);

// Writes a new file beside the target and renames it over the target, so a
// full disk or any failed write leaves the old file whole. A name that is a
// symbolic link is written through to the file it names. Raises
// EIniFileException, in Russian with the system's reason, on failure.
void SaveIniText(const std::string& fileName, const TIniText& text);

// The EIniFileException text for a file that is there but could not be read.
std::string UnreadableIniReadText(const std::string& fileName);

// The EIniFileException text for a write refused because the file could
// not be read: writing it would lose what it holds.
std::string UnreadableIniWriteText(const std::string& fileName);
