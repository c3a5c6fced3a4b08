#pragma once

// What a menu entry shows: a cross-promotion, a location, or a coming update.
enum class TypeMenuItem { ADS = 0, LOCATION = 1, WAIT_FOR_UPDATE = 2 };
