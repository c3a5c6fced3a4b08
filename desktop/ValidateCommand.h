#pragma once

#include <string>

// `lumivale validate [--res DIR] [--verbose]`: checks the content pack in DIR
// (default: the built pack next to `executable`, as the game finds it), says
// which pack it checked and lists the findings, one a line, with a closing
// count. Returns 1 when any finding is an error, 2 on a bad command line or a
// missing pack, else 0.
int runValidateCommand(const std::string& executable, int argc, const char* const* argv);
