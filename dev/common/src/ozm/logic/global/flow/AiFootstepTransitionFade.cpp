/*
 * Plays one sound on leaving a node and another on arriving, chosen by the node at the other end
 * of the move. Activation compares the last node with the entries' names and has the matching
 * ones, or the default, play their end sound on the first frame. A request to change then plays
 * the start sound of the destination's entry, or the default. When a start sound finishes,
 * m_changeNow is set and later requests play nothing.
 */
#include <ozm_ai_global/AiFootstepTransitionFade.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

const ozm_base::Class AiFootstepTransitionFade::ms_class("AiFootstepTransitionFade", Ai::GetStaticType(), 0, nullptr);

Ai* AiFootstepTransitionFade::Create() { return CreateLogic<AiFootstepTransitionFade>(); }

AiFootstepTransitionFade::AiFootstepTransitionFade() : m_defaultSoundStart("NULL"), m_defaultSoundEnd("NULL") {}

AiFootstepTransitionFade::~AiFootstepTransitionFade() = default;

void AiFootstepTransitionFade::soundTexture::Serialize(InitStruct& init)
{
    init.ReadMember("m_nodeToGo", m_nodeToGo, oxa::BasicString("w?_z??_n???"));
    init.ReadMember("m_activateStart", m_activateStart, true);
    init.ReadMember("m_soundStart", m_soundStart, ResPtr("NULL"));
    init.ReadMember("m_activateEnd", m_activateEnd, true);
    init.ReadMember("m_soundEnd", m_soundEnd, ResPtr("NULL"));
}

void AiFootstepTransitionFade::soundTexture::OnFirstFrame(uint32_t, uint32_t)
{
    if (m_soundEnd.Exist())
        SoundPlay(m_soundEnd);
    // One end sound per arrival.
    DisableConnection(EngineGetSignalDoFrame(), this, &soundTexture::OnFirstFrame);
}

// The entry holds no link to its owner, so it passes the finish on through its signal, which the
// owner's OnActivate ties to OnChangeContextNow.
void AiFootstepTransitionFade::soundTexture::OnSoundStartFinish(tavik::Resource*) { m_signal.Emit(); }

void AiFootstepTransitionFade::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_defaultSoundStart", m_defaultSoundStart, ResPtr("NULL"));
    init.ReadMember("m_defaultSoundEnd", m_defaultSoundEnd, ResPtr("NULL"));
    init.ReadList("m_footstep", m_footstep);
}

void AiFootstepTransitionFade::OnActivate()
{
    // A flag left over from an earlier activation would mute each start sound of this one.
    m_changeNow = false;
    oxa::BasicString lastNode;
    ContextGetLastNode(lastNode);
    bool matched = false;
    for (soundTexture& item : m_footstep) {
        const bool arrivedFrom = item.m_nodeToGo == lastNode;
        // The entry connects with its own address, so it has to stay in place while the connection
        // lasts.
        if (arrivedFrom && item.m_activateEnd)
            item.Connect(EngineGetSignalDoFrame(), &item, &soundTexture::OnFirstFrame, 5);
        // The start sound is listened to only once it is played.
        if (item.m_activateStart && item.m_soundStart.Exist()) {
            item.Connect(SoundGetSignalStop(item.m_soundStart), &item, &soundTexture::OnSoundStartFinish, 0);
            item.DisableConnection(SoundGetSignalStop(item.m_soundStart), &item, &soundTexture::OnSoundStartFinish);
        }
        // A match counts even when the entry's end sound is switched off, so such an entry also
        // keeps the default from playing.
        matched = matched || arrivedFrom;
        Connect(item.GetSignal(), this, &AiFootstepTransitionFade::OnChangeContextNow, 0);
    }
    if (!matched && m_defaultSoundEnd.Exist())
        Connect(EngineGetSignalDoFrame(), this, &AiFootstepTransitionFade::OnDefaultFirstFrame, 5);
    if (m_defaultSoundStart.Exist()) {
        Connect(SoundGetSignalStop(m_defaultSoundStart), this, &AiFootstepTransitionFade::OnDefaultSoundFinish, 0);
        DisableConnection(SoundGetSignalStop(m_defaultSoundStart), this,
                          &AiFootstepTransitionFade::OnDefaultSoundFinish);
    }
    Connect(ContextGetSignalRequestChange(), this, &AiFootstepTransitionFade::OnRequestContextChange, 0);
}

void AiFootstepTransitionFade::OnDefaultFirstFrame(uint32_t, uint32_t)
{
    if (m_defaultSoundEnd.Exist())
        SoundPlay(m_defaultSoundEnd);
    // Disconnects itself after the first frame, so the default end sound is played once for each
    // activation.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFootstepTransitionFade::OnDefaultFirstFrame);
}

// A request into world 6, or one made after a start sound has finished, plays nothing. The flag
// goAhead is left as it came.
void AiFootstepTransitionFade::OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool&, bool)
{
    // The request is never held back: the sound plays across the change.
    if (world == 6 || m_changeNow)
        return;
    oxa::BasicString destination;
    ContextGetName(destination, world, zone, node);
    // The first entry with the destination's name decides, whereas on arrival all matching entries
    // connect their end sounds.
    for (soundTexture& item : m_footstep) {
        if (item.m_nodeToGo != destination)
            continue;
        // A listed node has its own sound or none: never the default.
        if (item.m_activateStart && item.m_soundStart.Exist()) {
            // Enabled before the sound is played, so that a stop signalled at once is not missed.
            item.EnableConnection(SoundGetSignalStop(item.m_soundStart), &item, &soundTexture::OnSoundStartFinish);
            SoundPlay(item.m_soundStart);
        }
        return;
    }
    // Reached when no entry names the destination.
    if (m_defaultSoundStart.Exist()) {
        EnableConnection(SoundGetSignalStop(m_defaultSoundStart), this, &AiFootstepTransitionFade::OnDefaultSoundFinish);
        SoundPlay(m_defaultSoundStart);
    }
}

// The flag then stays set until the next activation clears it.
void AiFootstepTransitionFade::OnChangeContextNow() { m_changeNow = true; }

void AiFootstepTransitionFade::OnDefaultSoundFinish(tavik::Resource*) { m_changeNow = true; }

} // namespace ai
