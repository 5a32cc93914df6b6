#include "../../NativeHeap.h"

#include <malloc.h>

namespace gameapp_native {
namespace {

// glibc's own initial threshold, held there.
constexpr int kMapThreshold = 128 * 1024;

} // namespace

void LimitRetainedHeap()
{
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMapThreshold);
}

void ReleaseFreeHeap()
{
    malloc_trim(0);
}

} // namespace gameapp_native
