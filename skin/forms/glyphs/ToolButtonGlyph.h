#pragma once
// The image of a tool button, put into the 32-bit bitmap the tool-bar
// wrapper builds for that button.

#include "ui/controls/ListView.h"
#include "ui/core/Types.h"

class TBitmap;
class TCustomImageList;
class TToolBar;
class TToolButton;

// What the bar shows its buttons' images with. The class library's bar
// gives its Images, ShowCaptions and List; a bar with hot and disabled
// lists fills the rest.
struct TSkToolBarImages {
    TCustomImageList* Images = nullptr;
    TCustomImageList* HotImages = nullptr;
    TCustomImageList* DisabledImages = nullptr;
    bool List = false;
    bool ShowCaptions = false;
};
TSkToolBarImages ToolBarImages(const TToolBar& bar);

// 0 normal, 1 hot, 2 pressed.
int ToolButtonImageState(TCustomDrawState state);
// Where the image lies in the button's bitmap; `captionHeight` is the
// bitmap canvas's text height, used only when captions show.
TRect ToolButtonImageRect(const TSkToolBarImages& bar, const TToolButton& button, int imageState, int captionHeight);
// The list the image comes from: hot, disabled or plain.
TCustomImageList* ToolButtonImageList(const TSkToolBarImages& bar, const TToolButton& button, int imageState);

void DrawToolBtnGlyph(const TSkToolBarImages& bar, const TToolButton& button, TCustomDrawState state,
                      TBitmap& bitmap);
