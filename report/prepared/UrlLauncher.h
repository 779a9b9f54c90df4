#pragma once
// Opens an object's URL with the desktop's default handler (xdg-open). The
// launcher can be replaced, so tests see the URL without anything opening.

#include <functional>
#include <string>

using TrpUrlLauncher = std::function<void(const std::string& url)>;

// Hands the URL to the launcher; a URL beginning with '-' (which the
// handler would take as an option) or holding control characters is
// refused and false returned.
bool rpOpenUrl(const std::string& url);
// The launcher in use until the next call; nullptr gives xdg-open back.
// Returns the launcher it replaced.
TrpUrlLauncher rpSetUrlLauncher(TrpUrlLauncher launcher);
