#pragma once
// Xlib's input method, which SDL opens as its video starts, reads the compose
// table of the user's locale (half a megabyte of text) each time it opens:
// the largest part of the program's start before its first paint. Given a
// folder to keep it in, Xlib keeps the table compiled there and maps it at
// the next start; the table and what typing composes stay the same. Xlib
// keeps no such table for root, nor for a program run with another's rights.

namespace platform {

// Points Xlib at the program's cache folder for it (XCOMPOSECACHE), made if
// missing, unless the environment names one already. Before the input
// method opens, while no other thread reads the environment.
void KeepComposeTableCompiled();

}  // namespace platform
