#pragma once
// The picture of a skinned button: a frame of its glyph bitmap or an image
// of its image list, with its blend, grey and disabled looks.

class TCanvas;
class TControl;
class TCustomImageList;

// 0 for no list.
int GetImageCount(const TCustomImageList* list);
// Paints onto `canvas`, or into the button's cache bitmap when it is none.
// A control that is no skinned button (TSkGlyphButton) is left alone.
void DrawBtnGlyph(TControl* control, TCanvas* canvas);
