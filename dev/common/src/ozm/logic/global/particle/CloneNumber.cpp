/*
 * Hands out clone numbers from one atomic counter; the first is 1.
 */
#include <ozm_ai_global/CloneNumber.h>

#include <atomic>

namespace ai {

namespace {
std::atomic<uint32_t> g_cloneNumber{0};
}

uint32_t NextCloneNumber() { return ++g_cloneNumber; }

void ResetCloneNumbers() { g_cloneNumber = 0; }

} // namespace ai
