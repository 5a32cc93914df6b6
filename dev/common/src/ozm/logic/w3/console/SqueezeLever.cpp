/*
 * Plays the squeeze video in parts: up to the squeezed key frame on a press, and from there to its
 * end when the lever comes out.
 */
#include <ozm_ai_w3/SqueezeLever.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

namespace ai::w3 {

namespace {

constexpr uint32_t kFirstFrame = 1;

} // namespace

void SqueezeLever::Press(ResPtr& panel, ResPtr& squeeze, const ResPtr& squeezed)
{
    PanelSetState(panel, squeeze);
    VideoPlay(squeeze, kFirstFrame, squeezed);
}

// Moving the stop frame to the end lets a running squeeze play through instead of halting at the
// squeezed key frame.
void SqueezeLever::LetGo(const ResPtr& squeeze) { VideoSetStopFrame(squeeze, VideoGetLastFrame(squeeze)); }

void SqueezeLever::ComeOut(ResPtr& panel, ResPtr& squeeze, ResPtr& squeezed)
{
    PanelSetStateWithKeyFrame(panel, squeeze, squeezed);
    VideoPlay(squeeze, squeezed, VideoGetLastFrame(squeeze));
}

void SqueezeLever::Rest(ResPtr& panel, ResPtr& squeeze) { PanelSetStateWithKeyFrame(panel, squeeze, kFirstFrame); }

bool SqueezeLever::EndsPress(const tavik::MouseEvent& event)
{
    return event.m_Button == tavik::MouseEvent::BUTTON_LEFT && event.m_State == tavik::MouseEvent::STATE_RELEASED;
}

} // namespace ai::w3
