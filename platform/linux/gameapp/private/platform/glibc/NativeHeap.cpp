#include "../../NativeHeap.h"

#include <malloc.h>

namespace gameapp_native {
namespace {

// glibc's own initial threshold, held there.
constexpr int kMapThreshold = 128 * 1024;
// One heap for every thread: the game's threads beside the main one (the
// driver's rasterisers, the streaming reader, the sound) allocate little,
// and each arena of its own would keep its pages.
constexpr int kArenas = 1;

} // namespace

void LimitRetainedHeap()
{
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMapThreshold);
    mallopt(M_ARENA_MAX, kArenas);
}

void ReleaseFreeHeap()
{
    malloc_trim(0);
}

} // namespace gameapp_native
