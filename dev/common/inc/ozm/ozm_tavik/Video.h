#pragma once

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/VideoCodec.h>
#include <ozm_tavik/VideoMarker.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <string>

namespace tavik {

class PanelResource;
class VideoTexture;

// A video file played into a texture. Panels, overlays and materials show
// its texture and follow it through its signals: the first nine (play to
// marker) are the ones materials forward, the frustum signal carries the
// panel optimizer's view of the panel that shows the video.
//
// Play control here is the part every viewer relies on: the playing and
// paused states, pausing, resuming and stopping with their signals, the
// frozen flag, and the frustum states. Decoding, frame stepping and the
// optimisation policies that turn frustum states into decompression types
// sit in the codec and its helpers.
class Video : public Resource {
public:
    using VideoSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using VideoFrameSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;
    using VideoPausedSignal = oxa::Signal<oxa::DescArg2<void, Resource*, bool>, 1>;
    // (video, frame, the keyframe's variable or null)
    using VideoKeyframeSignalType = oxa::Signal<oxa::DescArg3<void, Resource*, uint32_t, Resource*>, 1>;
    using VideoMarkerSignalType = oxa::Signal<oxa::DescArg2<void, Resource*, VideoMarker*>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 41;
    static const uint32_t ms_version = 5;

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

    Video() = default;
    // Leaves the panel optimizer's list.
    ~Video() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // An active video is counted by the panel optimizer.
    void Activate() override;
    void Deactivate() override;

    bool Playing() const { return m_Playing; }
    void Playing(bool playing) { m_Playing = playing; }
    bool Paused() const { return m_Paused; }
    // Pause() when the value changes, so that a change is signalled once.
    void Paused(bool paused);
    // Toggles the paused state and emits VideoPauseSignal with the new one.
    void Pause();
    // Unpauses a paused video (with its signal); nothing otherwise.
    void Resume();
    // Unpauses a paused video, ends the play and emits VideoStopSignal, also
    // when the video was not playing.
    void Stop();
    // While frozen the video does not start playing.
    void Freeze(bool frozen) { m_Frozen = frozen; }
    bool Frozen() const { return m_Frozen; }

    // Ready: the codec is open and the frame values come from the file.
    bool Initialized() const { return m_Initialized; }
    void Initialized(bool initialized) { m_Initialized = initialized; }
    // A video follows frustum states once it is ready: its optimisation
    // policies listen to them from then on.
    bool AcceptsFrustumState() const { return m_Initialized; }
    // Emits VideoFrustumSignal with the state while the video accepts them.
    void FrustumState(uint32_t state);
    // How the active optimisation policy decodes the current frame: 0 decode
    // and upload, 1 decode without waiting for the texture, 2 pause, 3
    // simulate. A video without a policy decodes normally.
    uint32_t Decompressiontype() const { return m_DecompressionType; }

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
    // Bytes per second the video's input streams at; the codec takes it
    // when it opens.
    uint32_t Datarate() const { return m_Datarate; }
    void Datarate(uint32_t datarate) { m_Datarate = datarate; }

    // The panel that shows the video, or null.
    PanelResource* Panel() const { return m_Panel; }
    void Panel(PanelResource* panel) { m_Panel = panel; }

    VideoCodec& Codec() { return m_Codec; }
    const VideoCodec& Codec() const { return m_Codec; }
    // The texture of the current frame; null while the codec is closed.
    VideoTexture* Texture() const { return m_Codec.Texture(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "video"; }
    static Resource* CreateResource() { return new Video(); }

private:
    VideoCodec m_Codec;
    PanelResource* m_Panel = nullptr;
    uint32_t m_Datarate = VideoCodec::kDefaultDataRate;
    uint32_t m_DecompressionType = 0;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Frozen = false;
    bool m_Initialized = false;
    bool m_Alpha = false;
    bool m_Monochrome = false;
    bool m_Preload = false;
    std::string m_FileName;
};

} // namespace tavik
