/*
 * Logs pushes and pops of render states; a pop carries the index alone, without the restored
 * value.
 */
#include <orvo_api/StatePushPop.h>
#include <orvo_recording/Recorder.h>

namespace orvo_api {

void NoteStatePush(uint32_t index, uint32_t value)
{
    orvo_recording::Recorder::Get().Record("StatePush %u %u", index, value);
}

void NoteStatePop(uint32_t index)
{
    orvo_recording::Recorder::Get().Record("StatePop %u", index);
}

} // namespace orvo_api
