#pragma once

// The kinds of tool the player owns. Any text that names no tool reads as
// UNKNOWN.
enum class TypeTool { POINTER = 0, TIMER = 1, ENERGETIC = 2, UNKNOWN = 3 };
