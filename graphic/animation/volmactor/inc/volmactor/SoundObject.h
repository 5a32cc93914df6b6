#pragma once

#include <volmactor/SoundTable.h>

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>

namespace oxa {
class Vector3;
}

namespace VOLMActor {

// What plays sounds through a SoundManager (the actor): it holds the sound
// table its emitters look their events up in, by count, and says where each
// sound emitter is.
class SoundObject {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    SoundObject() = default;
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;
    virtual ~SoundObject() = default;

    // The position of sound emitter `emitterIndex`, in the world.
    virtual void GetSoundChannelPosition(unsigned long emitterIndex, oxa::Vector3& position) = 0;

    // Takes a reference to `table` (which may be null) and drops the one held.
    void SetSoundTable(SoundTable* table)
    {
        if (m_SoundTable != table)
            m_SoundTable = table;
    }
    SoundTable* GetSoundTable() const { return m_SoundTable.Get(); }

private:
    oxa::RefPtr<SoundTable> m_SoundTable;
};

} // namespace VOLMActor
