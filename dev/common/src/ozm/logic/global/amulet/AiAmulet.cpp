/*
 * Runs a screen effect whose fade, saturation, blur and vertex colours come from four
 * interpolators, with sound and music faded down meanwhile. The interpolators' value signals carry
 * the numbers to the screen setters. A one-shot effect lets the interpolators play on their own
 * clock. A looping one is timed by the frame handler through intro, blend in, loop and blend out,
 * then hands the interpolators back to their own clock for the outro. The effect state decides
 * what a timer tick, a key press or the end of a blend does.
 */
#include <ozm_ai_global/AiAmulet.h>

#include "AmuletInterpolators.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <base/ColorPacked.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace ai {

namespace {

using amulet::IsInterpolator;

// Grey level 63 on red, green and blue, opaque.
constexpr uint32_t kStartVertexColor = 0x3F3F3FFFu;
constexpr uint32_t kVertexColorCount = 4;
constexpr uint32_t kBlurPasses = 10;
// Sound and the music sequence fade out over the first time when the effect starts, and return
// over the second once the blend out of the loop begins, before the outro.
constexpr uint32_t kFadeOutMs = 1000;
constexpr uint32_t kFadeInMs = 4000;

// The float an interpolator delivered; other kinds of value are not the
// effect's and are ignored.
bool FloatOf(const ozm_base::Any& value, float& out)
{
    if (const float* real = value.Get<float>()) {
        out = *real;
        return true;
    }
    if (const double* real = value.Get<double>()) {
        out = static_cast<float>(*real);
        return true;
    }
    // The output is left untouched here, so callers must test the result before using it.
    return false;
}

void SetAllVertexColors(uint32_t packed)
{
    const oxa::ColorPacked color(packed);
    for (uint32_t index = 0; index < kVertexColorCount; ++index)
        AfxAmuletSetVertexColor(index, color);
}

// The low byte of v x 255 truncated; values no integer holds give 0.
uint32_t IntensityByte(float v)
{
    const double scaled = static_cast<double>(v) * 255.0;
    // Written as a negated less-than so that NaN is caught too; casting NaN or an out-of-range
    // double to an integer is undefined. Values outside 0 to 1 wrap instead of clamping: 1.5 gives
    // 382, whose low byte is 126.
    if (!(std::fabs(scaled) < 9.0e18))
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(scaled)) & 0xFFu);
}

// 0 for a handle that names no interpolator: the effect then has no time
// to run through.
uint32_t DurationOf(ResPtr& handle) { return IsInterpolator(handle) ? InterpolatorGetDuration(handle) : 0; }

void SetAnimation(ResPtr& handle, uint32_t animation)
{
    // Only this class of interpolator switches animation. For the others a blend mixes the same
    // curve read at two different times.
    if (handle.IsInstanceOf(InterpolatorVolmClass()))
        InterpolatorVolmCurrentAnim(handle, animation);
}

// Fade, saturation, blur and vertex-colour intensity, in that order.
std::array<ResPtr*, 4> Interpolators(AiAmulet& amulet)
{
    return {&amulet.GetFadeInterpolator(), &amulet.GetSaturationInterpolator(), &amulet.GetBlurInterpolator(),
            &amulet.GetVertexColorIntensityInterpolator()};
}

// The action on each of the four that names an interpolator: a missing one
// leaves its part of the effect alone.
template <class Action>
void ForEachInterpolator(AiAmulet& amulet, Action&& action)
{
    for (ResPtr* interpolator : Interpolators(amulet))
        if (IsInterpolator(*interpolator))
            action(*interpolator);
}

// Compares before adding, because the subtraction cannot wrap while the sum could.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return b > UINT32_MAX - a ? UINT32_MAX : a + b; }

} // namespace

AiAmulet::AiAmulet()
{
    // Both connections are made once and left disabled; StartEffect enables them for a looping
    // effect only.
    Connect(m_loopTimer, this, &AiAmulet::OnLoopingTimer);
    DisableConnection(m_loopTimer, this, &AiAmulet::OnLoopingTimer);
    Connect(EngineGetSignalDoFrame(), this, &AiAmulet::OnDoFrame, kFrameLevel);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiAmulet::OnDoFrame);
}

AiAmulet::~AiAmulet() = default;

void AiAmulet::OnActivate()
{
    Connect(GetAmuletManager().m_signalFound, this, &AiAmulet::OnAmuletHasBeenFound);
    Connect(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &AiAmulet::OnKeyPress);
    // Keys are ignored until StartEffect enables this connection.
    DisableConnection(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &AiAmulet::OnKeyPress);
    if (m_visitOnActivate)
        UpdateAmulet();
    // The count lives in a variable between activations: it is read here, raised by each
    // StartEffect and written back in OnDesactivate.
    const ResPtr useCount(kUseCountVariable);
    VariableGetValue(useCount, m_useCount);
}

void AiAmulet::OnDesactivate()
{
    GetAmuletManager().ExitNode();
    const ResPtr useCount(kUseCountVariable);
    VariableSetValue(useCount, m_useCount);
}

void AiAmulet::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fadeInterpolator", m_fadeInterpolator, ResPtr("---"));
    init.ReadMember("m_saturationInterpolator", m_saturationInterpolator, ResPtr("---"));
    init.ReadMember("m_blurInterpolator", m_blurInterpolator, ResPtr("---"));
    init.ReadMember("m_vertexColorIntensityInterpolator", m_vertexColorIntensityInterpolator, ResPtr("---"));
    init.ReadMember("m_isLooping", m_isLooping, false);
    // Both times are in milliseconds: how long the intro runs before the blend into the loop, and
    // how long each blend lasts.
    init.ReadMember("m_timeBeforeLoop", m_timeBeforeLoop, 1000u);
    init.ReadMember("m_totalBlendTime", m_totalBlendTime, 1000u);
}

AiAmuletManager& AiAmulet::GetAmuletManager() { return GetLogicObject<AiAmuletManager>(m_amuletManager); }

// --- The effect -------------------------------------------------------------

void AiAmulet::StartEffect()
{
    SoundPauseAllButOneTypeWithFade(kKeptSoundType, kFadeOutMs);
    if (AiMusicFrequency::HasInstance())
        AiMusicFrequency::GetInstance().PauseSequence(kFadeOutMs);

    EnableConnection(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &AiAmulet::OnKeyPress);

    // The setting must be read before it is switched off, since RestoreDepthOfField relies on this
    // flag to know whether to turn it on again.
    m_depthOfFieldWasOn = AfxDepthOfFieldIsEnabled();
    if (m_depthOfFieldWasOn && AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(false);

    AfxAmuletEnable();
    SetAllVertexColors(kStartVertexColor);
    AfxAmuletSetSaturation(1.0f);
    AfxAmuletSetNumberOfBlurPasses(kBlurPasses);

    // Connected before anything is evaluated or played, so that the first values already reach the
    // screen setters.
    ConnectInterpolators();

    // The looping effect does not play its interpolators here; OnDoFrame evaluates them at a time
    // it keeps itself, which lets two animations be mixed.
    if (m_isLooping) {
        m_loopTimer.Reset();
        m_loopTimer.SetTick(m_timeBeforeLoop);
        m_loopTimer.Start();
        EnableConnection(m_loopTimer, this, &AiAmulet::OnLoopingTimer);
        EnableConnection(EngineGetSignalDoFrame(), this, &AiAmulet::OnDoFrame);
        // A blend asked while no effect ran (a voice-over's sound stopping
        // on its own) must not carry over into this intro.
        m_blending = false;
        m_blendTime = 0;
        m_effectTime = 0;
        m_currentAnimation = 0;
        SetAllCurrentAnimIndex(0);
        m_effectState = STATE_INTRO;
    } else {
        ResetInterpolators();
        PlayInterpolators();
        m_effectState = STATE_ONE_SHOT;
    }
    ++m_useCount;
}

// Starts mixing towards the given animation. From the intro this leads into the loop, from the
// loop towards the outro, with the sound returning. In any other state only the blend fields
// change and the state stays.
void AiAmulet::StartBlend(uint32_t animation)
{
    m_targetAnimation = animation;
    m_blending = true;
    m_blendTime = 0;
    if (m_effectState == STATE_INTRO) {
        m_effectState = STATE_BLENDING_IN;
    } else if (m_effectState == STATE_LOOPING) {
        SoundResumeAllButOneTypeWithFade(kKeptSoundType, kFadeInMs);
        if (AiMusicFrequency::HasInstance())
            AiMusicFrequency::GetInstance().ResumeSequence(kFadeInMs);
        m_effectState = STATE_BLENDING_OUT;
    }
}

void AiAmulet::OnLoopingTimer(Timer&)
{
    // Disabled first so that the timer starts one blend per effect. The intro runs animation 0, so
    // the target is animation 1.
    DisableConnection(m_loopTimer, this, &AiAmulet::OnLoopingTimer);
    StartBlend(m_currentAnimation + 1);
}

void AiAmulet::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    // The fade interpolator's duration sets the length of the shared clock. With 3000 ms, a time
    // of 2990 and a frame of 33 wraps to 23. The sum is taken in 64 bits so it cannot overflow
    // before the modulo.
    const uint32_t duration = DurationOf(m_fadeInterpolator);
    m_effectTime = duration == 0 ? 0
                                 : static_cast<uint32_t>((static_cast<uint64_t>(m_effectTime) + elapsedMs) % duration);
    if (!m_blending) {
        EvaluateAll();
        return;
    }
    // Saturates, since a wrapped blend time would start the blend over.
    m_blendTime = SaturatingAdd(m_blendTime, elapsedMs);
    // A blend of no length ends at once rather than dividing by it.
    if (m_blendTime > m_totalBlendTime || m_totalBlendTime == 0) {
        m_blending = false;
        m_currentAnimation = m_targetAnimation;
        SetAllCurrentAnimIndex(m_currentAnimation);
        // Blend sampled the target animation at the blend time, so the clock takes that value over
        // and the animation goes on without a jump. It must be set before EndOfBlend, which starts
        // the outro from it.
        m_effectTime = m_blendTime;
        EndOfBlend(m_currentAnimation);
    } else {
        BlendAll();
    }
}

// Samples one interpolator twice, on the current and on the target animation, and sends out the
// weighted mix. It expects the current animation to be selected on entry and selects it again
// before leaving.
void AiAmulet::Blend(ResPtr& interpolator)
{
    if (!IsInterpolator(interpolator))
        return;
    // A blend of no length is at its target already.
    const float w =
        m_totalBlendTime == 0 ? 0.0f : 1.0f - static_cast<float>(m_blendTime) / static_cast<float>(m_totalBlendTime);
    const uint32_t duration = InterpolatorGetDuration(interpolator);
    // The shared clock wraps at the fade's duration, so a shorter interpolator wraps again at its
    // own: at time 2300 one of 1000 ms is read at 300.
    const uint32_t t = duration == 0 ? 0 : m_effectTime % duration;

    ozm_base::Any running;
    InterpolatorReset(interpolator);
    InterpolatorEvaluateInstant(interpolator, t, running);
    SetAnimation(interpolator, m_targetAnimation);

    ozm_base::Any target;
    InterpolatorReset(interpolator);
    InterpolatorEvaluateInstant(interpolator, m_blendTime, target);
    // Restored ahead of the early return below, so that a value of another kind does not leave the
    // target animation selected.
    SetAnimation(interpolator, m_currentAnimation);

    float a = 0.0f;
    float b = 0.0f;
    if (!FloatOf(running, a) || !FloatOf(target, b))
        return;
    ozm_base::Any mix(b * (1.0f - w) + a * w);
    // Emitted by hand on the interpolator's own signal, so the mix reaches the same handlers as an
    // ordinary value.
    InterpolatorGetSignalValueChanged(interpolator).Emit(interpolator.GetPtr(), mix);
}

void AiAmulet::BlendAll()
{
    for (ResPtr* interpolator : Interpolators(*this))
        Blend(*interpolator);
}

void AiAmulet::EvaluateAll()
{
    const uint32_t time = m_effectTime;
    ForEachInterpolator(*this, [time](ResPtr& interpolator) { InterpolatorEvaluate(interpolator, time); });
}

void AiAmulet::SetAllCurrentAnimIndex(uint32_t animation)
{
    ForEachInterpolator(*this, [animation](ResPtr& interpolator) { SetAnimation(interpolator, animation); });
}

void AiAmulet::SetAllInterpolators(uint32_t time)
{
    ForEachInterpolator(*this, [time](ResPtr& interpolator) { InterpolatorSetTime(interpolator, time); });
}

void AiAmulet::PlayInterpolators() { ForEachInterpolator(*this, [](ResPtr& interpolator) { InterpolatorPlay(interpolator); }); }
void AiAmulet::ResetInterpolators()
{
    ForEachInterpolator(*this, [](ResPtr& interpolator) { InterpolatorReset(interpolator); });
}
void AiAmulet::StopInterpolators() { ForEachInterpolator(*this, [](ResPtr& interpolator) { InterpolatorStop(interpolator); }); }

void AiAmulet::ConnectInterpolators()
{
    if (IsInterpolator(m_fadeInterpolator))
        Connect(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &AiAmulet::OnFadeValueChanged);
    if (IsInterpolator(m_saturationInterpolator))
        Connect(InterpolatorGetSignalValueChanged(m_saturationInterpolator), this,
                &AiAmulet::OnSaturationValueChanged);
    if (IsInterpolator(m_blurInterpolator))
        Connect(InterpolatorGetSignalValueChanged(m_blurInterpolator), this, &AiAmulet::OnBlurValueChanged);
    if (IsInterpolator(m_vertexColorIntensityInterpolator))
        Connect(InterpolatorGetSignalValueChanged(m_vertexColorIntensityInterpolator), this,
                &AiAmulet::OnVertexColorIntensityChanged);
}

void AiAmulet::EndOfBlend(uint32_t)
{
    if (m_effectState == STATE_BLENDING_IN) {
        m_effectState = STATE_LOOPING;
        // A key pressed during the intro or the blend in was only noted; the loop is the first
        // state that can act on it.
        if (m_interruptPending)
            InterruptLoopingEffect();
    } else if (m_effectState == STATE_BLENDING_OUT) {
        m_effectState = STATE_OUTRO;
        // From here the interpolators play by themselves, so the frame handler must no longer
        // evaluate them. The reset comes before the time is set, so that the outro starts at the
        // time the blend reached.
        DisableConnection(EngineGetSignalDoFrame(), this, &AiAmulet::OnDoFrame);
        ResetInterpolators();
        SetAllInterpolators(m_effectTime);
        PlayInterpolators();
    }
}

void AiAmulet::OnInterpolatorFinished(tavik::Resource*) {}

// --- Interruption -----------------------------------------------------------

void AiAmulet::OnKeyPress(const tavik::KeyEvent& key)
{
    // One press of the key counts per effect, whatever the state; EndFlashback clears the flag for
    // the next one.
    if (key.m_Key != kInterruptKey || m_interrupted)
        return;
    InterruptEffect();
    m_interrupted = true;
    DisableConnection(InputGetSignalKey(INPUT_CATEGORY_GAME), this, &AiAmulet::OnKeyPress);
}

void AiAmulet::InterruptEffect()
{
    // The blend out can start only from the loop, so an earlier press waits for EndOfBlend. In the
    // one-shot and outro states a press changes nothing here.
    if (m_effectState == STATE_INTRO || m_effectState == STATE_BLENDING_IN)
        m_interruptPending = true;
    else if (m_effectState == STATE_LOOPING)
        InterruptLoopingEffect();
}

// --- The node and the manager -----------------------------------------------

void AiAmulet::UpdateAmulet()
{
    // Reached on activation and from the found signal. Until the amulet is found, the node is not
    // marked visited and flashbacks are not listened for.
    AiAmuletManager& manager = GetAmuletManager();
    if (!manager.HasBeenFound())
        return;
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetCurrent(world, zone, node);
    manager.VisitNode(world, zone, node);
    Connect(manager.m_signalFlashback, this, &AiAmulet::OnExecuteFlashback);
}

void AiAmulet::OnAmuletHasBeenFound() { UpdateAmulet(); }

void AiAmulet::EndFlashback()
{
    GetAmuletManager().EndFlashback();
    m_effectState = STATE_IDLE;
    m_interruptPending = false;
    m_interrupted = false;
}

void AiAmulet::RestoreDepthOfField()
{
    // Depth of field that was off before the effect stays off. Clearing the flag makes a second
    // call do nothing.
    if (!m_depthOfFieldWasOn)
        return;
    AfxDepthOfFieldEnable();
    m_depthOfFieldWasOn = false;
}

void AiAmulet::FinishEffect()
{
    AfxAmuletDisable();
    StopInterpolators();
    EndFlashback();
    RestoreDepthOfField();
}

// In these two states the interpolators run to their end on their own clock, with no blend left to
// come.
bool AiAmulet::IsEffectEnding() const { return m_effectState == STATE_OUTRO || m_effectState == STATE_ONE_SHOT; }

// --- Values -----------------------------------------------------------------

void AiAmulet::OnFadeValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float v = 0.0f;
    if (FloatOf(value, v))
        AfxAmuletSetFadeFactor(v);
}

void AiAmulet::OnSaturationValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float v = 0.0f;
    if (FloatOf(value, v))
        AfxAmuletSetSaturation(v);
}

void AiAmulet::OnBlurValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float v = 0.0f;
    if (FloatOf(value, v))
        AfxAmuletSetBlurAlpha(v);
}

void AiAmulet::OnVertexColorIntensityChanged(tavik::Resource*, ozm_base::Any& value)
{
    float v = 0.0f;
    // The byte is repeated in red, green and blue, with alpha full: 0.5 gives 127, hence
    // 0x7F7F7FFF. The multiplication cannot carry between channels because the intensity never
    // exceeds 255.
    if (FloatOf(value, v))
        SetAllVertexColors(IntensityByte(v) * 0x01010100u + 0xFFu);
}

} // namespace ai
