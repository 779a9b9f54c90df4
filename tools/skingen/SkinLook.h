#pragma once
// What sets one generated skin apart from another: its name, how every
// colour of the art and the options is turned (0x00RRGGBB in and out) and
// the shape of its corners.

#include <cstdint>
#include <string>

struct TSkinLook {
    std::string Name;
    std::uint32_t (*Recolour)(std::uint32_t rgb);
    // What forms and plain panels (a scroll box among them) show behind
    // their controls, before the turn.
    std::uint32_t PanelColour;
    // Pixels cut diagonally off the form's top corners.
    int FormCornerCut;
    // Corner radius of the push and speed buttons.
    int ButtonRadius;
};

// The internal skin: the art's own colours, softly rounded.
const TSkinLook& ClassicLook();
// A dark skin of the same art: every lightness turned over, hue and
// saturation kept, with wider cut corners and squarer buttons. Its forms and
// plain panels take the dark face of its other panels: the internal skin's
// pale cream, turned over with its saturation kept, reads olive.
const TSkinLook& GraphiteLook();
