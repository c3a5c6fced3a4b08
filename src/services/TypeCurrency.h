#pragma once

// Coins (MONET) and crystals (CRYSTALL).
enum class TypeCurrency { MONET = 0, CRYSTALL = 1 };
