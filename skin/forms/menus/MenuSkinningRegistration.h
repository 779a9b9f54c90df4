#pragma once
// Joins the skinned menus to the skin manager's broadcasts, the form
// image's menu line and the window-creation hook's popup windows.

void RegisterMenuSkinning();
