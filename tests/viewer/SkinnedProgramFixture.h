#pragma once
// The windows made as the program's start makes them: after the form
// skinning has joined the skin manager's window-creation hook, so every
// form shown gets its skin provider and the adapter of plain controls.

#include "tests/viewer/MainWindowFixture.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/forms/services/TitleIconPainter.h"

class SkinnedProgramFixture : public MainWindowFixture {
protected:
    SkinnedProgramFixture() : savedHook(SkinDialogHook()) {
        RegisterFormSkinning();
        Restart();
    }
    ~SkinnedProgramFixture() override {
        Destroy();
        SetSkinDialogHook(savedHook);
        // Registering also set the title icon painter; later tests' forms paint without it.
        SetTitleIconPainter(nullptr);
    }
    TSkDialogHook savedHook;
};
