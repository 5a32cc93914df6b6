#pragma once

#include <volm/TEEvent.h>

#include <base/AllocationOperators.h>

namespace VOLMActor {

class SoundObject;

// The host's sound player for the sound emitters of actors. The library
// never deletes one, hence no public destructor.
class SoundManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Makes a sound that an animation can play ready to play.
    virtual void ResolveSound(unsigned long soundId) = 0;
    // Plays the sound looked up for `eventValue` (SoundTable::INVALID when
    // the table has no such entry) for sound emitter `emitterIndex`.
    virtual void PlaySound(SoundObject* object, unsigned long emitterIndex, VOLM::TEEvent* element,
                           unsigned long soundId, unsigned long eventValue) = 0;
    // Stops what the emitter plays.
    virtual void StopSound(SoundObject* object, unsigned short emitterIndex) = 0;

protected:
    SoundManager() = default;
    SoundManager(const SoundManager&) = default;
    SoundManager& operator=(const SoundManager&) = default;
    ~SoundManager() = default;
};

} // namespace VOLMActor
