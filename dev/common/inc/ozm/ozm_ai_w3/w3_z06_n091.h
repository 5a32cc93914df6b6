#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// The key-ball panel of zone 6: the first visit draws the colours of the
// corvath key's six balls, avoiding the combinations the player has already
// produced in world 4, and stores them; every visit shows them on the six
// ball panels.
class w3_z06_n091 : public Ai {
public:
    static constexpr uint32_t kBalls = 6;
    static constexpr uint32_t kColours = 6;
    static constexpr uint32_t kRecordedSolutions = 10;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;

    void DrawSolution();
    bool IsSolutionAcceptable(const uint8_t (&candidate)[kBalls]);

    // The ball panel's key frame that shows a colour code; 0 for a value
    // that is none of the six codes.
    static uint32_t KeyFrameIndex(uint8_t code);

    // Probe.
    uint8_t GetCode(uint32_t ball) const { return m_good_solution[ball]; }

private:
    void DrawCandidate(uint8_t (&candidate)[kBalls]) const;

    ResPtr m_ball_panel[kBalls];
    ResPtr m_ball_panel_state[kBalls];
    ResPtr m_ball_panel_state_kf[kBalls][kColours];
    ResPtr m_numGoodSolutionsByPlayer_variable;
    uint8_t m_num_player_solutions = 0;
    ResPtr m_possibleSolutions_variable[kRecordedSolutions][kBalls];
    uint8_t m_player_solutions[kRecordedSolutions][kBalls] = {};
    ResPtr m_goodSolution_variable[kBalls];
    uint8_t m_good_solution[kBalls] = {};
    ResPtr m_isCorvathKeyVisited_variable;
    bool m_is_visited = false;
};

} // namespace ai
