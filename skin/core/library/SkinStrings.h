#pragma once
// The skin library's user-interface texts in the program's language, by
// their string-table identifiers.

#include <string>

namespace skin_strings {
constexpr int OkButton = 58992, CancelButton = 58991, HelpButton = 58990;
constexpr int RestoreItem = 58981, MoveItem = 58980, SizeItem = 58979, MinimizeItem = 58978,
              MaximizeItem = 58977, CloseItem = 58976;
constexpr int AvailableSkins = 58964, InternalMark = 58963;
constexpr int FrameAdapterPlacement = 58950;
constexpr int InvalidDate = 58923;
constexpr int ChooseFolder = 58911, CreateFolder = 58910;
}  // namespace skin_strings

// The library's own texts, outside the string table.
namespace skin_texts {
inline constexpr const char* Root = "Root :";
inline constexpr const char* DirectoryWithSkins = "Directory with skins :";
inline constexpr const char* SelectSkin = "Select skin";
inline constexpr const char* SkinPreview = "Skin preview";
}  // namespace skin_texts

// The text of the identifier; empty for an identifier the table lacks.
const std::string& SkinString(int id);
