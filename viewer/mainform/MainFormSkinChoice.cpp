// The skin menu: each item sets the skin manager's skin and is kept in
// settings.ini, and the next start begins with the item kept.

#include "viewer/mainform/MainForm.h"

#include "viewer/settings/DisplaySettings.h"

void TForm1::SkinItemClick(int choice) {
    ApplySkinItem(choice);
    for (std::size_t i = 0; i < SkinItems.size(); ++i) {
        if (!SkinItems[i]->Checked()) continue;
        WriteSkinChoice(static_cast<int>(i) + 1, SettingsFileToWrite());
        break;
    }
}

void TForm1::ApplySkinItem(int choice) {
    // "Нет" switches the skinning off after naming no skin; the others switch it on first.
    if (choice == 0) {
        skSkinManager1->SetSkinName("  ");
        skSkinManager1->SetActive(false);
    } else {
        skSkinManager1->SetActive(true);
        skSkinManager1->SetSkinName(SkinItems[choice]->Caption());
    }
}

void TForm1::ApplyStoredSkin(const std::string& settings) {
    const int stored = ReadSkinChoice(settings);
    if (stored < 1 || stored > static_cast<int>(SkinItems.size())) return;
    const int choice = stored - 1;
    SkinItems[static_cast<std::size_t>(choice)]->SetChecked(true);
    // A skin that is gone or cannot be read leaves the internal one.
    ApplySkinItem(choice);
}
