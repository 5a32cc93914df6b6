#include <orvo_api/StatePushPop.h>

namespace orvo_api {

// The render-state cache sends the pushed values itself: nothing to note.
void NoteStatePush(uint32_t, uint32_t) {}

void NoteStatePop(uint32_t) {}

} // namespace orvo_api
