/*
 * Models the puzzle as a small graph: nodes and the links between them sit in two vectors and
 * refer to each other by byte-sized numbers, while panels, sounds and saved variables sit in fixed
 * arrays sized by the board's constants. Clicks, video ends and frame callbacks drive the state,
 * so a move spans several callbacks and keeps its picked node, target, path and cursor in members
 * between them. The route search leaves its marks in the nodes themselves, so two searches cannot
 * overlap.
 */
#pragma once

#include <ozm_ai_w4/ColourBoard.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <vector>

namespace ozm_base {
class Any;
}

namespace tavik {
class Resource;
struct KeyEvent;
struct MouseEvent;
}

namespace ai {

// The colour-ball board behind its door. The push button opens the door and,
// once open, submits the arrangement: refused, recorded while the key is
// unknown, or solving the board when the six tips show the key. A picked
// ball lights the places it can reach; a click on one rolls it there along
// the shortest way, one channel per video segment.
class w4_z06_n061 : public Ai {
public:
    struct BoardNode {
        uint8_t id = 0;
        std::vector<uint8_t> links;
        bool occupied = false;
        // Agrees with occupied: an empty node has false and kNoBall together, so a move has to
        // update both fields at its start and its destination.
        uint8_t ball = w4::board::kNoBall;
        bool shown = false;
        // A raw, non-owning pointer to another node; resizing or reassigning the vector that holds
        // that node leaves it dangling.
        BoardNode* parent = nullptr;
        bool visited = false;
    };
    struct BoardLink {
        uint8_t id = 0;
        // Both ends start at 0, not at kNoNode, so an unfilled link cannot be recognised by that
        // marker.
        uint8_t ends[2] = {0, 0};
        bool lit = false;
    };

    // The largest uint8_t value marks "none", so real node indices have to stay below 255.
    static constexpr uint8_t kNoNode = 255;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnNodeClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnBallVideoEnd(tavik::Resource* video);
    void OnStepFrame(uint32_t step, uint32_t frame);
    void OnDoorVideoEnd(tavik::Resource* video);
    void OnKey(const tavik::KeyEvent& event);
    void OnMouse(const tavik::MouseEvent& event);
    void DisableMouse();
    void EnableMouse();
    void OnBackRequest(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);
    void OnSuccessValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnCloseSoundEnd(tavik::Resource* sound);

    bool IsArrangementValid() const;
    // Taking the array by reference fixes its length at kTipCount, so the compiler rejects an
    // array of another size.
    bool TipsMatch(const uint8_t (&codes)[w4::board::kTipCount]) const;
    void GenerateGoodSolution();

    bool IsOpen() const { return m_isOpen; }
    bool IsLeaving() const { return m_isLeaving; }
    const std::vector<BoardNode>& GetNodes() const { return m_nodes; }
    const std::vector<BoardLink>& GetLinks() const { return m_links; }
    const std::vector<uint8_t>& GetPath() const { return m_path; }
    uint8_t GetSelectedNode() const { return m_selectedNode; }
    uint8_t GetTargetNode() const { return m_targetNode; }

private:
    void BuildBoard();
    void ShuffleBalls();
    void ShowBalls();
    void DealBalls(bool report);
    uint8_t NodeIndexOf(tavik::Resource* resource);
    void SetAllNodesEnabled(bool value);
    void ShowNode(uint8_t node);
    void HideHighlights();
    void ClearSearch();
    void MoveBall(uint8_t from, uint8_t to);
    void LightReachable(uint8_t node);
    void TryMove(uint8_t from, uint8_t to);
    bool FindPath(uint8_t start, uint8_t goal);
    bool CheckArrangement();
    bool IsNewSolution(const uint8_t (&codes)[w4::board::kTipCount]);
    uint8_t ReadRecordedCount();
    void ReadRecordedRow(uint32_t row);
    uint32_t TipColour(uint32_t tip) const;
    void ForgetPick();

    // With the next two fields this names the node in front of the board: 4, 6 and 60 stand for
    // w4_z06_n060.
    uint32_t m_goBackWorld = 4;
    uint32_t m_goBackZone = 6;
    uint32_t m_goBackNode = 60;
    ResPtr m_ball_panel[w4::board::kBallCount];
    ResPtr m_ball_panel_state[w4::board::kBallCount];
    ResPtr m_ball_panel_kf[w4::board::kKeyframeCount];
    ResPtr m_node_panel[w4::board::kNodeCount];
    ResPtr m_link_panel[w4::board::kLinkCount];
    ResPtr m_door_panel;
    ResPtr m_door_panel_state[2];
    ResPtr m_resetButton_panel;
    ResPtr m_resetButton_panel_state;
    ResPtr m_numGoodSolutionsByPlayer_variable;
    ResPtr m_possibleSolutions_variable[w4::board::kRecordedRows][w4::board::kTipCount];
    ResPtr m_goodSolution_variable[w4::board::kTipCount];
    ResPtr m_isCorvathKeyVisited_variable;
    ResPtr m_isPuzzleSolved_variable;
    ResPtr m_success_white;
    ResPtr m_success_interpolator;
    ResPtr m_sounds[5];

    uint8_t m_numGoodSolutionsByPlayer = 0;
    // Has the same rows and columns as m_possibleSolutions_variable, so one row and tip index
    // addresses both; rows run from 0 to kRecordedRows - 1.
    uint8_t m_possibleSolutions[w4::board::kRecordedRows][w4::board::kTipCount] = {};
    uint8_t m_goodSolution[w4::board::kTipCount] = {};
    bool m_isCorvathKeyVisited = false;
    bool m_isOpen = false;
    bool m_isLeaving = false;
    std::vector<BoardNode> m_nodes;
    std::vector<BoardLink> m_links;
    std::vector<uint8_t> m_path;
    size_t m_pathCursor = 0;
    uint8_t m_selectedNode = kNoNode;
    uint8_t m_targetNode = kNoNode;
};

} // namespace ai
