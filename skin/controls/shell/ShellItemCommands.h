#pragma once
// The commands a shell view carries out on an item itself, this system
// having no shell to run them: moving the item into the user's trash once
// the user agrees, copying the files the clipboard names into a folder, and
// the item's properties in the skinned message box.

#include "skin/controls/shell/ShellFolder.h"

#include <string>
#include <vector>

// Asks "Переместить «имя» в корзину?" and, on "Да", moves the item into the
// user's trash; true when it went. An error box says why it could not.
bool DeleteShellItem(const TxShellFolder& item);

// The files a clipboard text names: one absolute path or file:// address a
// line, each of an existing item. Empty when the text is anything else.
std::vector<std::string> ClipboardFileList(const std::string& text);
// Copies the items into a folder, each under its own name and never over an
// item there, nor into itself; true when all were copied. An error box
// lists what was not, and why.
bool PasteShellFiles(const TxShellFolder& folder, const std::vector<std::string>& files);

// The item's name, type, size, dates and location, a line each.
std::string ShellItemPropertiesText(const TxShellFolder& item);
// Shows them in the message box captioned "Свойства: имя".
void ShowShellItemProperties(const TxShellFolder& item);

// Carries out the verbs both shell views give their items alike ("delete",
// "paste" into a folder, "properties"); false for any other verb. `handled`
// tells whether the command did its work.
bool RunSharedShellVerb(const TxShellFolder& item, const std::string& verb, bool& handled);
