#pragma once
// The root folders a view's Root property names, and the place each has on
// this desktop: the desktop and the computer, the home folder, the user's
// folders (XDG user dirs), the trash, the fonts, applications and autostart
// folders. A name with no place here (the network, the control panel, the
// printers...) is refused with a message that says so.

#include "platform/shell/ShellItems.h"

#include <optional>
#include <string>

class TEnumInfo;

enum class TxRootFolder {
    rfDesktop, rfMyComputer, rfNetwork, rfRecycleBin, rfAppData, rfCommonDesktopDirectory, rfCommonPrograms,
    rfCommonStartMenu, rfCommonStartup, rfControlPanel, rfDesktopDirectory, rfFavorites, rfFonts, rfInternet,
    rfPersonal, rfPrinters, rfPrintHood, rfPrograms, rfRecent, rfSendTo, rfStartMenu, rfStartup, rfTemplates
};

const TEnumInfo& RootFolderInfo();
// The ordinal of the root folder of that name (any case), -1 for no such name.
int RootFolderIndex(const std::string& name);
// The folder a root name stands for; none for another name, for a root
// folder with no place here, and for a place that is no folder now.
std::optional<platform::shell::ShellItem> RootFolderItem(const std::string& name);
// Why a Root text cannot be shown: a root folder with no place here says
// so, anything else is a folder that cannot be opened.
std::string ShellRootError(const std::string& root);
