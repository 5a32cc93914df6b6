/*
 * Plays a video file as a resource, driven by the engine's frame signal. DoFrameFunc advances
 * m_Time from the soundtrack or the elapsed time, passes it to slave videos and then runs the
 * active optimization policy. The decompression methods work that time off: DecompressFrame loops
 * over IsFrameReady, which steps the codec one frame per period and fires keyframes and markers.
 * Initialize must have opened the codec before frames are shown, so the play calls run it first.
 * m_ForcePlay marks a frame that is due without waiting for time.
 */
#include <ozm_tavik/Video.h>

#include "core/Warning.h"

#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/SoundLoader.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoOptimization.h>
#include <ozm_tavik/VideoTexture.h>

#include <ozm_base/EncryptedString.h>

#include <base/Serializer.h>
#include <base/StreamingRequest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavik {

const ozm_base::Class Video::ms_class("Video", &Resource::ms_class, 0, nullptr);

namespace {

// The whole number a keyframe variable holds; false for any other value.
bool FrameOf(const VariableResource* variable, uint32_t& frame)
{
    if (!variable)
        return false;
    const ozm_base::Any& value = *variable->GetValue();
    if (const uint32_t* u = value.Get<uint32_t>()) {
        frame = *u;
        return true;
    }
    // A negative number matches no later type either, so it ends in the false at the bottom.
    if (const int32_t* i = value.Get<int32_t>(); i && *i >= 0) {
        frame = uint32_t(*i);
        return true;
    }
    if (const uint16_t* u = value.Get<uint16_t>()) {
        frame = *u;
        return true;
    }
    if (const int16_t* i = value.Get<int16_t>(); i && *i >= 0) {
        frame = uint32_t(*i);
        return true;
    }
    if (const uint8_t* u = value.Get<uint8_t>()) {
        frame = *u;
        return true;
    }
    return false;
}

// A rate as the whole number the frame-rate signal carries.
uint32_t WholeRate(float rate)
{
    // Written as a negated comparison so that NaN also gives 0. 4294967296 is 2 to the power of
    // 32, the first value a uint32_t cannot hold, and converting it would be undefined. A rate of
    // 29.97 is carried as 29.
    if (!(rate >= 0.0f) || rate >= 4294967296.0f)
        return 0;
    return static_cast<uint32_t>(rate);
}

} // namespace

Video::Video()
{
    m_FrameSlot.Set(this, &Video::DoFrameFunc);
    m_FpsSlot.Set(this, static_cast<void (Video::*)(Resource*, ozm_base::Any&)>(&Video::FrameRate));
    m_MasterSlot.Set(this, &Video::DoTimeChanged);
    m_MasterDeleteSlot.Set(this, &Video::OnMasterDeleted);
    m_SoundDeleteSlot.Set(this, &Video::OnSoundDeleted);
    m_PanelDeleteSlot.Set(this, &Video::OnPanelDeleted);
    // Connected once for the video's lifetime; the play, pause and stop calls only enable or
    // disable the slot.
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel, false);
    m_Optimizations[OptimizationNone] = std::make_unique<VideoOptimizationNone>();
    m_Optimizations[OptimizationPartial] = std::make_unique<VideoOptimizationPartial>();
    m_Optimizations[OptimizationFullSynch] = std::make_unique<VideoOptimizationFullSynch>();
    m_Optimizations[OptimizationFullNotSynch] = std::make_unique<VideoOptimizationFullNotSynch>();
}

Video::~Video()
{
    if (PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstanceFast())
        optimizer->OnRemove(this);
}

Resource* Video::SerializeResource(oxa::Serializer& serializer)
{
    // Owned here until it is complete, so an exception while reading does not leak the video.
    std::unique_ptr<Video> video(new Video());
    serializer.Begin();
    video->Serialize(serializer);
    serializer.End();
    return video.release();
}

// --- Resource.

void Video::Activate()
{
    Resource::Activate();
    PanelOptimizer::Add(this);
    SoundLoader::OnVideoLoad(this);
    // From now on the video may open: the decoder gets ready ahead of it.
    if (VideoSource* source = VideoSource::Installed(); source && !m_Readiness)
        m_Readiness = source->Prepare();
}

// Clearing m_Initialized makes the next play open the codec again and reset the frame range. The
// policy is deactivated last, after the codec is closed.
void Video::Deactivate()
{
    Resource::Deactivate();
    PanelOptimizer::Remove(this);
    m_Codec.Close();
    m_Readiness.reset();
    m_Initialized = false;
    ActiveOptimization()->Deactivate();
}

// Reading and writing run through the same calls, so their order is the stored format and must
// stay the same for existing data to load.
void Video::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // Holds a place in the stream: written as false, and ignored when read.
    bool unused = false;
    serializer.Serialize(unused);
    ozm_base::EncryptedString fileName(m_FileName.c_str());
    serializer.Begin();
    fileName.Serialize(serializer);
    serializer.End();
    serializer.Serialize(m_Alpha);
    serializer.Serialize(m_Preload);
    serializer.Serialize(m_Monochrome);
    serializer.Serialize(m_Datarate);

    // The keyframes travel as the resource holding their variables.
    Resource* holder = nullptr;
    // The first child that has a VariableResource among its own children is taken as the holder;
    // later ones are not looked at.
    if (!serializer.IsReading()) {
        for (auto it = Begin(); it != End() && !holder; ++it) {
            for (auto child = it->second->Begin(); child != it->second->End(); ++child) {
                if (child->second->IsInstanceOf(VariableResource::GetStaticType())) {
                    holder = it->second;
                    break;
                }
            }
        }
    }
    bool hasKeyframes = holder != nullptr;
    serializer.Serialize(hasKeyframes);
    if (serializer.IsReading()) {
        if (hasKeyframes) {
            uint32_t classId = 0;
            serializer.Serialize(classId);
            // The class id is read first because the loader needs it to create the right kind of
            // resource. The keyframe variables are then entered in m_Keyframes.
            if (Resource* keyframes = ResourceLoader::Create(classId, serializer)) {
                for (auto child = keyframes->Begin(); child != keyframes->End(); ++child) {
                    if (child->second->IsInstanceOf(VariableResource::GetStaticType()))
                        AddKeyframe(static_cast<VariableResource*>(child->second));
                }
                if (!AddResource(keyframes))
                    delete keyframes;
            }
        }
        m_FileName = fileName.c_str();
    } else if (holder) {
        uint32_t classId = holder->ID();
        serializer.Serialize(classId);
        serializer.Begin();
        holder->Serialize(serializer);
        serializer.End();
    }
}

void Video::ToString(oxa::BasicString& out)
{
    out = GetName();
    char number[32];
    out += "\n\t";
    ozm_base::CStringUtil::ToString(m_Codec.CurrentFrame(), number, sizeof(number));
    out += number;
    out += '\t';
    ozm_base::CStringUtil::ToString(m_FrameRate, number, sizeof(number));
    out += number;
}

// Sets the flag outright instead of calling Pause, which toggles: a video that was already paused
// stays paused.
void Video::ResPause()
{
    m_Paused = true;
    VideoPauseSignal.Emit(this, true);
    m_FrameSlot.Disable();
    if (StreamsPausable())
        PauseStreaming(true);
    Resource::ResPause();
}

void Video::ResResume()
{
    m_Paused = false;
    VideoPauseSignal.Emit(this, false);
    // A video that was not playing must not start ticking just because its context resumes.
    if (m_Playing)
        m_FrameSlot.Enable();
    if (StreamsPausable())
        PauseStreaming(false);
    Resource::ResResume();
}

// --- Lifecycle.

void Video::Initialize()
{
    // Does nothing once the video is open, so each entry point can call it without resetting the
    // frame range.
    if (m_Initialized)
        return;
    m_Codec.Open(this);
    if (m_Codec.IsOpened()) {
        VideoCodec::Summary summary;
        m_Codec.GetSummary(summary);
        FrameRate(summary.m_FrameRate);
        m_Width = summary.m_Width;
        m_Height = summary.m_Height;
    }
    // A closed codec reads as one frame: a play of it still ends.
    m_StopFrame = m_LastFrame = m_Codec.Length();
    // Frames count from 1, and the range becomes the whole file. A start or stop frame set before
    // the video is opened is overwritten here, so set them after it.
    m_StartFrame = m_FirstFrame = 1;
    m_Initialized = true;
    // Makes the first pass show a frame at once instead of waiting one period.
    m_ForcePlay = true;
    ActiveOptimization()->Activate(this);
}

void Video::Uninitialize()
{
    m_Codec.Close();
    m_Initialized = false;
}

// --- Play control.

void Video::Play()
{
    // A playing video is left alone, so a second call does not restart it. A frozen one does not
    // start.
    if (m_Frozen || m_Playing)
        return;
    Initialize();
    m_Playing = true;
    m_PlayingReverse = false;
    // Pause toggles, so this lifts the pause and tells the listeners.
    if (m_Paused)
        Pause();
    m_FrameSlot.Enable();
    // The soundtrack has no seek here, so it is restarted only when the play begins at frame 1.
    // The last position goes back to 0 with it, or the clock would measure from the former play.
    if (m_Sound && m_StartFrame == 1) {
        m_Sound->SetOrientationNode(m_Panel);
        m_Sound->Stop();
        m_Sound->PlayOver();
        m_LastSoundPosition = 0.0f;
    }
    m_Codec.Goto(m_StartFrame);
    VideoPlaySignal.Emit(this);
    m_Time = 0.0f;
    if (StreamsPausable())
        PauseStreaming(false);
}

void Video::PlayReverse()
{
    if (m_Playing)
        return;
    Initialize();
    m_Playing = true;
    m_PlayingReverse = true;
    if (m_Paused)
        Pause();
    // A range of one frame has nothing to play backwards: the end is signalled at once and the
    // play state taken back, without a play signal.
    if (m_StartFrame == m_StopFrame) {
        VideoLastFrameSignal.Emit(this);
        VideoFinishedSignal.Emit(this);
        m_Playing = false;
        m_PlayingReverse = false;
        m_FrameSlot.Disable();
        return;
    }
    m_FrameSlot.Enable();
    m_Codec.Goto(m_StartFrame);
    VideoPlaySignal.Emit(this);
    m_Time = 0.0f;
}

void Video::Stop()
{
    // Lifting the pause enables the frame slot, so this must come before the slot is disabled
    // below.
    if (m_Paused)
        Pause();
    m_Paused = false;
    m_Playing = false;
    m_PlayingReverse = false;
    m_FrameSlot.Disable();
    VideoStopSignal.Emit(this);
    m_ForcePlay = true;
    if (StreamsPausable())
        PauseStreaming(true);
}

void Video::Paused(bool paused)
{
    if (paused != m_Paused)
        Pause();
}

// Toggles the pause. Callers that want a given state must check m_Paused first, as Paused and
// Resume do.
void Video::Pause()
{
    m_Paused = !m_Paused;
    if (m_Paused)
        m_FrameSlot.Disable();
    else
        m_FrameSlot.Enable();
    VideoPauseSignal.Emit(this, m_Paused);
    if (StreamsPausable())
        PauseStreaming(m_Paused);
}

void Video::Resume()
{
    if (m_Paused)
        Pause();
}

// Reports the end as a finished play would, but without decoding the frames in between. Listeners
// hear last frame, finished and then stop.
void Video::Skip()
{
    if (m_Sound)
        m_Sound->Stop();
    VideoLastFrameSignal.Emit(this);
    VideoFinishedSignal.Emit(this);
    Stop();
}

void Video::DoOneFrame()
{
    Initialize();
    const VideoTexture* texture = m_Codec.Texture();
    // While the texture is locked nothing is decoded and no frame change is signalled.
    if (texture && texture->TextureLocked())
        return;
    m_Codec.DoFrame();
    m_Codec.Blit(false);
    // A panel given this video while its codec was still closed took no
    // texture: a frame shown without playing (a state's first frame, a
    // rail's position) must reach it as a played one does.
    HandPanelTexture();
    VideoFrameChangeSignal.Emit(this, m_Codec.CurrentFrame());
}

void Video::FrustumState(uint32_t state)
{
    if (AcceptsFrustumState())
        VideoFrustumSignal.Emit(this, state);
}

// --- Frames and rate.

void Video::StartFrame(VariableResource* frame)
{
    uint32_t value = 0;
    if (FrameOf(frame, value))
        m_StartFrame = value;
    else
        TAVIK_WARNING("Video::StartFrame: the keyframe of video (%s) holds no frame number", GetName());
}

void Video::StopFrame(VariableResource* frame)
{
    uint32_t value = 0;
    if (FrameOf(frame, value))
        m_StopFrame = value;
    else
        TAVIK_WARNING("Video::StopFrame: the keyframe of video (%s) holds no frame number", GetName());
}

// Once the codec is closed, the size noted by Initialize still answers; before the first opening
// it is whatever the member holds.
uint32_t Video::Width() const
{
    return m_Codec.IsOpened() ? m_Codec.Width() : m_Width;
}

uint32_t Video::Height() const
{
    return m_Codec.IsOpened() ? m_Codec.Height() : m_Height;
}

void Video::FrameRate(float rate)
{
    m_FrameRate = rate;
    VideoFpsSignal.Emit(this, WholeRate(rate));
}

// Slot for an interpolator's values. Unlike the overload above it only stores the rate and emits
// no VideoFpsSignal.
void Video::FrameRate(Resource*, ozm_base::Any& value)
{
    if (const float* rate = value.Get<float>())
        m_FrameRate = *rate;
    else
        TAVIK_WARNING("Video::FrameRate: video (%s) ignores a frame rate that is not a float", GetName());
}

void Video::InterpolateFps(Interpolator* interpolator)
{
    m_FpsSlot.Disconnect();
    if (interpolator)
        interpolator->InterpolatorValueSignal.Connect(m_FpsSlot);
}

void Video::FileName(const oxa::BasicString& name)
{
    m_FileName.assign(name.data(), name.size());
}

// --- Companions.

void Video::Sound(SoundResource* sound)
{
    // The former sound is let go first, so its deletion can no longer clear the new one.
    m_SoundDeleteSlot.Disconnect();
    m_Sound = sound;
    if (sound) {
        // The soundtrack belongs to its loader, which may go first.
        sound->GetDeleteSignal().Connect(m_SoundDeleteSlot);
        // Stored directly: the policies keep their activation.
        m_OptimizationType = OptimizationPartial;
        m_LastSoundPosition = 0.0f;
    }
}

void Video::Panel(PanelResource* panel)
{
    m_PanelDeleteSlot.Disconnect();
    m_Panel = panel;
    // A panel of another context may go first: it is not shown into after.
    if (panel)
        panel->GetDeleteSignal().Connect(m_PanelDeleteSlot);
}

void Video::OnPanelDeleted(Resource*)
{
    m_PanelDeleteSlot.Disconnect();
    m_Panel = nullptr;
}

void Video::SetVideoMaster(Video* master)
{
    if (master == this)
        return;
    // One master at a time: a slave of two would step twice a frame.
    m_MasterSlot.Disconnect();
    m_MasterDeleteSlot.Disconnect();
    m_Master = master;
    if (master) {
        master->VideoTimeSignal.Connect(m_MasterSlot);
        master->GetDeleteSignal().Connect(m_MasterDeleteSlot);
    }
}

void Video::OnSoundDeleted(Resource*)
{
    m_SoundDeleteSlot.Disconnect();
    m_Sound = nullptr;
}

void Video::OnMasterDeleted(Resource*)
{
    m_MasterSlot.Disconnect();
    m_MasterDeleteSlot.Disconnect();
    m_Master = nullptr;
}

void Video::CatchUpWithMaster()
{
    if (!m_Master)
        return;
    // A pending forced frame would end the decoding pass after one frame. Cleared, it lets the
    // pass work off the whole time taken from the master.
    m_ForcePlay = false;
    m_Time = m_Master->Time();
    ActiveOptimization()->DoFrame();
}

VideoTexture* Video::InitializedTexture()
{
    Initialize();
    return m_Codec.Texture();
}

// --- Optimisation.

VideoOptimization* Video::Optimization(EOptimizationType type) const
{
    return type < OptimizationTypeCount ? m_Optimizations[type].get() : nullptr;
}

VideoOptimization* Video::ActiveOptimization() const
{
    return m_Optimizations[m_OptimizationType].get();
}

void Video::OptimizationType(EOptimizationType type)
{
    // The type indexes m_Optimizations in ActiveOptimization, so an unknown one must not be
    // stored.
    if (type >= OptimizationTypeCount) {
        TAVIK_WARNING("Video::OptimizationType: video (%s) ignores the unknown type %u", GetName(), unsigned(type));
        return;
    }
    // A video kept in step with its soundtrack cannot stand still.
    if (type == OptimizationFullNotSynch && m_Sound)
        type = OptimizationPartial;
    if (type == m_OptimizationType)
        return;
    // The old policy is deactivated while m_OptimizationType still names it; the new one is
    // activated only after the change.
    ActiveOptimization()->Deactivate();
    m_OptimizationType = type;
    ActiveOptimization()->Activate(this);
}

uint32_t Video::Decompressiontype() const
{
    return ActiveOptimization()->Decompressiontype();
}

// Only an open video under the full, unsynchronised policy may have its stream paused; the others
// keep streaming.
bool Video::StreamsPausable() const
{
    return m_Initialized && m_OptimizationType == OptimizationFullNotSynch;
}

void Video::PauseStreaming(bool pause)
{
    if (m_OptimizationType != OptimizationFullNotSynch)
        return;
    // Time gathered so far is dropped, so the video does not race to catch up when streaming
    // resumes.
    if (pause)
        m_Time = 0.0f;
    VideoManager* manager = VideoManager::GetSingletonInstanceFast();
    if (oxa::StreamingRequest* request = manager ? manager->Request(this) : nullptr)
        request->Pause(pause);
}

// --- Clock.

void Video::DoFrameFunc(uint32_t elapsedMs, uint32_t frameNumber)
{
    // A slave moves with its master's time only.
    if (m_Master)
        return;
    // A playing soundtrack is the clock, so the picture follows what is heard and not the frame
    // times.
    if (m_Sound && m_Sound->IsSoundPlaying()) {
        if (frameNumber == m_Sound->GetResetFrame()) {
            // Restarted in this very frame: its position means nothing yet.
            m_Time += float(elapsedMs);
        } else {
            float position = -1.0f;
            float delta = 0.0f;
            m_Sound->LastInstancePosition(position, delta);
            // Positions are in seconds and m_Time in milliseconds: going from 2.0 to 2.5 adds 500
            // ms.
            if (position > m_LastSoundPosition && position != -1.0f) {
                m_Time += (position - m_LastSoundPosition) * 1000.0f;
                m_LastSoundPosition = position;
            } else {
                // The position did not move forward, for instance because the sound started over.
                // The clock then advances by the reported delta: position 0 with delta 0.25 adds
                // 250 ms and leaves 0.25 as the last position.
                m_LastSoundPosition = position;
                m_Time += delta * 1000.0f;
                m_LastSoundPosition += delta;
            }
        }
    } else {
        m_Time += float(elapsedMs);
    }
    // Sent before the policy runs, because decoding takes the used periods off m_Time and the
    // slaves need the full value.
    VideoTimeSignal.Emit(this, m_Time);
    ActiveOptimization()->DoFrame();
}

void Video::DoTimeChanged(Resource*, float time)
{
    m_Time = time;
    ActiveOptimization()->DoFrame();
}

// Not a plain query: a true answer may have used up one period, stepped the codec and fired
// keyframe and marker signals. Call it once per frame to be decoded.
bool Video::IsFrameReady()
{
    if (m_ForcePlay) {
        CheckKeyFrame();
        CheckMarker();
        return true;
    }
    // A rate that is no positive number never advances the video.
    const float period = m_FrameRate > 0.0f ? 1000.0f / m_FrameRate : std::numeric_limits<float>::infinity();
    // One period is used per call and the rest is kept. At 25 frames per second the period is 40
    // ms, so 100 ms gives two steps and leaves 20 ms for the next pass.
    if (m_Time >= period) {
        m_Time -= period;
        const uint32_t current = m_Codec.CurrentFrame();
        if (!m_PlayingReverse)
            m_Codec.NextFrame();
        else if (current > 1)
            m_Codec.Goto(current - 1);
        CheckKeyFrame();
        CheckMarker();
        return true;
    }
    // On the stop frame the answer is true even without enough time, so that DecompressFrame gets
    // to handle the end or the loop.
    if (m_Codec.CurrentFrame() == m_StopFrame) {
        CheckKeyFrame();
        CheckMarker();
        return true;
    }
    return false;
}

void Video::DecompressFrame()
{
    if (!m_Playing)
        return;
    bool ended = false;
    bool restart = false;
    // Every frame the time covers is decoded (each needs the one before);
    // the caller shows only the last. A pass covers at most the whole file:
    // a rate read from a damaged file must not hold the frame for millions
    // of decodes.
    uint32_t decoded = 0;
    while (IsFrameReady() || m_ForcePlay) {
        m_Codec.DoFrame();
        // A forced frame is shown alone; the gathered time stays for the next pass.
        if (m_ForcePlay) {
            m_ForcePlay = false;
            break;
        }
        if (m_Codec.CurrentFrame() != m_StopFrame) {
            // With a file of 100 frames, the 101st decode of a pass ends it and drops the time
            // still left, so the next pass does not carry the backlog on.
            if (++decoded > m_Codec.Length()) {
                m_Time = 0.0f;
                break;
            }
            continue;
        }
        // The jump back waits until after the frame-change signal, which must still report the
        // stop frame. The forced play then shows the start frame at the next pass.
        if (m_Loop) {
            m_ForcePlay = true;
            restart = true;
        } else {
            m_Playing = false;
            m_FrameSlot.Disable();
            VideoFinishedSignal.Emit(this);
            ended = true;
        }
        m_Time = 0.0f;
        break;
    }
    // Sent once per pass, however many frames were decoded, and also when none was.
    VideoFrameChangeSignal.Emit(this, m_Codec.CurrentFrame());
    // At a natural end the listeners hear finished, frame change, stop and then last frame. Stop
    // also sets m_ForcePlay, so the next play shows its first frame at once.
    if (ended) {
        Stop();
        VideoLastFrameSignal.Emit(this);
    }
    if (restart) {
        if (m_Sound && m_StartFrame == 1) {
            m_Sound->Reset();
            m_LastSoundPosition = 0.0f;
        }
        m_Codec.Goto(m_StartFrame);
    }
}

void Video::HandPanelTexture()
{
    const VideoTexture* texture = m_Codec.Texture();
    if (m_Panel && texture && texture->Texture())
        m_Panel->SetTexture(texture->Texture()->Get());
}

void Video::NormalDecompression(bool forceBlit)
{
    PauseStreaming(false);
    m_Codec.Simulate(false);
    DecompressFrame();
    const uint32_t current = m_Codec.CurrentFrame();
    // Even frames are decoded but not shown, except close to the end. With stop frame 99, frame 96
    // is dropped, but 98 is shown because 98 + 1 is not below 99. The stop frame itself is
    // therefore always shown.
    const bool dropped = m_DropEveryOtherFrame && current % 2 == 0 && current + 1 < m_StopFrame;
    if (!dropped)
        m_Codec.Blit(forceBlit);
    HandPanelTexture();
}

void Video::NormalDecompressionNoLock(bool forceBlit)
{
    PauseStreaming(false);
    m_Codec.Simulate(false);
    DecompressFrame();
    // Decodes throughout but shows only the end of the range: with stop frame 100, frames 99 and
    // 100 and whatever lies beyond. The panel is not given the texture here.
    if (m_Codec.CurrentFrame() + 1 >= m_StopFrame)
        m_Codec.Blit(forceBlit);
}

// Decodes nothing and drops the gathered time, so the video stands still on its current frame.
void Video::PauseDecompression(bool)
{
    PauseStreaming(true);
    m_Codec.Simulate(false);
}

// Keeps the clock, the frame count and the signals running with the codec in its simulating mode,
// and shows nothing.
void Video::SimulateDecompression(bool)
{
    PauseStreaming(false);
    m_Codec.Simulate(true);
    DecompressFrame();
}

// --- Keyframes and markers.

void Video::AddKeyframe(VariableResource* keyframe)
{
    uint32_t frame = 0;
    // Keyed by frame number, so a second keyframe on the same frame replaces the first.
    if (FrameOf(keyframe, frame))
        m_Keyframes[frame] = keyframe;
    else
        TAVIK_WARNING("Video::AddKeyframe: video (%s) ignores a keyframe that holds no frame number", GetName());
}

VariableResource* Video::NextKeyframe() const
{
    // Strictly after the current frame: with keyframes at 10 and 20, frame 10 gives the one at 20.
    // Null after the last.
    const auto found = m_Keyframes.upper_bound(m_Codec.CurrentFrame());
    return found != m_Keyframes.end() ? found->second : nullptr;
}

VariableResource* Video::PrevKeyframe() const
{
    const auto found = m_Keyframes.lower_bound(m_Codec.CurrentFrame());
    return found != m_Keyframes.end() ? found->second : nullptr;
}

void Video::EnumerateKeyframes(std::vector<Resource*>& out) const
{
    for (const auto& [frame, keyframe] : m_Keyframes)
        out.push_back(keyframe);
}

void Video::AddMarker(VideoMarker* marker)
{
    // Filed under the frame the marker holds now. Changing its m_Frame later does not move it to
    // another list.
    if (marker)
        m_Markers[marker->m_Frame].push_back(marker);
}

void Video::RemoveMarker(VideoMarker* marker)
{
    // Every list is searched: the logic may have moved the marker's frame
    // since it was added, and no pointer to it may stay behind.
    for (auto it = m_Markers.begin(); it != m_Markers.end();) {
        std::erase(it->second, marker);
        it = it->second.empty() ? m_Markers.erase(it) : std::next(it);
    }
}

// Takes out one occurrence only, where RemoveMarker takes out all of them.
void Video::EraseMarker(VideoMarker* marker)
{
    for (auto it = m_Markers.begin(); it != m_Markers.end(); ++it) {
        const auto found = std::find(it->second.begin(), it->second.end(), marker);
        if (found == it->second.end())
            continue;
        it->second.erase(found);
        if (it->second.empty())
            m_Markers.erase(it);
        // Must leave here: the erase may have invalidated the iterator that the loop would
        // advance.
        return;
    }
}

void Video::EnumerateMarkers(VideoMarkerList& out) const
{
    for (const auto& [frame, markers] : m_Markers)
        out.insert(out.end(), markers.begin(), markers.end());
}

void Video::CheckKeyFrame()
{
    if (!m_Codec.IsKeyframe())
        return;
    const uint32_t frame = m_Codec.CurrentFrame();
    const auto found = m_Keyframes.find(frame);
    // Every keyframe of the codec is signalled; the variable is null when none was added for that
    // frame.
    VideoKeyframeSignal.Emit(this, frame, found != m_Keyframes.end() ? found->second : nullptr);
}

void Video::CheckMarker()
{
    const uint32_t frame = m_Codec.CurrentFrame();
    const auto found = m_Markers.find(frame);
    if (found == m_Markers.end())
        return;
    // A slot may add or remove markers of this frame: those removed on the
    // way do not fire, those added fire at the next check.
    const VideoMarkerList markers = found->second;
    for (VideoMarker* marker : markers) {
        // Looked up again for each marker, since a slot may have erased the list and an iterator
        // kept from before would dangle.
        const auto live = m_Markers.find(frame);
        if (live == m_Markers.end())
            return;
        if (std::find(live->second.begin(), live->second.end(), marker) == live->second.end())
            continue;
        if (marker->m_Enabled != 0)
            VideoMarkerSignal.Emit(this, marker);
    }
}

} // namespace tavik
