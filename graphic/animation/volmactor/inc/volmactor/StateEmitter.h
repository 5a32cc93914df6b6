#pragma once

#include <volm/TransformElement.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

class BaseTrackContainerModel;

// Named 16-bit values that clips animate, for the host to read: a door's
// state, a face's expression. Not part of the skeleton.
class StateEmitter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // A value per track name of the model, starting at 0 and registered
    // with `ti` under the unfiltered name.
    StateEmitter(const BaseTrackContainerModel& model, VOLM::TransformInterface& ti);
    StateEmitter(const StateEmitter&) = delete;
    StateEmitter& operator=(const StateEmitter&) = delete;

    unsigned long GetTrackCount() const { return static_cast<unsigned long>(m_Tracks.size()); }
    // The caller keeps `index` below the track count.
    const oxa::BasicString& GetTrackName(unsigned long index) const { return m_Tracks[index]->GetName(); }
    unsigned short GetTrackValue(unsigned long index) const { return m_Tracks[index]->GetValue(); }
    bool IsNamed(const oxa::BasicString& name) const { return m_Name == name; }
    const oxa::BasicString& GetName() const { return m_Name; }

private:
    oxa::Vector<std::unique_ptr<VOLM::TENormal_U16>> m_Tracks;
    oxa::BasicString m_Name;
};

} // namespace VOLMActor
