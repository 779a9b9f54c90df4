#pragma once
// The commands a shell view offers for one of its items, shown as a popup
// at a point of the view. The view carries out the command chosen (it is
// the verb sink): this system has no shell of its own to run one.
// "paste" is offered on a folder while the program's clipboard names files.

#include "skin/controls/shell/ShellFolder.h"
#include "ui/core/Types.h"

#include <string>
#include <vector>

class TWinControl;

class IacShellVerbSink {
public:
    // Before the command: setting Handled means the view carried it out.
    virtual void ExecuteVerb(const std::string& Verb, bool& Handled) = 0;
    // After it, whether it was carried out.
    virtual void VerbCompleted(const std::string& Verb, bool Succeeded) = 0;

protected:
    ~IacShellVerbSink() = default;
};

struct TxShellVerb {
    std::string Verb;     // "open", "rename", "delete", "paste", "properties"
    std::string Caption;  // as the popup shows it
};

// In this order: "open" for a folder, "paste" for a folder while the
// clipboard names files, "delete" and "rename" for an item that allows
// them, "properties" for a file-system item.
std::vector<TxShellVerb> ShellVerbsOf(const TxShellFolder& item);
// Runs one verb through the sink; true when the sink carried it out.
bool RunShellVerb(IacShellVerbSink& sink, const std::string& verb);
// Shows the item's commands at a client point of `control` and runs the
// one chosen; false when the item offers none (nothing is shown then).
bool ShowShellContextMenu(TWinControl& control, IacShellVerbSink& sink, const TxShellFolder* item, TPoint at);
