/*
 * Developer keys that write the rockship puzzle's state variables directly: the digits 1 to 9
 * choose the ship's level, and a few other keys step three power levels. The keys are heard only
 * while the node is active, and each step reads the variable afresh, so no level is kept here.
 */
#include <ozm_ai_w3/w3_rockship.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/InputEvents.h>

#include <algorithm>

namespace ai {

namespace {

// The framework's key codes: digits from 0, letters from 10, then the
// minus and equals keys.
constexpr uint32_t kDigit1 = 1;
constexpr uint32_t kDigit9 = 9;
constexpr uint32_t kKeyA = 10;
// Letters count on from A at 10, so Q, sixteen letters later, is 26 and W, twenty-two later, is
// 32.
constexpr uint32_t kKeyQ = 26;
constexpr uint32_t kKeyS = 28;
constexpr uint32_t kKeyW = 32;
constexpr uint32_t kKeyMinus = 36;
constexpr uint32_t kKeyEquals = 37;

// A power level one step up or down, in 8 bits, held to 0..highest.
void StepPower(ResPtr& variable, int step, int8_t highest)
{
    int8_t level = 0;
    VariableGetValue(variable, level);
    // The sum wraps before it is clamped: 0 stepped down gives -1 and is held at 0, while 127
    // stepped up becomes -128 and also ends at 0, not at the highest level.
    const auto next = static_cast<int8_t>(static_cast<uint8_t>(level + step));
    VariableSetValue(variable, std::clamp<int8_t>(next, 0, highest));
}

} // namespace

Ai* w3_debug::Create() { return CreateLogic<w3_debug>(); }

void w3_debug::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_top_powerlevel_var", m_top_powerlevel_var, ResPtr("global.state.rockship_puzzle.n070_power"));
    init.ReadMember("m_bottom_powerlevel_var", m_bottom_powerlevel_var,
                    ResPtr("global.state.rockship_puzzle.n230_power"));
    init.ReadMember("m_nearestIsland_powerlevel_var", m_nearestIsland_powerlevel_var,
                    ResPtr("global.state.rockship_puzzle.z04n130_power"));
    init.ReadMember("m_rockship_level_var", m_rockship_level_var,
                    ResPtr("global.state.rockship_puzzle.rockship_level"));
}

void w3_debug::OnActivate() { Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w3_debug::OnKey); }

void w3_debug::OnDesactivate() { DisableConnection(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w3_debug::OnKey); }

void w3_debug::OnKey(const tavik::KeyEvent& event)
{
    const uint32_t key = event.m_Key;
    // A digit's key code equals the digit, so it is stored as the level unchanged. The 0 key is
    // outside the range and falls through to the default case, which ignores it.
    if (key >= kDigit1 && key <= kDigit9) {
        VariableSetValue(m_rockship_level_var, static_cast<int8_t>(key));
        return;
    }
    switch (key) {
    case kKeyQ:
        StepPower(m_top_powerlevel_var, -1, kTopMax);
        break;
    case kKeyW:
        StepPower(m_top_powerlevel_var, 1, kTopMax);
        break;
    case kKeyA:
        StepPower(m_bottom_powerlevel_var, -1, kBottomMax);
        break;
    case kKeyS:
        StepPower(m_bottom_powerlevel_var, 1, kBottomMax);
        break;
    // Both keys raise the island's power; none lowers it.
    case kKeyEquals:
    case kKeyMinus:
        StepPower(m_nearestIsland_powerlevel_var, 1, kIslandMax);
        break;
    default:
        break;
    }
}

} // namespace ai
