#pragma once
// The program's own balloon art, drawn once in code: a rounded body with a
// darker outline and a soft shadow below and to the right, 32 x 32 pixels
// with straight alpha, and the templates made of it.

#include "skin/forms/hints/HintTemplates.h"

#include "ui/graphics/Colors.h"

#include <memory>
#include <string>

constexpr int kBalloonPictureSide = 32;

std::unique_ptr<TBitmap> DrawBalloonPicture(TColor fill, TColor edge);

// The template of hints whose template name matches none: the pale balloon
// with borders left 7, top 7, right 15, bottom 15 and margins 11, 7, 15, 14.
const TxHintTemplate& DefaultHintTemplate();

// A template of that name with the balloon in these colours, its margins as
// the default template's, and text of that colour.
TxHintTemplate MakeBalloonTemplate(const std::string& name, TColor fill, TColor edge, TColor text);
