/*
 * Gives sound to a video that follows a rail dragged by the player: a loop within a range of
 * frames, and one-shot sounds or command blocks at single frames, listed apart for forward and
 * backward movement. During a grab the engine's frame handler turns the distance moved in a recent
 * stretch of time into m_volume; after a release the volume comes from the length of the video's
 * run. The video's frame handler applies that volume and starts the sounds. Holding still, leaving
 * the range or reaching the end fades the loop out.
 */
#include <ozm_ai_global/AiSoundRail.h>

#include "FlowCommands.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Resource.h>

#include <cmath>

namespace ai {

const ozm_base::Class AiSoundRail::ms_class("AiSoundRail", Ai::GetStaticType(), 0, nullptr);

namespace {

// Every volume of the class stays within silence and full volume; a value
// that is no number is silence.
float Held(float volume)
{
    if (!(volume >= AiSoundRail::kSilence))
        return AiSoundRail::kSilence;
    return volume > 0.0f ? 0.0f : volume;
}

bool IsOf(ResPtr& handle, const ozm_base::Class* type)
{
    // An empty handle or a null resource matches no type, so callers need no check of their own.
    tavik::Resource* const resource = handle.Exist() ? handle.GetPtr() : nullptr;
    return resource && resource->GetType()->IsInstanceOf(type);
}

} // namespace

Ai* AiSoundRail::Create() { return CreateLogic<AiSoundRail>(); }

AiSoundRail::~AiSoundRail() = default;

void AiSoundRail::SoundFrame::Serialize(InitStruct& init)
{
    init.ReadMember("m_frame", m_frame, 1u);
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
}

void AiSoundRail::OnLoadInitStruct(InitStruct& init)
{
    // The loop's members are read in a scope of their own, apart from the settings that follow.
    init.PushScope("m_soundLooping");
    init.ReadMember("m_startFrame", m_startFrame, 1u);
    init.ReadMember("m_endFrame", m_endFrame, 1u);
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
    init.PopScope();
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr("-"));
    init.ReadMember("m_rail", m_rail, ResPtr("-"));
    init.ReadMember("m_video", m_video, ResPtr("-"));
    init.ReadMember("m_deplacementTolerence", m_deplacementTolerence, 0.04f);
    init.ReadMember("m_distanceVolumeMax", m_distanceVolumeMax, 0.08f);
    init.ReadMember("m_volumeMinSlow", m_volumeMinSlow, -20.0f);
    init.ReadMember("m_nbFrameMaxVolume", m_nbFrameMaxVolume, 10u);
    init.ReadList("m_forward", m_forward);
    init.ReadList("m_backward", m_backward);
}

void AiSoundRail::OnActivate()
{
    Connect(CursorGetSignalGrabRail(), this, &AiSoundRail::OnRailGrab, 0);
    if (m_rail.Exist()) {
        Connect(CursorGetSignalRailReleased(m_rail), this, &AiSoundRail::OnRailReleased, 0);
        Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &AiSoundRail::OnRailControlPointChanged, 0);
        Connect(CursorGetSignalMoveToFinished(m_rail), this, &AiSoundRail::OnLastFrame, 0);
    }
    // The start handler takes its readings on a frame after activation and then disconnects
    // itself; the drag handler waits for a grab.
    Connect(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrameStart, 5);
    Connect(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrame);
    if (m_video.Exist()) {
        Connect(VideoGetSignalLastFrame(m_video), this, &AiSoundRail::OnLastFrame, 0);
        Connect(VideoGetSignalFrameChange(m_video), this, &AiSoundRail::OnFrameChange, 0);
        // Held off until OnEngineDoFrameStart has read the video's current frame: measured from
        // the initial 1, a video standing at frame 50 would set off the forward sounds up to
        // there.
        DisableConnection(VideoGetSignalFrameChange(m_video), this, &AiSoundRail::OnFrameChange);
    }
    VariableGetValue(ResPtr("global.state.soundrail.m_beforePlayOver"), m_beforePlayOver);
    VariableGetValue(ResPtr("global.state.soundrail.m_fadeInValue"), m_fadeInValue);
    VariableGetValue(ResPtr("global.state.soundrail.m_fadeOutValue"), m_fadeOutValue);
    VariableGetValue(ResPtr("global.state.soundrail.m_timeCheckDistance"), m_timeCheckDistance);
    // The factor of both logarithms: -20 gives -10, so a ratio of 0.01 comes out at -20 again.
    m_halfVolumeMin = m_volumeMinSlow * 0.5f;
    m_volume = 0.0f;
    m_timeSum = 0;
    m_distanceSum = 0.0f;
    m_blockFrameChange = false;
    m_firstPlay = true;
    m_lastFrame = 1;
    m_position = 0.0f;
}

void AiSoundRail::OnDesactivate()
{
    // Samples of an old drag must not count towards the next one.
    m_samples.clear();
    m_timeSum = 0;
    m_distanceSum = 0.0f;
}

void AiSoundRail::EnableFrameChange(bool enable)
{
    if (!m_video.Exist())
        return;
    if (enable)
        EnableConnection(VideoGetSignalFrameChange(m_video), this, &AiSoundRail::OnFrameChange);
    else
        DisableConnection(VideoGetSignalFrameChange(m_video), this, &AiSoundRail::OnFrameChange);
}

void AiSoundRail::OnEngineDoFrameStart(uint32_t, uint32_t)
{
    m_position = m_latestPosition = m_rail.Exist() ? CursorRailGetControlPointPosition(m_rail) : 0.0f;
    if (!m_video.Exist() || !VideoIsInitialized(m_video)) {
        // Without its video the object stays mute for this activation.
        DisableAll();
        return;
    }
    m_lastFrame = VideoGetCurrentFrame(m_video);
    // A block set before this first reading is respected.
    if (!m_blockFrameChange)
        EnableFrameChange(true);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrameStart);
}

void AiSoundRail::PlaySound(ResPtr& handle)
{
    if (!handle.Exist())
        return;
    if (IsOf(handle, SoundClass())) {
        if (SoundIsPlaying(handle)) {
            const float length = SoundGetLength(handle);
            // Progress in percent: 1.5 of a length of 2 is 75, so the sound is played over if
            // m_beforePlayOver is 50 and left to run if it is 80. A length of 0 counts as 100,
            // which avoids the division.
            const float progress = length > 0.0f ? SoundGetCurrentPosition(handle) / length * 100.0f : 100.0f;
            if (progress > static_cast<float>(m_beforePlayOver))
                SoundPlayOver(handle);
        } else {
            SoundPlayOver(handle);
        }
    } else if (IsOf(handle, CommandBlockClass())) {
        CommandBlockStart(handle);
    }
}

void AiSoundRail::SetVolumeWithTime(ResPtr& handle, float volume, float time)
{
    // Command blocks have no volume to set and are passed over here.
    if (IsOf(handle, SoundClass()))
        SoundSetVolumeWithTime(handle, Held(volume), time);
}

bool AiSoundRail::IsPlaying(ResPtr& handle) { return IsOf(handle, SoundClass()) && SoundIsPlaying(handle); }

void AiSoundRail::FadeOutLoop() { SetVolumeWithTime(m_sound, kSilence, m_fadeOutValue); }

void AiSoundRail::OnRailGrab(tavik::Resource* rail)
{
    // The grab signal is not tied to one rail, so grabs of others are sorted out here.
    if (!m_rail.Exist() || rail != m_rail.GetPtr())
        return;
    // Movement from before the grab is kept out of the first sample.
    m_position = m_latestPosition;
    m_grabbed = true;
    // A new grab cancels a run volume that has not been worked out yet.
    m_releasePending = false;
    EnableConnection(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrame);
    // A grab turns frame changes on even while they are blocked; the block takes hold again once
    // the movement is over.
    EnableFrameChange(true);
}

// Records the position alone; the frame handler takes one difference per frame, however many
// changes came in between.
void AiSoundRail::OnRailControlPointChanged(tavik::Resource*, float value) { m_latestPosition = value; }

void AiSoundRail::CountDistanceOnRail()
{
    // Summed anew each time, so the totals match the samples held and no rounding error builds up.
    m_timeSum = 0;
    m_distanceSum = 0.0f;
    for (const auto& [elapsed, distance] : m_samples) {
        m_timeSum += elapsed;
        m_distanceSum += distance;
    }
}

float AiSoundRail::DragVolume(float distance) const
{
    // With the defaults 0.04 and 0.08, a distance of 0.06 gives r = 0.5 and a volume of 10 *
    // log10(0.5), about -3; anything above 0.08 plays at full volume.
    if (distance > m_distanceVolumeMax)
        return 0.0f;
    const float r = (distance - m_deplacementTolerence) / (m_distanceVolumeMax - m_deplacementTolerence);
    // Just above the tolerance the logarithm would fall below the quietest
    // volume configured, and towards minus infinity.
    if (!(r >= 0.01f))
        return Held(m_volumeMinSlow);
    return Held(-m_halfVolumeMin * std::log10(r));
}

float AiSoundRail::RunVolume(uint32_t frames) const
{
    if (frames > m_nbFrameMaxVolume)
        return 0.0f;
    // Keeps a run of no length away from the logarithm of 0.
    if (frames == 0)
        return kSilence;
    // With the defaults, a run of 5 frames out of 10 gives about -3 and a run of 1 frame gives
    // -10.
    return Held(-m_halfVolumeMin * std::log10(static_cast<float>(frames) / static_cast<float>(m_nbFrameMaxVolume)));
}

void AiSoundRail::OnEngineDoFrame(uint32_t elapsed, uint32_t)
{
    if (!m_grabbed) {
        // Once after each release.
        if (!(m_video.Exist() && VideoIsPlaying(m_video)) && !(m_rail.Exist() && CursorRailIsMoving(m_rail))) {
            m_silenced = true;
            FadeOutLoop();
            // Puts back the block that the grab had lifted. If the video or the rail is still
            // moving, OnLastFrame does this instead.
            if (m_blockFrameChange)
                EnableFrameChange(false);
        }
        DisableConnection(EngineGetSignalDoFrame(), this, &AiSoundRail::OnEngineDoFrame);
        m_position = m_latestPosition;
        return;
    }
    m_samples.emplace_front(elapsed, std::fabs(m_position - m_latestPosition));
    CountDistanceOnRail();
    // The newest sample is at the front, so the oldest go first: with a limit of 50, four samples
    // of 16 add up to 64 and one is dropped, leaving 48. A single frame longer than the limit
    // empties the list and counts as holding still.
    while (m_timeSum > m_timeCheckDistance && !m_samples.empty()) {
        m_samples.pop_back();
        CountDistanceOnRail();
    }
    if (!(m_distanceSum > m_deplacementTolerence)) {
        // The player holds still.
        if (!m_silenced) {
            m_silenced = true;
            FadeOutLoop();
        }
    } else {
        // Heard at the next frame change, which passes m_volume on to the sounds.
        m_volume = DragVolume(m_distanceSum);
    }
    m_position = m_latestPosition;
}

void AiSoundRail::OnRailReleased(tavik::Resource*, float)
{
    m_position = m_latestPosition = m_rail.Exist() ? CursorRailGetControlPointPosition(m_rail) : 0.0f;
    m_silenced = true;
    // The length of the run is not known until the video plays, so OnFrameChange works out the
    // volume then.
    m_releasePending = true;
    m_grabbed = false;
    m_volume = 0.0f;
}

void AiSoundRail::PlayOneShot(SoundFrame& item)
{
    // Set without a fade and before playing, so that the sound does not begin at an older volume.
    SetVolumeWithTime(item.m_sound, m_volume, 0.0f);
    PlaySound(item.m_sound);
}

void AiSoundRail::OnFrameChange(tavik::Resource*, uint32_t frame)
{
    if (m_releasePending && m_video.Exist() && VideoIsPlaying(m_video)) {
        m_releasePending = false;
        const uint32_t start = VideoGetStartFrame(m_video);
        const uint32_t stop = VideoGetStopFrame(m_video);
        // The run may go backwards, where a plain unsigned difference would wrap: from 30 to 12 it
        // is 18 frames.
        m_volume = RunVolume(stop > start ? stop - start : start - stop);
    }
    // Both ends belong to the range.
    if (m_startFrame <= frame && frame <= m_endFrame) {
        SetVolumeWithTime(m_sound, m_volume, m_fadeInValue);
        // The loop is started once per activation; after that it is only faded up and down.
        if (m_firstPlay) {
            m_firstPlay = false;
            SetVolumeWithTime(m_sound, m_volume, m_fadeInValue);
            if (!IsPlaying(m_sound))
                PlaySound(m_sound);
        }
        m_silenced = false;
    } else if (!m_silenced) {
        m_silenced = true;
        FadeOutLoop();
    }
    // Covers the frames skipped since the last call without playing one twice: going from 10 to 15
    // plays the forward entries at 11 to 15, and going back to 10 plays the backward entries at 14
    // down to 10, in list order.
    if (frame > m_lastFrame) {
        for (SoundFrame& item : m_forward)
            if (m_lastFrame < item.m_frame && item.m_frame <= frame)
                PlayOneShot(item);
    } else if (frame < m_lastFrame && !(m_video.Exist() && m_lastFrame == VideoGetLastFrame(m_video))) {
        // A restart from the last frame is no move backwards.
        for (SoundFrame& item : m_backward)
            if (frame <= item.m_frame && item.m_frame < m_lastFrame)
                PlayOneShot(item);
    }
    // The next call measures from here, so this comes after both lists are checked.
    m_lastFrame = frame;
}

// Called both for the video's last frame and for the end of a rail's own movement.
void AiSoundRail::OnLastFrame(tavik::Resource*)
{
    m_volume = kSilence;
    FadeOutLoop();
    if (m_blockFrameChange)
        EnableFrameChange(false);
}

void AiSoundRail::BlockFrameChange(bool block)
{
    m_blockFrameChange = block;
    // Switched off for either value; the next grab turns frame changes on again, and the flag
    // decides whether they go off after it.
    EnableFrameChange(false);
}

namespace {
void SoundRailBlockFrameChange(ResPtr& logic, bool block) { GetLogicInstance<AiSoundRail>(logic).BlockFrameChange(block); }
} // namespace

void RegisterCommandsSoundRail()
{
    CommandManager::AddCommand(MakeCommand("AiSoundRailBlockFrameChange", &SoundRailBlockFrameChange));
}

} // namespace ai
