#pragma once

// `lumivale validate [--res DIR] [--verbose]`: checks the content pack in DIR
// (default "res") and lists the findings, one a line, with a closing count.
// Returns 1 when any finding is an error, 2 on a bad command line, else 0.
int runValidateCommand(int argc, const char* const* argv);
