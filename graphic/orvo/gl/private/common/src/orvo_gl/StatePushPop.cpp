#include <orvo_api/StatePushPop.h>

namespace orvo_api {

// The render-state cache sends the pushed values itself: nothing to note.
// Called with every draw's pushes and pops, so kept with the draw's code.
[[gnu::hot]] void NoteStatePush(uint32_t, uint32_t) {}

[[gnu::hot]] void NoteStatePop(uint32_t) {}

} // namespace orvo_api
