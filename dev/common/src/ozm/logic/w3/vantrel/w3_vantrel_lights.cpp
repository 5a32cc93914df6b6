// The vantrel puzzle room's light chain and glow groups.
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_vt_utils.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Util.h>

#include <algorithm>

namespace ai {

namespace {

// Where a light counts as on while it rises, as out while it falls, and as
// at the peak of a flash.
constexpr float kOnThreshold = 0.48f;
// The wide gap to kOnThreshold keeps a light from flickering between states: once it counts as on
// at above 0.48, it counts as out only below 0.02.
constexpr float kOffThreshold = 0.02f;
constexpr float kFlashPeak = 0.96f;

// The power above which each group glows; the last group needs the full 36.
constexpr uint8_t kGroupPower[w3_vantrel_lights::kGroups] = {0, 3, 10, 35};

} // namespace

Ai* w3_vantrel_lights::Create() { return CreateLogic<w3_vantrel_lights>(); }

// Covers an object destroyed while still active, since the clones are made and owned here.
w3_vantrel_lights::~w3_vantrel_lights() { DestroyClones(); }

void w3_vantrel_lights::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_lights", m_lights, "");
    InitReadArray(init, "m_side_glows", m_side_glows, "");
    init.ReadMember("m_tuning_glow", m_tuning_glow, ResPtr(""));
    init.ReadMember("m_reference_interpolator", m_reference_interpolator, ResPtr(""));
}

// The reset makes the animation run from its beginning; without it, a clone would carry on from
// its current time, which MakeClone chose at random. The steady states, rest and hold, are mostly
// set without it.
void w3_vantrel_lights::Restart(ResPtr& clone, Animation animation)
{
    InterpolatorReset(clone);
    InterpolatorVolmCurrentAnim(clone, animation);
}

// The small subtraction keeps the start below the range: for 1000 the draw ends at 999.999, which
// the cast cuts to 999.
ResPtr w3_vantrel_lights::MakeClone(uint32_t randomRange)
{
    ResPtr clone = InterpolatorClone(m_reference_interpolator);
    // Random start times keep the lights' idle animation out of step.
    const float start = DrawRange(Util::RandNum(), 0.0f, static_cast<float>(randomRange) - 0.001f);
    // With a range of 0 the upper bound is negative, and converting a negative float to an
    // unsigned number is undefined, so such a draw becomes 0.
    InterpolatorSetTime(clone, start > 0.0f ? static_cast<uint32_t>(start) : 0u);
    return clone;
}

void w3_vantrel_lights::OnActivate()
{
    // The class listens to its own signal, so the glow groups follow the chain as each light
    // switches.
    Connect(m_lightSwitchedSignal, this, &w3_vantrel_lights::OnLightSwitched);
    const uint32_t duration = InterpolatorGetDuration(m_reference_interpolator);
    m_mode = MODE_IDLE;
    // Clones of an earlier activation that was never ended go first.
    DestroyClones();
    // The index goes along as user data, so one handler serves all clones. Each clone is at rest
    // with its lit mark at 0, and the two must agree because the handlers act only on a change
    // between them.
    for (uint32_t i = 0; i < kLights; ++i) {
        m_lightClones[i] = MakeClone(duration);
        ConnectWithUserData(InterpolatorGetSignalValueChanged(m_lightClones[i]), this,
                            &w3_vantrel_lights::OnLightValueChanged, i);
        InterpolatorVolmCurrentAnim(m_lightClones[i], ANIM_REST);
        InterpolatorPlay(m_lightClones[i]);
        m_lightLit[i] = 0;
    }
    for (uint32_t g = 0; g < kGroups; ++g) {
        m_groupClones[g] = MakeClone(duration);
        ConnectWithUserData(InterpolatorGetSignalValueChanged(m_groupClones[g]), this,
                            &w3_vantrel_lights::OnGroupValueChanged, g);
        InterpolatorVolmCurrentAnim(m_groupClones[g], ANIM_REST);
        InterpolatorPlay(m_groupClones[g]);
        m_groupLit[g] = 0;
    }
    // Cleared nowhere else in this code, so the flash peak is reported at most once per
    // activation.
    m_flashReported = 0;
}

void w3_vantrel_lights::OnDesactivate() { DestroyClones(); }

void w3_vantrel_lights::DestroyClones()
{
    for (ResPtr& clone : m_lightClones)
        InterpolatorDestroyClone(clone);
    for (ResPtr& clone : m_groupClones)
        InterpolatorDestroyClone(clone);
}

// Starts one light only; OnLightValueChanged then starts the next each time one comes on.
// LightUp(2, 5) lights 2, 3, 4 and 5 in turn. The starting light must be marked as out, or its
// rise is not noticed and the chain does not move on. A target at or below the start lights just
// the start.
void w3_vantrel_lights::LightUp(uint8_t from, uint8_t to)
{
    // The start is held to the last light as the target is: a start past it
    // would name a clone the chain does not have.
    const uint8_t start = std::min(from, kLastLight);
    m_currentIndex = static_cast<int8_t>(start);
    m_targetIndex = static_cast<int8_t>(std::min(to, kLastLight));
    m_mode = MODE_LIGHTING;
    Restart(m_lightClones[start], ANIM_RISE);
}

// Runs the chain downwards with both ends included: LightDown(5, 2) puts out 5, 4, 3 and 2. The
// starting light must be marked as lit, since only a lit light is seen going out.
void w3_vantrel_lights::LightDown(uint8_t from, uint8_t to)
{
    const uint8_t start = std::min(from, kLastLight);
    m_currentIndex = static_cast<int8_t>(start);
    // A target past the table would never be reached; the chain ends at the
    // last light at worst, as a start past it does.
    m_targetIndex = static_cast<int8_t>(std::min(to, kLastLight));
    m_mode = MODE_EXTINGUISHING;
    Restart(m_lightClones[start], ANIM_FALL);
}

// Plays the flash on all clones, but only those marked as lit are sent to rest at their peak. The
// mode stays on flash until the next LightUp, LightDown or activation.
void w3_vantrel_lights::Flash()
{
    for (ResPtr& clone : m_lightClones)
        Restart(clone, ANIM_FLASH);
    for (ResPtr& clone : m_groupClones)
        Restart(clone, ANIM_FLASH);
    m_mode = MODE_FLASH;
    // The last group is marked as lit whatever the power, so that it too is sent to rest at its
    // peak.
    m_groupLit[kGroups - 1] = 1;
}

// Sets clones and marks together, without signals, and leaves the mode alone.
void w3_vantrel_lights::SwitchOffLights()
{
    for (uint32_t i = 0; i < kLights; ++i) {
        InterpolatorVolmCurrentAnim(m_lightClones[i], ANIM_REST);
        m_lightLit[i] = 0;
    }
}

void w3_vantrel_lights::SwitchOffGroups()
{
    for (uint32_t g = 0; g < kGroups; ++g) {
        InterpolatorVolmCurrentAnim(m_groupClones[g], ANIM_REST);
        m_groupLit[g] = 0;
    }
}

// Shows a state at once, without running the chain or sending its signals. A count of 3 with lit
// true holds lights 0, 1 and 2; with lit false all are at rest whatever the count. The groups go
// by the total power, not by the count.
void w3_vantrel_lights::ShowLights(uint8_t count, bool lit)
{
    for (uint32_t i = 0; i < kLights; ++i) {
        const uint8_t state = (i < count && lit) ? 1 : 0;
        InterpolatorVolmCurrentAnim(m_lightClones[i], state ? ANIM_HOLD : ANIM_REST);
        m_lightLit[i] = state;
    }
    ShowGroupsForPower();
}

void w3_vantrel_lights::ShowGroupsForPower()
{
    const uint8_t power = w3_vt_utils::GetTotalPower();
    SwitchOffGroups();
    for (uint32_t g = 0; g < kGroups; ++g) {
        // The comparison is strict: a power of 10 lights groups 0 and 1 but not group 2, and a
        // power of 0 lights none.
        if (power > kGroupPower[g]) {
            InterpolatorVolmCurrentAnim(m_groupClones[g], ANIM_HOLD);
            m_groupLit[g] = 1;
        }
    }
}

// Drives the chain from the animated values. After LightUp(0, 2), light 0 passing 0.48 is held and
// starts light 1, which in turn starts light 2; there the current index equals the target, so the
// mode becomes idle and the action signal goes out once.
void w3_vantrel_lights::OnLightValueChanged(tavik::Resource*, ozm_base::Any& any, uint32_t light)
{
    float value = 0.0f;
    if (light >= kLights || !InterpolatedFloat(any, value))
        return;
    GeometrySetBlendAlpha(m_lights[light], value);
    if (m_mode == MODE_FLASH) {
        // The lit mark is cleared at the peak, so each light is sent to rest once per flash
        // although many values above 0.96 may arrive.
        if (value > kFlashPeak && m_lightLit[light] == 1) {
            if (m_flashReported == 0) {
                m_flashReported = 1;
                m_flashPeakSignal.Emit();
            }
            Restart(m_lightClones[light], ANIM_REST);
            m_lightLit[light] = 0;
        }
        return;
    }
    if (value > kOnThreshold && m_lightLit[light] == 0) {
        // Sent before the mode can become idle: OnLightSwitched reads the mode to choose between
        // rise and fall, and the chain's last light would otherwise make its group fall.
        m_lightSwitchedSignal.Emit(static_cast<uint8_t>(light));
        m_lightLit[light] = 1;
        InterpolatorVolmCurrentAnim(m_lightClones[light], ANIM_HOLD);
        if (m_currentIndex < m_targetIndex) {
            ++m_currentIndex;
            if (light + 1 < kLights)
                Restart(m_lightClones[light + 1], ANIM_RISE);
        } else {
            m_mode = MODE_IDLE;
            m_lightActionSignal.Emit(LIGHT_ACTION_ON);
        }
    } else if (value < kOffThreshold && m_lightLit[light] == 1) {
        m_lightSwitchedSignal.Emit(static_cast<uint8_t>(light));
        m_lightLit[light] = 0;
        // While the chain runs, m_currentIndex is this very light until the decrement below, so
        // the order of the two matters.
        InterpolatorVolmCurrentAnim(m_lightClones[m_currentIndex], ANIM_REST);
        if (m_currentIndex > m_targetIndex) {
            --m_currentIndex;
            if (light > 0)
                Restart(m_lightClones[light - 1], ANIM_FALL);
        } else {
            m_mode = MODE_IDLE;
            m_lightActionSignal.Emit(LIGHT_ACTION_OFF);
        }
    }
}

void w3_vantrel_lights::OnGroupValueChanged(tavik::Resource*, ozm_base::Any& any, uint32_t group)
{
    float value = 0.0f;
    if (group >= kGroups || !InterpolatedFloat(any, value))
        return;
    // Each group owns two neighbouring side glows: group 0 has 0 and 1, group 3 has 6 and 7. The
    // last group drives the tuning glow as well.
    GeometrySetBlendAlpha(m_side_glows[2 * group], value);
    GeometrySetBlendAlpha(m_side_glows[2 * group + 1], value);
    if (group == kGroups - 1)
        GeometrySetBlendAlpha(m_tuning_glow, value);
    if (m_mode == MODE_FLASH) {
        if (value > kFlashPeak && m_groupLit[group] == 1) {
            Restart(m_groupClones[group], ANIM_REST);
            m_groupLit[group] = 0;
        }
        return;
    }
    // Uses the lights' thresholds but starts nothing further: a group only settles into hold or
    // rest, and its rise or fall comes from OnLightSwitched.
    if (value > kOnThreshold && m_groupLit[group] == 0) {
        m_groupLit[group] = 1;
        InterpolatorVolmCurrentAnim(m_groupClones[group], ANIM_HOLD);
    } else if (value < kOffThreshold && m_groupLit[group] == 1) {
        m_groupLit[group] = 0;
        InterpolatorVolmCurrentAnim(m_groupClones[group], ANIM_REST);
    }
}

// A group changes when the light that kGroupLights names for it switches. In any mode but lighting
// it falls.
void w3_vantrel_lights::OnLightSwitched(uint8_t light)
{
    for (uint32_t g = 0; g < kGroups; ++g)
        if (kGroupLights[g] == light)
            Restart(m_groupClones[g], m_mode == MODE_LIGHTING ? ANIM_RISE : ANIM_FALL);
}

} // namespace ai
