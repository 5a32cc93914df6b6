/*
 * Synthesises a signal of two sine components as 16-bit mono sound and draws the same components
 * as traces on a front and a back texture. OnActivate starts the effect timers and interpolators,
 * creates the voice and queues the first buffers. After that OnFrame moves the dots, advances the
 * power and flat-line transitions, draws, and refills the buffers the engine has played. The
 * engine's callback only raises m_Waiting under m_Lock; RefillSound takes buffers from that count
 * and synthesises on the frame side. Changes to the signal set m_SignalChanged, which makes the
 * next buffer crossfade from the previous signal.
 */
#include <ozm_ai_all/SoundDevice.h>

#include "Oscilloscope.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/MaterialResource.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/VirtualPanning.h>

#include <orvo/Texture.h>

#include <ozm_base/Any.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ai {

namespace {

constexpr float kSilentVolume = -96.0f;
constexpr float kSampleStep = 1.0f / static_cast<float>(SoundDevice::kSampleRate);
constexpr float kFullScale = 16383.0f;

// Accepts a float or a double; a value of another type counts as 0.
float AnyFloat(const ozm_base::Any& value)
{
    if (const float* f = value.Get<float>())
        return *f;
    if (const double* d = value.Get<double>())
        return static_cast<float>(*d);
    return 0.0f;
}

// A count of milliseconds from a float, held to the 32-bit range (not a
// number gives 0).
uint32_t ToMilliseconds(double value)
{
    // The negated test also catches not a number, which a plain value <= 0.0 would let through to
    // the cast.
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

// A divisor of the init file that must be positive: anything else keeps the
// default, which a warning names.
void KeepPositive(float& value, float fallback, const char* key)
{
    // Infinity is refused as well as zero, negative values and not a number, since dividing by it
    // would flatten the result to 0.
    if (value > 0.0f && std::isfinite(value))
        return;
    AI_WARNING("SoundDevice: %s must be positive, %g is replaced by %g", key, static_cast<double>(value),
               static_cast<double>(fallback));
    value = fallback;
}

// A sample from a value: clamped to the 16-bit range before it is truncated,
// not a number giving silence.
int16_t ToSample(float value)
{
    // Clamping would pass not a number on unchanged, and converting that to an integer is
    // undefined.
    if (!(value == value))
        return 0;
    return static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
}

void ReadColor(InitStruct& init, const char* key, SignalColor& color)
{
    InitScope scope(init, key);
    init.ReadMember("m_red", color.red, 1.0f);
    init.ReadMember("m_green", color.green, 1.0f);
    init.ReadMember("m_blue", color.blue, 1.0f);
}

} // namespace

// The phase counts whole turns, not radians, and delays the wave. At 10 Hz with a phase of 0.25, t
// = 0.05 gives 0.5 - 0.25 = 0.25 of a turn, which is the positive peak.
float SignalComponent::ValueAt(float t) const { return amplitude * std::sin(oxa::MATH_TWO_PI * (frequency * t - phase)); }

// Only prepares the format, callback and parameter blocks; the voice itself is created in
// OnActivate, which passes their addresses.
SoundDevice::SoundDevice()
{
    m_Format.ulType = 1;
    m_Format.ulBitsPerSample = 16;
    m_Format.ulNbChannels = 1;
    m_Format.ulSamplesPerSecond = kSampleRate;
    m_Callback.eType = 2;
    m_Callback.pfnPlayed = &SoundDevice::OnBufferPlayed;
    m_Parameters.fFactor = 1.0f;
    m_Parameters.fVolume = m_BaseVolume;
    m_Parameters.ucPan = 64;
}

SoundDevice::~SoundDevice()
{
    // The engine may still play the buffers: the voice goes before them.
    DestroyVoice();
}

void SoundDevice::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_removePowerVariable", m_removePowerVariable, ResPtr());
    init.ReadMember("m_removePowerTransitionDuration", m_removePowerTransitionDuration, 1000u);
    init.ReadMember("m_forceFlatLinesVariable", m_forceFlatLinesVariable, ResPtr());
    init.ReadMember("m_forceFlatLinesTransitionDuration", m_forceFlatLinesTransitionDuration, 1000u);
    init.ReadMember("m_signalDisplayTimeSlice", m_signalDisplayTimeSlice, 0.1f);
    init.ReadMember("m_signalDisplayAmplitude", m_signalDisplayAmplitude, 50.0f);
    // DrawDisplays uses colours 0 and 1 for the two components on the front display, 2 for their
    // sum on the back display and 3 for the target's sum.
    for (std::size_t i = 0; i < 4; ++i)
        ReadColor(init, detail::IndexedKey("m_signalDisplayColor", i).c_str(), m_signalDisplayColor[i]);
    init.ReadMember("m_effectsPeriodVariation", m_effectsPeriodVariation, 0.1f);
    init.ReadMember("m_scrollingPeriod", m_scrollingPeriod, 120000u);
    init.ReadMember("m_scrollingRange", m_scrollingRange, 2.0f);
    InitReadArray(init, "m_shakingRange", m_shakingRange, 0.1f);
    InitReadArray(init, "m_shakingPeriod", m_shakingPeriod, 10000u);
    InitReadArray(init, "m_shakingDuration", m_shakingDuration, 1000u);
    InitReadArray(init, "m_shakingNbCycle", m_shakingNbCycle, 4.0f);
    init.ReadMember("m_fadingMinValue", m_fadingMinValue, 0.1f);
    init.ReadMember("m_fadingPeriod", m_fadingPeriod, 10000u);
    init.ReadMember("m_fadingDuration", m_fadingDuration, 1000u);
    init.ReadMember("m_fadingNbCycle", m_fadingNbCycle, 4.0f);
    InitReadArray(init, "m_movingDotSpeed", m_movingDotSpeed, 1000.0f);
    InitReadArray(init, "m_movingDotRadius", m_movingDotRadius, 0.1f);
    InitReadArray(init, "m_movingDotPeriod", m_movingDotPeriod, 10000.0f);
    init.ReadMember("m_movingDotColorReduction", m_movingDotColorReduction, 0.25f);
    init.ReadMember("m_clientBufferVolumeMultiplier", m_clientBufferVolumeMultiplier, 1.0f);
    init.ReadMember("m_clientBufferSignalResetTime", m_clientBufferSignalResetTime, 30.0f);

    // These divide: a zero would give infinite gains and positions that are
    // not numbers.
    KeepPositive(m_signalDisplayTimeSlice, 0.1f, "m_signalDisplayTimeSlice");
    KeepPositive(m_signalDisplayAmplitude, 50.0f, "m_signalDisplayAmplitude");
    KeepPositive(m_movingDotSpeed[0], 1000.0f, "m_movingDotSpeed[0]");
    KeepPositive(m_movingDotSpeed[1], 1000.0f, "m_movingDotSpeed[1]");
}

void SoundDevice::OnActivate()
{
    ReadStates();
    Connect(EngineGetSignalDoFrame(), this, &SoundDevice::OnFrame, 5);
    Connect(EngineGetSignalDoFrame(), this, &SoundDevice::OnFirstFrame, 5);
    Connect(ContextGetSignalActivate(), this, &SoundDevice::OnContextActivated, 1);
    // The seeding comes before the JitteredPeriod calls below, which draw from this generator.
    m_Random.Randomize(EngineGetCurrentFrameNumber());

    // The range is given in time slices and kept in seconds: 2.0 slices of 0.1 s allow an offset
    // of 0.2 s for an interpolator value of 1.
    m_ScrollRange = m_scrollingRange * m_signalDisplayTimeSlice;
    Connect(m_ScrollInterpolator.InterpolatorValueSignal, this, &SoundDevice::OnScroll, 0);
    m_ScrollInterpolator.Loop(true);
    m_ScrollInterpolator.Amplitude(1.0f);
    m_ScrollInterpolator.Frequency(1.0f);
    m_ScrollInterpolator.Duration(static_cast<float>(m_scrollingPeriod));
    m_ScrollInterpolator.Play();

    for (uint32_t i = 0; i < 2; ++i) {
        m_ShakeFactor[i] = 1.0f;
        // The index travels as user data, so one handler serves both axes: 0 zooms time, 1 zooms
        // the value.
        ConnectWithUserData(m_ShakeTimer[i], this, &SoundDevice::OnShakeTimer, i);
        m_ShakeTimer[i].SetTick(JitteredPeriod(m_shakingPeriod[i]));
        m_ShakeTimer[i].Start();
        ConnectWithUserData(m_ShakeInterpolator[i].InterpolatorValueSignal, this, &SoundDevice::OnShake, i);
        // Unlike the scrolling, a shake does not loop and is not played here. OnShakeTimer starts
        // each burst and replaces the frequency set below by a random cycle count.
        m_ShakeInterpolator[i].Loop(false);
        m_ShakeInterpolator[i].Amplitude(2.0f);
        m_ShakeInterpolator[i].Frequency(m_shakingNbCycle[i]);
        m_ShakeInterpolator[i].Duration(static_cast<float>(m_shakingDuration[i]));
    }

    Connect(m_FadeTimer, this, &SoundDevice::OnFadeTimer);
    m_FadeTimer.SetTick(JitteredPeriod(m_fadingPeriod));
    m_FadeTimer.Start();
    Connect(m_FadeInterpolator.InterpolatorValueSignal, this, &SoundDevice::OnFade, 0);
    m_FadeInterpolator.Loop(false);
    m_FadeInterpolator.Amplitude(2.0f);
    m_FadeInterpolator.Frequency(m_fadingNbCycle);
    m_FadeInterpolator.Duration(static_cast<float>(m_fadingDuration));

    for (uint32_t i = 0; i < 2; ++i) {
        m_DotPosition[i] = 0.0f;
        // The setting is a crossing time, so a larger value makes a slower dot: with a slice of
        // 0.1 and a setting of 1000 the dot gains 0.0001 per unit of the frame's time step and
        // crosses in 1000 units.
        m_DotSpeed[i] = m_signalDisplayTimeSlice / m_movingDotSpeed[i];
        // The radius is a fraction of the slice: 0.1 of a 0.1 s slice is 0.01 s.
        m_DotRadius[i] = m_movingDotRadius[i] * m_signalDisplayTimeSlice;
        ConnectWithUserData(m_DotTimer[i], this, &SoundDevice::OnDotTimer, i);
        m_DotTimer[i].SetTick(ToMilliseconds(m_movingDotPeriod[i]));
        m_DotTimer[i].Start();
    }

    m_Parameters.fFactor = 1.0f;
    m_Parameters.fVolume = m_BaseVolume;
    m_Parameters.ucPan = 64;
    m_BufferingSize = 0;
    m_Voice = snd::Manager::SIBBE_fn_lCreateClientBuffer(&m_Format, &m_Callback, &m_Parameters, &m_BufferingSize);
    m_VoiceCreated = true;
    // The voice stays paused until RefillSound has queued the first buffers below.
    snd::Manager::SIBBE_fn_vPauseClientBuffer(m_Voice);

    // A failed creation reports 0 bytes: two buffers, which the engine then
    // never reports played.
    const uint32_t count = m_BufferingSize / kBytesPerBuffer + 2;
    m_Buffers.clear();
    m_Buffers.resize(count);
    for (Buffer& buffer : m_Buffers) {
        buffer.size = kBytesPerBuffer;
        buffer.samples = std::make_unique<int16_t[]>(kSamplesPerBuffer);
    }
    m_NextBuffer = 0;
    {
        // From here on the engine's callback may change the count too. Starting with every buffer
        // waiting makes the RefillSound call below fill and queue the whole ring.
        oxa::ScopedLock lock(m_Lock);
        m_Waiting = count;
    }
    RefillSound();
    snd::Manager::SIBBE_fn_vResumeClientBuffer(m_Voice);
}

void SoundDevice::OnDesactivate()
{
    WriteStates();
    DestroyVoice();
}

void SoundDevice::ResPause()
{
    // The states are written to their variables before the save point is updated, so that it can
    // take the current values. The voice is only paused here and keeps its buffers.
    Ai::ResPause();
    WriteStates();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
    if (m_VoiceCreated)
        snd::Manager::SIBBE_fn_vPauseClientBuffer(m_Voice);
}

void SoundDevice::ResResume()
{
    Ai::ResResume();
    // The sound options may have changed during the pause, so the volume is worked out again and
    // sent before the voice resumes.
    m_BaseVolume = OverallBaseVolume();
    m_Parameters.fVolume = m_BaseVolume;
    if (m_VoiceCreated) {
        SendParameters();
        snd::Manager::SIBBE_fn_vResumeClientBuffer(m_Voice);
    }
}

// The order matters: flush the queue, destroy the voice, and only then free the sample memory it
// was given. The flag lets this run again without touching a destroyed voice, as when the
// destructor follows OnDesactivate.
void SoundDevice::DestroyVoice()
{
    if (m_VoiceCreated) {
        snd::Manager::SIBBE_fn_lFlushQueueClientBuffer(m_Voice);
        snd::Manager::SIBBE_fn_vDestroyClientBuffer(m_Voice);
        m_VoiceCreated = false;
    }
    m_Buffers.clear();
}

// Takes effect at the next buffer filled, which blends from m_PreviousSignal to the new components
// so that the change does not click.
void SoundDevice::SetSignal(const SignalComponent& first, const SignalComponent& second)
{
    m_Signal[0] = first;
    m_Signal[1] = second;
    m_SignalChanged = true;
}

// The target is heard only while the selection is kSelectTarget, but the back display shows it
// under any selection.
void SoundDevice::SetTargetSignal(const SignalComponent& first, const SignalComponent& second)
{
    m_TargetSignal[0] = first;
    m_TargetSignal[1] = second;
    m_SignalChanged = true;
}

// kSelectTarget makes the target audible and highlights it on the back display. Other values play
// m_Signal, with 0 or 1 also highlighting that component on the front display.
void SoundDevice::SetSelection(uint32_t selection)
{
    m_Selection = selection;
    m_SignalChanged = true;
}

void SoundDevice::SetPowerRemoved(bool removed) { StartTransition(m_Power, removed, m_removePowerVariable); }

void SoundDevice::SetForceFlatLines(bool forced) { StartTransition(m_FlatLines, forced, m_forceFlatLinesVariable); }

// Starts a timed change towards value. The state keeps its old value until AdvanceTransition ends
// the change, whereas the variable receives the new value at once.
void SoundDevice::StartTransition(Transition& transition, bool value, ResPtr& variable)
{
    if (value == transition.state)
        return;
    transition.running = true;
    transition.start = EngineGetCurrentTimer();
    // The factor is a gain on the signal: leaving a removed or flat state it rises from 0,
    // entering one it falls from 1.
    transition.factor = transition.state ? 0.0f : 1.0f;
    m_SignalChanged = true;
    VariableSetValue(variable, value);
}

void SoundDevice::AdvanceTransition(Transition& transition, uint32_t duration)
{
    if (!transition.running)
        return;
    // The gain moves each frame, so the next buffer has to blend from the previous level instead
    // of jumping.
    m_SignalChanged = true;
    const uint32_t elapsed = EngineGetCurrentTimer() - transition.start;
    // With a duration of 1000, 250 elapsed gives a factor of 0.75 when entering the state and 0.25
    // when leaving it. A duration of 0 never gets here, so the division has no zero divisor.
    if (elapsed < duration) {
        const float part = static_cast<float>(elapsed) / static_cast<float>(duration);
        transition.factor = transition.state ? part : 1.0f - part;
        return;
    }
    const float target = transition.state ? 1.0f : 0.0f;
    if (std::fabs(transition.factor - target) > 0.0001f) {
        // The target shows for one frame before the state flips.
        transition.factor = target;
        return;
    }
    transition.state = !transition.state;
    // The factor is left at the gain of the settled state: 0 when it is now set, 1 when it is not.
    transition.factor = transition.state ? 0.0f : 1.0f;
    transition.start = 0;
    transition.running = false;
}

void SoundDevice::ReadStates()
{
    VariableGetValue(m_removePowerVariable, m_Power.state);
    VariableGetValue(m_forceFlatLinesVariable, m_FlatLines.state);
}

void SoundDevice::WriteStates()
{
    VariableSetValue(m_removePowerVariable, m_Power.state);
    VariableSetValue(m_forceFlatLinesVariable, m_FlatLines.state);
}

// Each display is resolved by itself; one that does not exist leaves its material and texture
// null, and DrawDisplays skips it.
void SoundDevice::SetDisplays(ResPtr& front, ResPtr& back)
{
    m_FrontMaterial = !front.Exist() ? nullptr : front.Cast<tavik::MaterialResource>();
    m_BackMaterial = !back.Exist() ? nullptr : back.Cast<tavik::MaterialResource>();
    m_FrontTexture = m_FrontMaterial ? m_FrontMaterial->GetTexture() : nullptr;
    m_BackTexture = m_BackMaterial ? m_BackMaterial->GetTexture() : nullptr;
}

void SoundDevice::ClearDisplays()
{
    m_FrontMaterial = m_BackMaterial = nullptr;
    m_FrontTexture = m_BackTexture = nullptr;
}

// A null panning returns RefillSound to the base volume and the fixed pan of 64. The overall
// volume is a level from -96 upwards turned into a proportion: -48 halves the multiplier. The
// options are read during this call, not at each refill.
void SoundDevice::SetPanning(snd::VirtualPanning* panning, float volumeMultiplier)
{
    m_Panning = panning;
    if (!AiOptionsManager::HasInstance())
        m_PanningMultiplier = volumeMultiplier;
    else if (AiOptionsManager::GetInstance().GetOverallSoundEnable())
        m_PanningMultiplier = volumeMultiplier * (1.0f + AiOptionsManager::GetInstance().GetOverallVolume() / 96.0f);
    else
        m_PanningMultiplier = 0.0f;
}

uint32_t SoundDevice::GetWaitingCount()
{
    oxa::ScopedLock lock(m_Lock);
    return m_Waiting;
}

// Receives the device as the user data FillBuffer passed with the buffer. It only counts, leaving
// the synthesis to RefillSound, so the engine's thread is held up no longer than the lock.
void SoundDevice::OnBufferPlayed(int32_t, _SND_tdstClientBufferQueueBuffer*, uintptr_t userData)
{
    auto* const device = reinterpret_cast<SoundDevice*>(userData);
    oxa::ScopedLock lock(device->m_Lock);
    ++device->m_Waiting;
}

// Maps random from 0 to 1 onto 1 to most and rounds to a whole number, halves upwards. With most =
// 4, 0.5 gives 2.5 and so 3, while 0.4 gives 2.2 and so 2. Not a number and negative results give
// 0.
float SoundDevice::RandomCycleCount(float most, float random)
{
    const float x = random * (most - 1.0f) + 1.0f;
    if (!(x == x))
        return 0.0f;
    const float whole = std::floor(x);
    const float count = x - 0.5f >= whole ? whole + 1.0f : whole;
    return std::max(count, 0.0f);
}

// Spreads the period by half the variation to either side: for 10000 and a variation of 0.1, a
// random number of 0 gives 9500 and 1 gives 10500. A variation large enough to make the sum
// negative ends at 0.
uint32_t SoundDevice::JitteredPeriod(uint32_t period)
{
    const double spread =
        (static_cast<double>(m_Random.Random()) - 0.5) * period * static_cast<double>(m_effectsPeriodVariation);
    // Truncated towards zero, held to the 32-bit range.
    const double jitter = std::trunc(spread == spread ? std::clamp(spread, -4294967295.0, 4294967295.0) : 0.0);
    return ToMilliseconds(static_cast<double>(period) + jitter);
}

// Sits 10 below the overall volume and no lower than silence: 0 gives -10, and -90 gives -96
// instead of -100. Without an options manager the result equals that for volume 0.
float SoundDevice::OverallBaseVolume() const
{
    if (!AiOptionsManager::HasInstance())
        return -10.0f;
    const AiOptionsManager& options = AiOptionsManager::GetInstance();
    if (!options.GetOverallSoundEnable())
        return kSilentVolume;
    return std::max(options.GetOverallVolume() - 10.0f, kSilentVolume);
}

void SoundDevice::SendParameters()
{
    snd::Manager::SIBBE_fn_vSetParamClientBuffer(m_Voice, &m_Parameters);
}

void SoundDevice::OnFrame(uint32_t timeStep, uint32_t)
{
    for (uint32_t i = 0; i < 2; ++i)
        m_DotPosition[i] += static_cast<float>(timeStep) * m_DotSpeed[i];
    // The transitions advance before drawing and synthesis, so picture and sound use the same
    // factors in a frame.
    AdvanceTransition(m_Power, m_removePowerTransitionDuration);
    AdvanceTransition(m_FlatLines, m_forceFlatLinesTransitionDuration);
    DrawDisplays();
    RefillSound();
}

void SoundDevice::OnFirstFrame(uint32_t, uint32_t)
{
    // Disconnecting itself makes this run once per activation; OnActivate connects it again.
    DisableConnection(EngineGetSignalDoFrame(), this, &SoundDevice::OnFirstFrame);
    m_BaseVolume = OverallBaseVolume();
    m_Parameters.fVolume = m_BaseVolume;
    SendParameters();
}

void SoundDevice::OnContextActivated(uint32_t, uint32_t, uint32_t) { ReadStates(); }

void SoundDevice::OnScroll(tavik::Resource*, ozm_base::Any& value) { m_ScrollOffset = m_ScrollRange * AnyFloat(value); }

void SoundDevice::OnShake(tavik::Resource*, ozm_base::Any& value, uint32_t axis)
{
    // The value swings around 1, as the interpolator's amplitude is 2: with a range of 0.1, a
    // value of 2 gives a zoom of 1.1 and 0 gives 0.9. The mask keeps the index inside the
    // two-element arrays.
    m_ShakeFactor[axis & 1u] = 1.0f + (AnyFloat(value) - 1.0f) * m_shakingRange[axis & 1u];
}

void SoundDevice::OnShakeTimer(Timer& timer, uint32_t axis)
{
    axis &= 1u;
    timer.Stop();
    // A new jitter is drawn at each expiry, so the pauses between bursts differ, and each burst
    // gets its own random number of cycles.
    timer.SetTick(JitteredPeriod(m_shakingPeriod[axis]));
    timer.Start();
    m_ShakeInterpolator[axis].Frequency(RandomCycleCount(m_shakingNbCycle[axis], m_Random.Random()));
    m_ShakeInterpolator[axis].Reset();
    m_ShakeInterpolator[axis].Play();
}

void SoundDevice::OnFade(tavik::Resource*, ozm_base::Any& value)
{
    // Maps 0 to the minimum and 1 to full brightness: with a minimum of 0.1, 0.5 gives 0.55.
    // Values above 1, which an amplitude of 2 allows, are clamped to full brightness.
    const float fade = (1.0f - m_fadingMinValue) * AnyFloat(value) + m_fadingMinValue;
    m_FadeFactor = fade == fade ? std::clamp(fade, 0.0f, 1.0f) : 1.0f;
}

void SoundDevice::OnFadeTimer(Timer& timer)
{
    timer.Stop();
    timer.SetTick(JitteredPeriod(m_fadingPeriod));
    timer.Start();
    m_FadeInterpolator.Frequency(RandomCycleCount(m_fadingNbCycle, m_Random.Random()));
    m_FadeInterpolator.Reset();
    m_FadeInterpolator.Play();
}

// Puts the dot one radius before time 0, so that it glides in from the edge instead of appearing
// inside the display.
void SoundDevice::OnDotTimer(Timer&, uint32_t dot) { m_DotPosition[dot & 1u] = -m_DotRadius[dot & 1u]; }

// The power gain goes into the amplitudes, so the copy kept in m_PreviousSignal includes it and
// the crossfade covers power changes. The flat-line gain is left to SampleValue, which applies it
// to the old and the new signal alike.
void SoundDevice::SoundSource(SignalComponent (&out)[2]) const
{
    const SignalComponent* const source = m_Selection == kSelectTarget ? m_TargetSignal : m_Signal;
    for (int i = 0; i < 2; ++i) {
        out[i] = source[i];
        if (m_Power.running)
            out[i].amplitude *= m_Power.factor;
        else if (m_Power.state)
            out[i].amplitude = 0.0f;
    }
}

float SoundDevice::SampleValue(const SignalComponent (&source)[2], float t) const
{
    if (m_FlatLines.state && !m_FlatLines.running)
        return 0.0f;
    const float value = source[0].ValueAt(t) + source[1].ValueAt(t);
    return m_FlatLines.running ? value * m_FlatLines.factor : value;
}

void SoundDevice::FillBuffer(Buffer& buffer)
{
    SignalComponent source[2];
    SoundSource(source);
    // A value equal to the display amplitude reaches 16383, half the 16-bit range. Two components
    // of that amplitude can therefore peak together at 32766 without clipping, at a multiplier of
    // 1.
    const float gain = m_clientBufferVolumeMultiplier / m_signalDisplayAmplitude * kFullScale;
    int16_t* const samples = buffer.samples.get();
    for (uint32_t n = 0; n < kSamplesPerBuffer; ++n) {
        float value = SampleValue(source, m_SoundTime);
        if (m_SignalChanged) {
            // The old signal goes on along its own time base, from where the last buffer ended.
            // The blend starts at 0, so the first sample continues the old wave exactly.
            const float previous = SampleValue(m_PreviousSignal, m_PreviousTime);
            const float blend = static_cast<float>(n) / static_cast<float>(kSamplesPerBuffer);
            value = (1.0f - blend) * previous + blend * value;
            m_PreviousTime += kSampleStep;
        }
        samples[n] = ToSample(value * gain);
        m_SoundTime += kSampleStep;
    }
    _SND_tdstClientBufferQueueBuffer queued{buffer.size, samples};
    snd::Manager::SIBBE_fn_lQueueDataClientBuffer(m_Voice, &queued, reinterpret_cast<uintptr_t>(this), 0);
    // Buffers are filled in ring order, the order in which they are queued, so the next one is the
    // one that was queued longest ago.
    m_NextBuffer = (m_NextBuffer + 1) % static_cast<uint32_t>(m_Buffers.size());

    // The end time must be stored before the reset below, so that the next crossfade continues the
    // old wave on the old time base. Likewise m_SignalChanged is cleared first, since the reset
    // sets it again.
    m_PreviousTime = m_SoundTime;
    m_SignalChanged = false;
    m_PreviousSignal[0] = source[0];
    m_PreviousSignal[1] = source[1];
    if (m_SoundTime >= m_clientBufferSignalResetTime) {
        // A fresh time base keeps single-precision phases accurate; the next
        // buffer crossfades from the old one.
        m_SoundTime = 0.0f;
        m_SignalChanged = true;
    }
}

void SoundDevice::RefillSound()
{
    // FillBuffer needs a live voice and a non-empty ring, whose size it divides by.
    if (!m_VoiceCreated || m_Buffers.empty())
        return;
    if (m_Panning) {
        m_Panning->Update(CameraGetYaw());
        // Scales the distance above silence, not the level itself: a volume of -36 with a
        // multiplier of 0.5 gives 60 × 0.5 - 96 = -66, and a multiplier of 0 gives -96.
        m_Parameters.fVolume = (m_Panning->GetVolume() + 96.0f) * m_PanningMultiplier - 96.0f;
        const float pan = m_Panning->GetPanning();
        m_Parameters.ucPan = pan == pan ? static_cast<uint8_t>(std::clamp(pan, 0.0f, 127.0f)) : 64;
    } else {
        m_Parameters.fVolume = m_BaseVolume;
        m_Parameters.ucPan = 64;
    }
    SendParameters();
    for (;;) {
        {
            // The test and the decrement share one lock, so a callback in between cannot be lost.
            // Buffers played while the loop runs are refilled in the same call.
            oxa::ScopedLock lock(m_Lock);
            if (m_Waiting == 0)
                return;
            --m_Waiting;
        }
        // Synthesis runs without the lock, so the mixing thread never waits
        // for it.
        FillBuffer(m_Buffers[m_NextBuffer]);
    }
}

void SoundDevice::DrawDisplays()
{
    // With the power settled off the textures stay untouched. After a removal they are already
    // dark, as the transition's last frame was cleared and drawn with a factor of 0.
    if (m_Power.state && !m_Power.running)
        return;
    detail::TraceSettings settings;
    settings.timeSlice = m_signalDisplayTimeSlice;
    settings.amplitude = m_signalDisplayAmplitude;
    settings.shake[0] = m_ShakeFactor[0];
    settings.shake[1] = m_ShakeFactor[1];
    settings.scrollOffset = m_ScrollOffset;
    settings.flatSettled = m_FlatLines.state && !m_FlatLines.running;
    settings.flatFading = m_FlatLines.running;
    settings.flatFactor = m_FlatLines.factor;
    settings.powerFading = m_Power.running;
    settings.powerFactor = m_Power.factor;
    settings.colorReduction = m_movingDotColorReduction;
    settings.fade = m_FadeFactor;

    const auto draw = [&](orvo::Texture* texture, auto&& traces) {
        if (!texture)
            return;
        uint16_t width = 0, height = 0, depth = 0;
        texture->GetTextureDimensions(width, height, depth, 0);
        // ModifyEnd below is reached even if nothing is drawn, so each begin has its end.
        texture->ModifyBegin(false);
        detail::TraceImage image;
        uint32_t slicePitch = 0;
        image.width = width;
        image.height = height;
        texture->GetImageLODAddress(0, image.texels, image.pitch, slicePitch);
        // A back end that gives no memory, or rows shorter than the width,
        // is left alone.
        if (image.texels && image.pitch >= image.width * 4u) {
            detail::ClearTrace(image);
            traces(image);
        }
        texture->ModifyEnd();
    };
    const auto trace = [&](const detail::TraceImage& image, std::span<const SignalComponent> components,
                           uint32_t color, bool selected) {
        // Dot 1 belongs to selected traces and dot 0 to the others. The shared settings are
        // rewritten before each trace, so the order of the traces does not matter to them.
        const uint32_t dot = selected ? 1 : 0;
        settings.dotPosition = m_DotPosition[dot];
        settings.dotRadius = m_DotRadius[dot];
        detail::DrawTrace(image, settings, components, m_signalDisplayColor[color], selected);
    };

    // The front display shows the two components apart, the back display their sums.
    draw(m_FrontTexture, [&](const detail::TraceImage& image) {
        trace(image, std::span(m_Signal, 1), 0, m_Selection == 0);
        trace(image, std::span(m_Signal + 1, 1), 1, m_Selection == 1);
    });
    // A dot crosses the back display one time slice after the front one.
    for (float& position : m_DotPosition)
        position -= m_signalDisplayTimeSlice;
    draw(m_BackTexture, [&](const detail::TraceImage& image) {
        trace(image, std::span(m_Signal, 2), 2, m_Selection != kSelectTarget);
        trace(image, std::span(m_TargetSignal, 2), 3, m_Selection == kSelectTarget);
    });
    // The shift must be undone, because OnFrame keeps adding to these positions; otherwise the
    // dots would fall back one slice per frame.
    for (float& position : m_DotPosition)
        position += m_signalDisplayTimeSlice;
}

} // namespace ai
