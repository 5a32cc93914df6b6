/*
 * Runs the click handler for a button that is already down over a hotspot, without waiting for a
 * new press. OnFrame counts frames, and on the second it takes one look: m_Click is called only if
 * the hotspot exists, is enabled and lies under the cursor while the left button is down.
 */
#include <ozm_ai_worldkit/HeldButtonRegrab.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>

#include <algorithm>

namespace ai {

namespace {

// The frame on which the look is taken: the first frame after the video's
// end still has the cursor state of the move.
constexpr uint32_t kLookFrame = 2;

bool UnderCursor(ResPtr& hotspot)
{
    if (!AiUserControls::HasInstance())
        return false;
    tavik::Resource* const target = hotspot.GetPtr();
    const auto& under = AiUserControls::GetInstance().GetResourcesUnderCursor();
    return std::any_of(under.begin(), under.end(), [target](const ResPtr& resource) {
        ResPtr held(resource);
        return held.GetPtr() == target;
    });
}

bool ButtonZeroDown()
{
    return InputIsMouseButton(tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_HELD) ||
           InputIsMouseButton(tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_PRESSED);
}

} // namespace

void HeldButtonRegrab::Cancel()
{
    if (m_Owner)
        m_Owner->DisableConnection(EngineGetSignalDoFrame(), this, &HeldButtonRegrab::OnFrame);
}

void HeldButtonRegrab::OnFrame(uint32_t, uint32_t)
{
    if (++m_Frames < kLookFrame)
        return;
    // Disconnecting comes before the checks, so a failed check ends the wait as well, and the next
    // frame does not look again.
    Cancel();
    ResPtr& hotspot = *m_Hotspot;
    if (!hotspot.Exist() || !GeometryIsEnable(hotspot) || !UnderCursor(hotspot) || !ButtonZeroDown())
        return;
    bool handled = false;
    bool stop = false;
    m_Click(*m_Owner, hotspot.GetPtr(), handled, stop);
}

} // namespace ai
