#pragma once

#include <string>

// `lumivale preview LAYOUT [--lang CODE] [--screenshot FILE] [--res DIR]
//  [--data DATA_SET] [--frames N]`: shows one layout of the pack at the design
// resolution in a window, or, with --screenshot, renders it offscreen and
// writes the last of N frames (default 30) as PNG. LAYOUT is a layout file,
// "game:<location id>" or "window:<window id>" (see LayoutPreview).
// The pack is DIR, or by default the built pack next to `executable`.
int runPreviewCommand(const std::string& executable, int argc, const char* const* argv);
