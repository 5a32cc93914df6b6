#include <sibbe/SndSystem.h>

#include <cstdlib>

// The game's memory functions, which the tests supply in place of the game's
// system layer.
extern "C" {

void* SND_fn_pvMallocSnd(uint32_t ulSize) { return std::malloc(ulSize); }
void SND_fn_vFreeSnd(void* pvBlock) { std::free(pvBlock); }

} // extern "C"
