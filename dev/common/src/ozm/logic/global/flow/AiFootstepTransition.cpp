/*
 * Plays a list of footstep sounds in time with the video of a transition. Activation looks up the
 * transition object and listens to its video's frame changes; a frame that passes the due frame
 * plays the current entry's sound and moves the schedule on by a fixed number of frames. An entry
 * is repeated for its count of steps before the next takes over, and the handler disconnects
 * itself after the last.
 */
#include <ozm_ai_global/AiFootstepTransition.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cstdint>
#include <limits>

namespace ai {

const ozm_base::Class AiFootstepTransition::ms_class("AiFootstepTransition", Ai::GetStaticType(), 0, nullptr);

Ai* AiFootstepTransition::Create() { return CreateLogic<AiFootstepTransition>(); }

AiFootstepTransition::AiFootstepTransition() : m_aiTransitionResPtr("-") {}

AiFootstepTransition::~AiFootstepTransition() = default;

void AiFootstepTransition::soundTexture::Serialize(InitStruct& init)
{
    init.ReadMember("m_nbFootstep", m_nbFootstep, 1u);
    init.ReadMember("m_sound", m_sound, ResPtr("-"));
    m_played = 0;
}

void AiFootstepTransition::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_aiTransitionResPtr", m_aiTransitionResPtr, ResPtr("-"));
    init.ReadMember("m_footStepFrequency", m_footStepFrequency, 30u);
    init.ReadList("m_footstep", m_footstep);
}

void AiFootstepTransition::OnActivate()
{
    if (m_footstep.empty())
        return;
    // Turns sixtieths of a second into seconds: the default 30 gives 0.5, which at 24 frames a
    // second is a step every 12 frames.
    m_period = static_cast<float>(m_footStepFrequency) * 0.016666668f;
    m_current = 0;
    m_nextFrame = 0;
    // Raises when the handle names no logic object.
    Ai* const followed = GetAiInstance(m_aiTransitionResPtr);
    // This check is what makes the static_cast below valid.
    if (!followed || !followed->GetType()->IsInstanceOf(AiTransition::GetStaticType())) {
        AI_WARNING("The footsteps' transition %s is no transition.", m_aiTransitionResPtr.GetName());
        return;
    }
    m_transition = static_cast<AiTransition*>(followed);
    Connect(VideoGetSignalFrameChange(m_transition->GetVideo()), this, &AiFootstepTransition::OnVideoTransitionFrame,
            0);
}

void AiFootstepTransition::OnVideoTransitionFrame(tavik::Resource*, uint32_t frame)
{
    // The due frame starts at 0, so the first step falls on the first reported frame above 1.
    if (frame == 1 || frame <= m_nextFrame || !m_transition || m_current >= m_footstep.size())
        return;
    ResPtr& video = m_transition->GetVideo();
    // Held to the frame counter's range, so that the schedule stops at its
    // end rather than wrapping round.
    const double stepFrames = static_cast<double>(VideoGetFPS(video)) * static_cast<double>(m_period);
    constexpr uint32_t kLastFrame = std::numeric_limits<uint32_t>::max();
    const uint32_t step = stepFrames >= kLastFrame ? kLastFrame : static_cast<uint32_t>(stepFrames);
    // Catches up after skipped frames: with a step of 12, a due frame of 12 and frame 40, the due
    // frame moves to 24, 36 and 48, so three steps are counted and the last is heard.
    while (frame > m_nextFrame) {
        m_nextFrame = step > kLastFrame - m_nextFrame ? kLastFrame : m_nextFrame + step;
        soundTexture& item = m_footstep[m_current];
        // Steps that the frame has already passed are counted, not heard.
        if (frame <= m_nextFrame)
            SoundPlayOver(item.m_sound);
        if (item.m_played < std::numeric_limits<uint32_t>::max())
            ++item.m_played;
        // At least: a count of 0 still ends after one step, so the list is
        // always used up.
        if (item.m_played >= item.m_nbFootstep && ++m_current == m_footstep.size()) {
            DisableConnection(VideoGetSignalFrameChange(video), this, &AiFootstepTransition::OnVideoTransitionFrame);
            return;
        }
    }
}

} // namespace ai
