#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/VideoCodec.h>
#include <ozm_tavik/VideoMarker.h>

#include <ozm_base/Any.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace tavik {

class Interpolator;
class PanelResource;
class SoundResource;
class VariableResource;
class VideoOptimization;
class VideoTexture;

// How a video decodes while its panel is out of view.
enum EOptimizationType : uint32_t {
    OptimizationNone = 0,
    OptimizationPartial = 1,
    OptimizationFullSynch = 2,
    OptimizationFullNotSynch = 3,
    OptimizationTypeCount = 4,
};

using VideoMarkerList = std::vector<VideoMarker*>;

// A video file played into a texture. Panels, overlays and materials show
// its texture and follow it through its signals: the first nine (play to
// marker) are the ones materials forward, the frustum signal carries the
// panel optimizer's view of the panel that shows the video, and slaves
// follow their master's time signal.
//
// The video's clock turns engine frames into video frames: it follows the
// soundtrack when one plays, a master video when it has one, the engine's
// time otherwise. Its active optimisation policy chooses, from the frustum
// state of the panel, how each step decodes: with the picture, without the
// upload, not at all, or without pictures while keeping time.
class Video : public Resource {
public:
    using VideoSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using VideoFrameSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;
    using VideoPausedSignal = oxa::Signal<oxa::DescArg2<void, Resource*, bool>, 1>;
    // (video, frame, the keyframe's variable or null)
    using VideoKeyframeSignalType = oxa::Signal<oxa::DescArg3<void, Resource*, uint32_t, Resource*>, 1>;
    using VideoMarkerSignalType = oxa::Signal<oxa::DescArg2<void, Resource*, VideoMarker*>, 1>;
    // (video, milliseconds accumulated and not yet turned into frames)
    using VideoTimeSignalType = oxa::Signal<oxa::DescArg2<void, Resource*, float>, 1>;
    using DecompressionFunction = void (Video::*)(bool forceBlit);

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 41;
    static const uint32_t ms_version = 5;
    // The videos step after everything else of a frame.
    static constexpr uint32_t kFrameLevel = 9;
    static constexpr float kDefaultFrameRate = 30.0f;

    // Emitted with the video as first argument, in this order of declaration.
    VideoSignal VideoPlaySignal;
    VideoSignal VideoStopSignal;
    // The frame just shown, counted from 1.
    VideoFrameSignal VideoFrameChangeSignal;
    // The new paused state.
    VideoPausedSignal VideoPauseSignal;
    VideoSignal VideoLastFrameSignal;
    VideoSignal VideoFinishedSignal;
    // The frame rate truncated to a whole number.
    VideoFrameSignal VideoFpsSignal;
    VideoKeyframeSignalType VideoKeyframeSignal;
    // Every enabled marker of the frame just shown.
    VideoMarkerSignalType VideoMarkerSignal;
    // The frustum state of the panel showing the video (0 outside, 1 near,
    // 2 inside).
    VideoFrameSignal VideoFrustumSignal;
    // The time of each step, before the video consumes it: slaves take it.
    VideoTimeSignalType VideoTimeSignal;

    Video();
    // Leaves the panel optimizer's list.
    ~Video() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    // An active video is counted by the panel optimizer and finds its
    // soundtrack.
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    // The name, then a line with the current frame and the frame rate.
    void ToString(oxa::BasicString& out) override;
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;

    // Opens the codec and takes the frame values from the file; the active
    // policy starts. Nothing when already done.
    void Initialize();
    void Uninitialize();

    // --- Play control.
    void Play();
    void PlayReverse();
    void Stop();
    void StopOnly() { Stop(); }
    // Toggles the paused state and emits VideoPauseSignal with the new one.
    void Pause();
    // Unpauses a paused video (with its signal); nothing otherwise.
    void Resume();
    // Ends the play as if its last frame was reached.
    void Skip();
    // Decodes and shows the current frame at once.
    void DoOneFrame();
    // While frozen the video does not start playing.
    void Freeze(bool frozen) { m_Frozen = frozen; }
    bool Frozen() const { return m_Frozen; }

    bool Playing() const { return m_Playing; }
    void Playing(bool playing) { m_Playing = playing; }
    bool PlayingReverse() const { return m_PlayingReverse; }
    bool Paused() const { return m_Paused; }
    // Pause() when the value changes, so that a change is signalled once.
    void Paused(bool paused);
    bool Loop() const { return m_Loop; }
    void Loop(bool loop) { m_Loop = loop; }
    bool ForcePlay() const { return m_ForcePlay; }
    void ForcePlay(bool force) { m_ForcePlay = force; }
    // A flag kept for the logic.
    bool SkipEnabled() const { return m_SkipEnabled; }
    void SkipEnabled(bool enabled) { m_SkipEnabled = enabled; }
    bool IsDroppingEveryOtherFrame() const { return m_DropEveryOtherFrame; }
    void DropEveryOtherFrame(bool drop) { m_DropEveryOtherFrame = drop; }

    // Ready: the codec is open (or failed to) and the frame values come from
    // the file.
    bool Initialized() const { return m_Initialized; }
    void Initialized(bool initialized) { m_Initialized = initialized; }
    // A video follows frustum states once it is ready: its optimisation
    // policies listen to them from then on.
    bool AcceptsFrustumState() const { return m_Initialized; }
    // Emits VideoFrustumSignal with the state while the video accepts them.
    void FrustumState(uint32_t state);

    // --- Frames and rate.
    uint32_t StartFrame() const { return m_StartFrame; }
    void StartFrame(uint32_t frame) { m_StartFrame = frame; }
    // The keyframe form: the variable's whole number.
    void StartFrame(VariableResource* frame);
    uint32_t StopFrame() const { return m_StopFrame; }
    void StopFrame(uint32_t frame) { m_StopFrame = frame; }
    void StopFrame(VariableResource* frame);
    uint32_t FirstFrame() const { return m_FirstFrame; }
    void FirstFrame(uint32_t frame) { m_FirstFrame = frame; }
    uint32_t LastFrame() const { return m_LastFrame; }
    void LastFrame(uint32_t frame) { m_LastFrame = frame; }
    // The codec's size once open, the stored one before.
    uint32_t Width() const;
    void Width(uint32_t width) { m_Width = width; }
    uint32_t Height() const;
    void Height(uint32_t height) { m_Height = height; }
    float FrameRate() const { return m_FrameRate; }
    // Stores the rate and emits VideoFpsSignal.
    void FrameRate(float rate);
    // The interpolator slot: the value's float, with no signal.
    void FrameRate(Resource* sender, ozm_base::Any& value);
    // Follows the interpolator's values from now on, instead of the earlier
    // one's.
    void InterpolateFps(Interpolator* interpolator);
    // Milliseconds per frame.
    float TimeFrame() const { return 1000.0f / m_FrameRate; }
    float Time() const { return m_Time; }
    void Time(float time) { m_Time = time; }
    float LastSoundPosition() const { return m_LastSoundPosition; }

    // --- File.
    // The file carries an alpha plane.
    bool Alpha() const { return m_Alpha; }
    void Alpha(bool alpha) { m_Alpha = alpha; }
    // Decode the luminance plane only, into an 8-bit texture.
    bool Monochrome() const { return m_Monochrome; }
    void Monochrome(bool monochrome) { m_Monochrome = monochrome; }
    // Read the whole file when the codec opens.
    bool Preload() const { return m_Preload; }
    void Preload(bool preload) { m_Preload = preload; }
    // The video file, read through the file manager.
    const char* FileName() const { return m_FileName.c_str(); }
    void FileName(const char* name) { m_FileName = name ? name : ""; }
    void FileName(const oxa::BasicString& name);
    // Bytes per second the video's input streams at; the codec takes it
    // when it opens.
    uint32_t Datarate() const { return m_Datarate; }
    void Datarate(uint32_t datarate) { m_Datarate = datarate; }

    // --- Companions.
    // The panel that shows the video, or null; it receives each picture and
    // orients the soundtrack.
    PanelResource* Panel() const { return m_Panel; }
    // The panel that shows the video, forgotten when it is destroyed first.
    void Panel(PanelResource* panel);
    // The soundtrack whose position drives the time, or null. Setting one
    // selects the partial policy's type without switching policies.
    SoundResource* Sound() const { return m_Sound; }
    void Sound(SoundResource* sound);
    Video* GetVideoMaster() const { return m_Master; }
    // Follows the master's time from now on; replaces an earlier master,
    // null detaches. Ignored for the video itself.
    void SetVideoMaster(Video* master);
    void CatchUpWithMaster();

    VideoCodec& Codec() { return m_Codec; }
    const VideoCodec& Codec() const { return m_Codec; }
    // The texture of the current frame; null while the codec is closed.
    // Viewers that take it before the first play get theirs handed when the
    // first picture is decoded (the panel) or ask again.
    VideoTexture* Texture() const { return m_Codec.Texture(); }
    // Opens the codec first when needed.
    VideoTexture* InitializedTexture();

    // --- Optimisation.
    EOptimizationType OptimizationType() const { return m_OptimizationType; }
    void OptimizationType(EOptimizationType type);
    VideoOptimization* Optimization(EOptimizationType type) const;
    // How the active policy decodes: 0 decode and upload, 1 decode without
    // the upload, 2 pause, 3 simulate.
    uint32_t Decompressiontype() const;
    // For the type that stands still while unseen: pauses the input.
    void PauseStreaming(bool pause);

    // --- Clock (one engine frame, a master's time, the decoding steps).
    void DoFrameFunc(uint32_t elapsedMs, uint32_t frameNumber);
    void DoTimeChanged(Resource* master, float time);
    bool IsFrameReady();
    void DecompressFrame();
    void NormalDecompression(bool forceBlit);
    void NormalDecompressionNoLock(bool forceBlit);
    void PauseDecompression(bool forceBlit);
    void SimulateDecompression(bool forceBlit);
    bool FrameSlotEnabled() const { return m_FrameSlot.IsEnabled(); }

    // --- Keyframes and markers.
    // Keyed by the variable's whole number; a later one replaces the earlier.
    void AddKeyframe(VariableResource* keyframe);
    const std::map<uint32_t, VariableResource*>& Keyframes() const { return m_Keyframes; }
    // The keyframe after the current frame, or at or after it.
    VariableResource* NextKeyframe() const;
    VariableResource* PrevKeyframe() const;
    void EnumerateKeyframes(std::vector<Resource*>& out) const;
    void AddMarker(VideoMarker* marker);
    // Every occurrence, respectively the first; the marker is not deleted.
    void RemoveMarker(VideoMarker* marker);
    void EraseMarker(VideoMarker* marker);
    void EnumerateMarkers(VideoMarkerList& out) const;
    void CheckKeyFrame();
    void CheckMarker();

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "video"; }
    static Resource* CreateResource() { return new Video(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return new Video(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<Video>;
    using FpsSlot = oxa::Signal<oxa::DescArg2<void, Resource*, ozm_base::Any&>, 1>::Descriptor::FunctionMember<Video>;
    using TimeSlot = VideoTimeSignalType::Descriptor::FunctionMember<Video>;
    using DeleteSlot = DeleteSignal::Descriptor::FunctionMember<Video>;

    void OnMasterDeleted(Resource* master);
    void OnSoundDeleted(Resource* sound);
    void OnPanelDeleted(Resource* panel);
    // The type that pauses its input while unseen, on an open video.
    bool StreamsPausable() const;
    VideoOptimization* ActiveOptimization() const;
    void HandPanelTexture();

    VideoCodec m_Codec;
    // Kept from activation to deactivation: the installed decoder stays
    // ready for this video's open meanwhile.
    std::unique_ptr<VideoSource::Readiness> m_Readiness;
    std::array<std::unique_ptr<VideoOptimization>, OptimizationTypeCount> m_Optimizations;
    std::map<uint32_t, VariableResource*> m_Keyframes;
    std::map<uint32_t, VideoMarkerList> m_Markers;
    FrameSlot m_FrameSlot;
    FpsSlot m_FpsSlot;
    TimeSlot m_MasterSlot;
    DeleteSlot m_MasterDeleteSlot;
    DeleteSlot m_SoundDeleteSlot;
    DeleteSlot m_PanelDeleteSlot;
    PanelResource* m_Panel = nullptr;
    SoundResource* m_Sound = nullptr;
    Video* m_Master = nullptr;
    EOptimizationType m_OptimizationType = OptimizationPartial;
    uint32_t m_Datarate = VideoCodec::kDefaultDataRate;
    uint32_t m_FirstFrame = 1;
    uint32_t m_LastFrame = 1;
    uint32_t m_StartFrame = 1;
    uint32_t m_StopFrame = 1;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    float m_FrameRate = kDefaultFrameRate;
    float m_Time = 0.0f;
    float m_LastSoundPosition = 0.0f;
    bool m_Playing = false;
    bool m_PlayingReverse = false;
    bool m_Paused = false;
    bool m_Frozen = false;
    bool m_Initialized = false;
    bool m_ForcePlay = false;
    bool m_Loop = false;
    bool m_SkipEnabled = false;
    bool m_DropEveryOtherFrame = false;
    bool m_Alpha = false;
    bool m_Monochrome = false;
    bool m_Preload = false;
    std::string m_FileName;
};

} // namespace tavik
