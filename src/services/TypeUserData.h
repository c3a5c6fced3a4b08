#pragma once

// Which kind of player data changed; listeners filter on it.
enum class TypeUserData { MONET = 0, ENERGY = 1, CRYSTALL = 2, TOOLS = 3 };
