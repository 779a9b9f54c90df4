#pragma once
// Extended borders on, with the program's own shadow pictures, until the
// returned guard goes: skinned forms shown meanwhile get a border window.

#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/services/BorderWindow.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"

#include <functional>

inline ScopeExit<std::function<void()>> BorderWindowsOn(TSkinManager& manager) {
    RegisterBorderWindows();
    LoadDefaultShadows();
    manager.DefaultShadows = LibraryDefaultShadows();
    manager.SetExtendedBorders(true);
    return ScopeExit<std::function<void()>>([] {
        SetBorderFormMaker(nullptr);
        FreeDefaultShadows();
    });
}
