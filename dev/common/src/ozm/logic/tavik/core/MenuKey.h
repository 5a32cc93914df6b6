#pragma once

#include <ozm_tavik/InputEvents.h>

namespace ai::detail {

// Escape, the key that opens and leaves the game's menus.
inline constexpr tavik::KeyEvent::KeyType kMenuKey = 72;

} // namespace ai::detail
