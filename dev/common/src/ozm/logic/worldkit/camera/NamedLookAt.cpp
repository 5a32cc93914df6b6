/*
 * Starts look-ats by name and keeps the names whose end is still awaited, so that an end can be
 * matched to a look-at started here. Start records the name and then asks for the move; TakeEnd
 * removes the name and tells whether it was pending.
 */
#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Orientation.h>

#include <cstring>

namespace ai {

uint32_t NamedLookAt::Start(const char* name, const ResPtr& target, float speed, tavik::Resource* interpolator)
{
    // Remembered first: a look-at that is already there ends at once.
    Remember(name);
    return OrientationLookAt(name, target, speed, interpolator);
}

uint32_t NamedLookAt::Start(const char* name, float yaw, float pitch, float speed, tavik::Resource* interpolator)
{
    Remember(name);
    return OrientationLookAt(name, yaw, pitch, speed, interpolator);
}

void NamedLookAt::Remember(const char* name)
{
    // A name started again while pending is held once, so a single TakeEnd clears it.
    if (!IsPending(name))
        m_Pending.push_back(oxa::BasicString(name));
}

bool NamedLookAt::IsPending(const char* name) const
{
    for (const oxa::BasicString& pending : m_Pending)
        if (std::strcmp(pending.c_str(), name) == 0)
            return true;
    return false;
}

bool NamedLookAt::TakeEnd(const oxa::BasicString& name)
{
    for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it)
        if (std::strcmp(it->c_str(), name.c_str()) == 0) {
            m_Pending.erase(it);
            return true;
        }
    return false;
}

} // namespace ai
