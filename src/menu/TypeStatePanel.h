#pragma once

// The two faces of a location whose demands are met: still to be unblocked,
// or unblocked and playable.
enum class TypeStatePanel { CAN_UNBLOCK = 0, CAN_PLAY = 1 };
