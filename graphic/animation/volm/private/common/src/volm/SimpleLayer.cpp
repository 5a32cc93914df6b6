/*
 * Runs one animation on one clock, which is created when an animation is first set; until then the
 * time is 0 and the other calls do nothing to it.
 */
#include <volm/Animation.h>
#include <volm/SimpleLayer.h>

#include <new>

namespace VOLM {

AnimBlendingInfo& SimpleLayer::Clock()
{
    if (!m_Blending) {
        m_Blending.reset(new AnimBlendingInfo);
        if (!m_Blending)
            throw std::bad_alloc();
    }
    return *m_Blending;
}

void SimpleLayer::SetLayerAnim(const LayerAnim& layerAnim, float start, float end)
{
    AnimBlendingInfo& clock = Clock();
    clock.warp = nullptr;
    clock.animation = layerAnim.animation;
    // Without an animation the clock keeps its old interval and time, and the layer stops playing.
    if (layerAnim.animation) {
        clock.start = start;
        clock.end = end;
        clock.SetTime(layerAnim.startTime);
    }
    playing = layerAnim.animation != nullptr;
    ended = false;
}

void SimpleLayer::Advance(float dt)
{
    if (playing && m_Blending)
        m_Blending->Advance(dt);
}

bool SimpleLayer::ClampToEnd(float& dt)
{
    // A layer that is not playing leaves both dt and the ended flag as they were.
    if (!playing || !m_Blending)
        return false;
    ended = m_Blending->ClampToEnd(dt);
    return ended;
}

float SimpleLayer::GetScaledTime() const
{
    if (!m_Blending)
        return 0.0f;
    return m_Blending->GetScaledTime();
}

void SimpleLayer::Loop()
{
    if (!m_Blending)
        return;
    // Looping also resumes a layer that had stopped playing.
    m_Blending->Reset();
    playing = true;
    ended = false;
}

bool SimpleLayer::IsDelta() const { return m_Blending && m_Blending->animation && m_Blending->animation->IsDelta(); }

void SimpleLayer::UndoAdvance()
{
    if (m_Blending)
        m_Blending->Restore();
}

} // namespace VOLM
