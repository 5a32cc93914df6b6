/*
 * Holds the part of the animation track interpolators that does not depend on the value type: the
 * shared list of animations, the request to blend to another one and the check of the current
 * index. The typed templates are instantiated at the end for each pairing of value and track type.
 */
#include <ozm_tavik/InterpolatorVolm.h>

#include "core/Warning.h"

#include <algorithm>

namespace tavik {

const ozm_base::Class InterpolatorVolm::ms_class("tavik::InterpolatorVolm", &Interpolator::ms_class, 0, nullptr);

void InterpolatorAnimationList::Remove(const VOLM::Animation* animation)
{
    // Every entry holding this animation goes, duplicates included, and later entries move down to
    // lower indices.
    m_List.erase(std::remove_if(m_List.begin(), m_List.end(),
                                [animation](const oxa::RefPtr<VOLM::Animation>& held) { return held.Get() == animation; }),
                 m_List.end());
}

InterpolatorVolm::InterpolatorVolm() : m_Animations(new InterpolatorAnimationList) {}

InterpolatorVolm::~InterpolatorVolm()
{
    // The list is reference counted and may be shared with clones, so it is released, not deleted.
    m_Animations->Release();
}

void InterpolatorVolm::Reset()
{
    Interpolator::Reset();
    m_KeyHint = 0;
}

void InterpolatorVolm::BlendTo(uint32_t destination, uint32_t duration)
{
    m_BlendRequested = true;
    // This only records the request. A duration of 0 is stored as 1.
    m_BlendDuration = duration == 0 ? 1 : duration;
    m_BlendDestination = destination;
}

void InterpolatorVolm::Add(VOLM::Animation* animation)
{
    m_Animations->Add(animation);
    IncAnimationCount();
}

void InterpolatorVolm::ShareAnimationsWith(InterpolatorVolm& clone) const
{
    // A clone that already shares the list is left alone; otherwise it drops its own list and
    // takes a reference to this one.
    if (clone.m_Animations != m_Animations) {
        clone.m_Animations->Release();
        clone.m_Animations = m_Animations;
        m_Animations->AddRef();
    }
    clone.m_KeyHint = m_KeyHint;
}

bool InterpolatorVolm::CheckIndex()
{
    // The shared list bounds the index: a clone counts nothing yet samples it.
    if (m_CurrentAnimation < m_Animations->Size())
        return true;
    // The flag keeps a bad index from repeating the warning at every evaluation.
    if (!m_IndexErrorReported) {
        m_IndexErrorReported = true;
        TAVIK_WARNING("ERROR in InterpolatorVolmType<>::Evaluate.\nThe current index (%u) is greater than the count of "
                      "animations in the interpolator",
                      static_cast<unsigned>(m_CurrentAnimation));
    }
    return false;
}

template class InterpolatorVolmTyped<float, VOLM::TrackSimple_Real>;
template class InterpolatorVolmTyped<uint16_t, VOLM::TrackSimple_U16>;
template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackSimple_Vec3>;
template class InterpolatorVolmTyped<float, VOLM::TrackLinear_Real>;
template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackLinear_Vec3>;
template class InterpolatorVolmTyped<float, VOLM::TrackBezier_Real>;
template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackBezier_Vec3>;
template class InterpolatorVolmTyped<float, VOLM::TrackTCB_Real>;
template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackTCB_Vec3>;

} // namespace tavik
