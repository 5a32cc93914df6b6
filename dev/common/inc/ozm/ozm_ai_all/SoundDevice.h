#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_tavik/InterpolatorSinus.h>

#include <ozm_snd/EngineInterface.h>

#include <base/CriticalSection.h>
#include <base/RandomUniform.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo {
class Texture;
}

namespace ozm_base {
class Any;
}

namespace snd {
class VirtualPanning;
}

namespace tavik {
class MaterialResource;
class Resource;
} // namespace tavik

namespace ai {

// One sine of a tone: amplitude (display units), frequency (cycles per
// second) and phase (cycles); its value at t seconds is
// amplitude × sin(2π × (frequency × t − phase)).
struct SignalComponent {
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float phase = 0.0f;

    float ValueAt(float t) const;
};

// A trace colour, each channel 0..1.
struct SignalColor {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};

// A signal generator: synthesises a tone of two sine components, streams it
// to the sound engine through a client-buffer voice it feeds itself, and
// draws the waveforms as oscilloscope traces into the textures of two
// materials (a front and a back display), with scrolling, shakes, brightness
// fades and a running dot. It holds the signal the player sets and the target
// signal the player must reproduce; the puzzles that find it by name set
// both, the selection, the displays, the panning, and whether the power is
// removed or flat lines are forced.
//
// The sound engine reports played buffers from its mixing thread: that
// report only counts the buffers waiting to be refilled, under the device's
// lock; everything else runs on the frame thread.
class SoundDevice : public Ai {
public:
    static constexpr uint32_t kSamplesPerBuffer = 735;  // 1/30 s
    static constexpr uint32_t kBytesPerBuffer = kSamplesPerBuffer * 2;
    static constexpr uint32_t kSampleRate = 22050;
    // The selection that plays and shows the target signal.
    static constexpr uint32_t kSelectTarget = 2;

    SoundDevice();
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    // What the puzzles set. Each change crossfades the sound over one buffer.
    void SetSignal(const SignalComponent& first, const SignalComponent& second);
    void SetTargetSignal(const SignalComponent& first, const SignalComponent& second);
    void SetSelection(uint32_t selection);
    // A new value fades over the configured time and is written to its state
    // variable at once; the current value does nothing.
    void SetPowerRemoved(bool removed);
    void SetForceFlatLines(bool forced);
    // Two material resources (a resource of another class raises the SDK's
    // cast error); either handle may name nothing, which leaves that display
    // undrawn.
    void SetDisplays(ResPtr& front, ResPtr& back);
    void ClearDisplays();
    // The panning object (not owned; null for none) that places the sound
    // around the camera, and its volume multiplier.
    void SetPanning(snd::VirtualPanning* panning, float volumeMultiplier);

    // Probes.
    const SignalComponent* GetSignal() const { return m_Signal; }
    const SignalComponent* GetTargetSignal() const { return m_TargetSignal; }
    uint32_t GetSelection() const { return m_Selection; }
    bool IsPowerRemoved() const { return m_Power.state; }
    bool IsForceFlatLines() const { return m_FlatLines.state; }
    bool IsPowerTransition() const { return m_Power.running; }
    bool IsFlatLinesTransition() const { return m_FlatLines.running; }
    float GetPowerFactor() const { return m_Power.factor; }
    float GetFlatLinesFactor() const { return m_FlatLines.factor; }
    int32_t GetVoice() const { return m_Voice; }
    uint32_t GetBufferCount() const { return static_cast<uint32_t>(m_Buffers.size()); }
    uint32_t GetNextBuffer() const { return m_NextBuffer; }
    uint32_t GetWaitingCount();
    float GetSoundTime() const { return m_SoundTime; }
    float GetBaseVolume() const { return m_BaseVolume; }
    float GetPanningMultiplier() const { return m_PanningMultiplier; }
    float GetScrollOffset() const { return m_ScrollOffset; }
    float GetShakeFactor(uint32_t axis) const { return m_ShakeFactor[axis & 1u]; }
    float GetFadeFactor() const { return m_FadeFactor; }
    float GetDotPosition(uint32_t dot) const { return m_DotPosition[dot & 1u]; }
    orvo::Texture* GetFrontTexture() const { return m_FrontTexture; }
    orvo::Texture* GetBackTexture() const { return m_BackTexture; }

    // The sound engine's report that a queued buffer was played; the user
    // data is the device. Mixing thread: it only counts, under the lock.
    static void OnBufferPlayed(int32_t voice, _SND_tdstClientBufferQueueBuffer* buffer, uintptr_t userData);

    // The random count of oscillations of a burst of at most `most`: a whole
    // number from 1 to `most`, halfway rounding up (0 for a count below 1 or
    // not a number).
    static float RandomCycleCount(float most, float random);

private:
    // A power or flat-lines state with its fade.
    struct Transition {
        bool state = false;
        bool running = false;
        uint32_t start = 0;
        float factor = 1.0f;
    };
    struct Buffer {
        uint32_t size = 0;
        std::unique_ptr<int16_t[]> samples;
    };

    void StartTransition(Transition& transition, bool value, ResPtr& variable);
    void AdvanceTransition(Transition& transition, uint32_t duration);
    void ReadStates();
    void WriteStates();
    uint32_t JitteredPeriod(uint32_t period);
    float OverallBaseVolume() const;
    void SendParameters();
    void DestroyVoice();

    void RefillSound();
    void FillBuffer(Buffer& buffer);
    // The source components of the next buffer, power applied.
    void SoundSource(SignalComponent (&out)[2]) const;
    float SampleValue(const SignalComponent (&source)[2], float t) const;

    void DrawDisplays();

    void OnFrame(uint32_t timeStep, uint32_t frame);
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnScroll(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnShake(tavik::Resource* interpolator, ozm_base::Any& value, uint32_t axis);
    void OnShakeTimer(Timer& timer, uint32_t axis);
    void OnFade(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnFadeTimer(Timer& timer);
    void OnDotTimer(Timer& timer, uint32_t dot);

    // Init-file members.
    ResPtr m_removePowerVariable;
    uint32_t m_removePowerTransitionDuration = 1000;
    ResPtr m_forceFlatLinesVariable;
    uint32_t m_forceFlatLinesTransitionDuration = 1000;
    float m_signalDisplayTimeSlice = 0.1f;
    float m_signalDisplayAmplitude = 50.0f;
    SignalColor m_signalDisplayColor[4];
    float m_effectsPeriodVariation = 0.1f;
    uint32_t m_scrollingPeriod = 120000;
    float m_scrollingRange = 2.0f;
    float m_shakingRange[2] = {0.1f, 0.1f};
    uint32_t m_shakingPeriod[2] = {10000, 10000};
    uint32_t m_shakingDuration[2] = {1000, 1000};
    float m_shakingNbCycle[2] = {4.0f, 4.0f};
    float m_fadingMinValue = 0.1f;
    uint32_t m_fadingPeriod = 10000;
    uint32_t m_fadingDuration = 1000;
    float m_fadingNbCycle = 4.0f;
    float m_movingDotSpeed[2] = {1000.0f, 1000.0f};
    float m_movingDotRadius[2] = {0.1f, 0.1f};
    float m_movingDotPeriod[2] = {10000.0f, 10000.0f};
    float m_movingDotColorReduction = 0.25f;
    float m_clientBufferVolumeMultiplier = 1.0f;
    float m_clientBufferSignalResetTime = 30.0f;

    // The signals.
    SignalComponent m_Signal[2];
    SignalComponent m_TargetSignal[2];
    uint32_t m_Selection = kSelectTarget;
    Transition m_Power;
    Transition m_FlatLines;

    // The displays (the materials belong to their contexts).
    tavik::MaterialResource* m_FrontMaterial = nullptr;
    tavik::MaterialResource* m_BackMaterial = nullptr;
    orvo::Texture* m_FrontTexture = nullptr;
    orvo::Texture* m_BackTexture = nullptr;

    // The display effects, with the init values converted at activation.
    oxa::RandomUniform m_Random{0};
    float m_ScrollOffset = 0.0f;
    float m_ScrollRange = 0.0f;
    tavik::InterpolatorSinus<float> m_ScrollInterpolator;
    float m_ShakeFactor[2] = {1.0f, 1.0f};
    Timer m_ShakeTimer[2];
    tavik::InterpolatorSinus<float> m_ShakeInterpolator[2];
    float m_FadeFactor = 1.0f;
    Timer m_FadeTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    tavik::InterpolatorSinus<float> m_FadeInterpolator;
    float m_DotPosition[2] = {0.0f, 0.0f};
    float m_DotSpeed[2] = {0.0f, 0.0f};
    float m_DotRadius[2] = {0.0f, 0.0f};
    Timer m_DotTimer[2];

    // The sound.
    _SND_tdstClientBufferFormat m_Format = {};
    _SND_tdstClientBufferCallback m_Callback = {};
    _SND_tdstClientBufferParam m_Parameters = {};
    float m_BaseVolume = -10.0f;
    uint32_t m_BufferingSize = 0;
    int32_t m_Voice = -1;
    bool m_VoiceCreated = false;
    std::vector<Buffer> m_Buffers;
    uint32_t m_NextBuffer = 0;
    uint32_t m_Waiting = 0;  // guarded by m_Lock
    float m_SoundTime = 0.0f;
    bool m_SignalChanged = false;
    SignalComponent m_PreviousSignal[2];
    float m_PreviousTime = 0.0f;
    oxa::CriticalSection m_Lock;
    snd::VirtualPanning* m_Panning = nullptr;
    float m_PanningMultiplier = 1.0f;
};

} // namespace ai
