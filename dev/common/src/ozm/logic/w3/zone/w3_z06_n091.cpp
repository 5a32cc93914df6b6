// The corvath key's ball colours: drawn once per game, shown on every visit.
#include <ozm_ai_w3/w3_z06_n091.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace ai {

namespace {

// The colour codes in key frame order: three of the first family, then
// three of the second. All six once each sum to 333.
constexpr uint8_t kCodes[w3_z06_n091::kColours] = {1, 10, 100, 2, 20, 200};
constexpr uint32_t kAllColoursSum = 333;
// This serves both as the split between pool places (0 to 2 first family, 3 to 5 second) and as
// the offset of the second family in kCodes, so the order of kCodes must stay in step with it.
constexpr uint32_t kFamilySize = 3;

} // namespace

Ai* w3_z06_n091::Create() { return CreateLogic<w3_z06_n091>(); }

void w3_z06_n091::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_ball_panel", m_ball_panel, "w3_z06_n091.p_01");
    InitReadArray(init, "m_ball_panel_state", m_ball_panel_state,
                  "w3_z06_n091.p_01.states.p_01_united_colors_of_corvath");
    InitReadArray(init, "m_ball_panel_state_kf", m_ball_panel_state_kf,
                  "w3_z06_n091.p_01.states.p_01_united_colors_of_corvath.keyframe.red");
    init.ReadMember("m_numGoodSolutionsByPlayer_variable", m_numGoodSolutionsByPlayer_variable,
                    ResPtr("global.state.corvathkey_puzzle.number_good_solutions_by_player"));
    InitReadArray(init, "m_possibleSolutions_variable", m_possibleSolutions_variable,
                  "global.state.corvathkey_puzzle.sol0_ball_color_at_3");
    InitReadArray(init, "m_goodSolution_variable", m_goodSolution_variable,
                  "global.state.corvathkey_puzzle.good_sol_ball_color_at_3");
    init.ReadMember("m_isCorvathKeyVisited_variable", m_isCorvathKeyVisited_variable,
                    ResPtr("global.state.corvathkey_puzzle.is_corvath_key_visited"));
}

// The colours are read back from their variables on both paths. On a first visit that returns what
// DrawSolution has just stored; on later visits the variables are the source and nothing is drawn.
void w3_z06_n091::OnActivate()
{
    VariableGetValue(m_isCorvathKeyVisited_variable, m_is_visited);
    if (!m_is_visited)
        DrawSolution();
    for (uint32_t b = 0; b < kBalls; ++b) {
        VariableGetValue(m_goodSolution_variable[b], m_good_solution[b]);
        PanelSetStateWithKeyFrame(m_ball_panel[b], m_ball_panel_state[b],
                                  m_ball_panel_state_kf[b][KeyFrameIndex(m_good_solution[b])]);
    }
}

// Gives the position of a code in kCodes, so 20 yields 4. A code that isn't in the table, such as
// 0, falls back to 0, which keeps the key frame lookup in OnActivate within bounds.
uint32_t w3_z06_n091::KeyFrameIndex(uint8_t code)
{
    const auto found = std::find(std::begin(kCodes), std::end(kCodes), code);
    return found == std::end(kCodes) ? 0 : static_cast<uint32_t>(found - std::begin(kCodes));
}

// Places are drawn without replacement, so neither family can supply more than three balls. The
// magnitude is drawn afresh for each ball, so one code may appear more than once.
void w3_z06_n091::DrawCandidate(uint8_t (&candidate)[kBalls]) const
{
    // Each ball takes one of the six places left, which gives its family,
    // and a magnitude of its own.
    uint32_t pool[kColours] = {0, 1, 2, 3, 4, 5};
    uint32_t left = kColours;
    for (uint32_t k = 0; k < kBalls; ++k) {
        const uint32_t r = DrawIndex(left);
        const uint32_t v = pool[r];
        // Closes the gap left by the drawn place: with r = 1 and six left, the pool becomes 0, 2,
        // 3, 4, 5. The copy needs the old count as its end, so left is lowered afterwards.
        std::copy(pool + r + 1, pool + left, pool + r);
        --left;
        const uint32_t c = DrawIndex(kFamilySize);
        // With v = 4 and c = 1 this picks kCodes[3 + 1], which is 20.
        candidate[k] = kCodes[(v < kFamilySize ? 0 : kFamilySize) + c];
    }
}

void w3_z06_n091::DrawSolution()
{
    Util::RandNum().Randomize(EngineGetCurrentFrameNumber());
    uint8_t candidate[kBalls] = {};
    // Candidates are redrawn whole until one passes; DrawCandidate overwrites every ball, so
    // nothing carries over from a rejected one.
    do
        DrawCandidate(candidate);
    while (!IsSolutionAcceptable(candidate));
    for (uint32_t b = 0; b < kBalls; ++b) {
        m_good_solution[b] = candidate[b];
        VariableSetValue(m_goodSolution_variable[b], m_good_solution[b]);
    }
    m_is_visited = true;
    VariableSetValue(m_isCorvathKeyVisited_variable, m_is_visited);
    // The save point follows the writes of both the colours and the visited flag, so that the two
    // are already set together when it is taken.
    TakeSavePoint();
}

// Besides judging the candidate, this refreshes the player's count and recorded combinations in
// the members. With a count of zero the loop is skipped and any candidate passes.
bool w3_z06_n091::IsSolutionAcceptable(const uint8_t (&candidate)[kBalls])
{
    VariableGetValue(m_numGoodSolutionsByPlayer_variable, m_num_player_solutions);
    // The count comes from a variable, so it is capped before it is used to index the recorded
    // combinations.
    const uint32_t recorded = std::min<uint32_t>(m_num_player_solutions, kRecordedSolutions);
    const uint32_t sum = std::accumulate(std::begin(candidate), std::end(candidate), 0u);
    for (uint32_t s = 0; s < recorded; ++s) {
        for (uint32_t b = 0; b < kBalls; ++b)
            VariableGetValue(m_possibleSolutions_variable[s][b], m_player_solutions[s][b]);
        // The comparison goes ball by ball: the same colours in another order don't count as a
        // match.
        if (std::equal(std::begin(candidate), std::end(candidate), std::begin(m_player_solutions[s])))
            return false;
        // Once the player has produced a combination, the solution never
        // uses all six colours.
        if (sum == kAllColoursSum)
            return false;
    }
    return true;
}

} // namespace ai
