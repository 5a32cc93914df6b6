#pragma once

#include <sibbe/SndSystem.h>

#include <cstdint>
#include <memory>

// A buffer of the game's memory functions, freed through them.
struct SndBlockFree {
    void operator()(uint8_t* pBlock) const { SND_fn_vFreeSnd(pBlock); }
};
using SndBlock = std::unique_ptr<uint8_t[], SndBlockFree>;

// A block of the size, or empty when the game has no memory for it.
inline SndBlock SndAllocateBlock(uint32_t ulSize)
{
    return SndBlock(static_cast<uint8_t*>(SND_fn_pvMallocSnd(ulSize ? ulSize : 1)));
}
