#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The look-ats a node started, by name. The end-of-look-at signal is heard by
// every node of the context, for every look-at: a node acts on an end only
// when the name is one it started and has not yet seen end. A copy starts
// with none.
class NamedLookAt {
public:
    NamedLookAt() = default;
    NamedLookAt(const NamedLookAt&) {}
    NamedLookAt& operator=(const NamedLookAt&) { return *this; }

    // Turns the camera to the target under the name (the orientation
    // service's look-at), remembering the name; the look-at's id.
    uint32_t Start(const char* name, const ResPtr& target, float speed, tavik::Resource* interpolator = nullptr);
    uint32_t Start(const char* name, float yaw, float pitch, float speed, tavik::Resource* interpolator = nullptr);

    // Whether the look-at that ended under this name is one of ours; it is
    // forgotten then, so a second end of the name is foreign.
    bool TakeEnd(const oxa::BasicString& name);
    bool IsPending(const char* name) const;
    void Clear() { m_Pending.clear(); }

private:
    void Remember(const char* name);

    oxa::Vector<oxa::BasicString> m_Pending;
};

} // namespace ai
