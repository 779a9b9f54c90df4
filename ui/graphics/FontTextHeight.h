#pragma once
// The height of a line of text in a font ("Ay": ascenders and descenders),
// measured once per font: making a measuring context for every layout is
// the bulk of a first paint with many group boxes.

class TFont;

// Fonts that draw alike share one measurement; the colour plays no part.
int FontTextHeight(const TFont& font);
