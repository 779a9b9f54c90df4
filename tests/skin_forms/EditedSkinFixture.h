#pragma once
// The internal skin with its options text changed: how a test gets a skin
// that lacks a section or a picture, or keeps one in another section, with
// everything else as the program's.

#include "skin/core/manager/SkinManager.h"
#include "skin/core/manager/StoredSkins.h"
#include "skin/core/package/SkinPackage.h"

#include "tools/skingen/ClassicSkinArt.h"

#include <functional>
#include <string>
#include <vector>

constexpr const char* kEditedSkinName = "EditedInternal";

// The lines of the options text from "[name]" up to the next section.
inline std::string SkinSectionText(const std::string& options, const std::string& name) {
    const std::string head = "[" + name + "]";
    const std::size_t start = options.find(head);
    if (start == std::string::npos) return {};
    const std::size_t end = options.find("\n[", start + head.size());
    return options.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

inline std::string WithoutSkinSection(std::string options, const std::string& name) {
    const std::string section = SkinSectionText(options, name);
    if (!section.empty()) options.erase(options.find(section), section.size());
    return options;
}

// The line "key=..." of a section, moved to the end of another section.
inline std::string WithSkinKeyMoved(std::string options, const std::string& from, const std::string& key,
                                    const std::string& to) {
    const std::string section = SkinSectionText(options, from);
    const std::size_t inSection = section.find("\n" + key + "=");
    if (inSection == std::string::npos) return options;
    const std::size_t lineEnd = section.find('\n', inSection + 1);
    const std::string line = section.substr(inSection + 1, lineEnd == std::string::npos ? std::string::npos
                                                                                        : lineEnd - inSection);
    options.erase(options.find(section) + inSection + 1, line.size());
    const std::string target = SkinSectionText(options, to);
    if (target.empty()) return options;
    options.insert(options.find(target) + target.size(), line.back() == '\n' ? line : line + "\n");
    return options;
}

// The section without its line "key=...".
inline std::string WithoutSkinKey(std::string options, const std::string& section, const std::string& key) {
    const std::string text = SkinSectionText(options, section);
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return options;
    const std::size_t end = text.find('\n', at + 1);
    options.erase(options.find(text) + at + 1, end == std::string::npos ? std::string::npos : end - at);
    return options;
}

// The section with "key=value" in place of its own line of that key.
inline std::string WithSkinValue(const std::string& options, const std::string& section, const std::string& key,
                                 const std::string& value) {
    std::string edited = WithoutSkinKey(options, section, key);
    const std::string text = SkinSectionText(edited, section);
    if (text.empty()) return edited;
    const std::size_t body = edited.find(text) + text.find('\n') + 1;
    edited.insert(body, key + "=" + value + "\r\n");
    return edited;
}

// The internal skin with its options edited and any pictures added, stored
// with the manager's internal skins and made its skin.
inline void UseEditedInternalSkin(TSkinManager& manager,
                                  const std::function<std::string(const std::string&)>& edit,
                                  const std::vector<TSkPackageEntry>& added = {}) {
    std::vector<TSkPackageEntry> entries = ClassicSkinEntries();
    std::string& options = entries.front().Bytes;
    options = edit(options);
    entries.insert(entries.end(), added.begin(), added.end());
    TSkStoredSkin& stored = manager.InternalSkins().Add();
    stored.Name = kEditedSkinName;
    stored.SetData(WriteSkinPackage(entries));
    manager.SetSkinName(stored.Name);
}
