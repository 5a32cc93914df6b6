#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// The service behind the help maps: for each puzzle of the game, the nodes
// that belong to it and whether it is visited, worked on now or completed;
// and the help-map node of the world the player was last in.
class AiHelpMapManager : public Ai, public LogicSingleton<AiHelpMapManager> {
public:
    static constexpr char kInstanceName[] = "AiHelpMapManager";
    static constexpr uint32_t kPuzzleCount = 25;
    static constexpr uint32_t kNodesPerPuzzle = 17;
    // The menus and help maps live in this world; its contexts move nothing.
    static constexpr uint32_t kHelpMapWorld = 6;
    static constexpr uint32_t kHelpMapZone = 6;

    // Puzzle numbers; which puzzle each stands for is data.
    using eGamePuzzle = uint32_t;

    static Ai* Create();

    AiHelpMapManager() = default;
    AiHelpMapManager(const AiHelpMapManager&) = delete;
    AiHelpMapManager& operator=(const AiHelpMapManager&) = delete;
    ~AiHelpMapManager() override = default;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // Puzzle numbers outside the game's answer false.
    bool IsPuzzleVisited(eGamePuzzle puzzle) const;
    bool IsPuzzleCompleted(eGamePuzzle puzzle) const;
    bool IsPuzzleInConstruction(eGamePuzzle puzzle) const;

    // World and zone are the help maps' either way; node is that of the last
    // world's help map, or 0 (and false) when that world has none.
    bool GetCurrentHelpMapNode(uint32_t& world, uint32_t& zone, uint32_t& node) const;
    // Opens the last world's help map without recording the node left as
    // the last node; nothing when there is none.
    void LoadCurrentHelpMap() const;

protected:
    void OnActivateContext(uint32_t world, uint32_t zone, uint32_t node);

private:
    struct Node {
        uint32_t world = 0;
        uint32_t zone = 0;
        uint32_t node = 0;
        bool operator==(const Node&) const = default;
    };

    // The help-map node of a last world, 0 when it has none.
    static uint32_t HelpMapNodeOf(uint32_t world);

    ResPtr m_puzzleVisitedRes[kPuzzleCount];
    ResPtr m_puzzleCompletedRes[kPuzzleCount];
    Node m_puzzleNode[kPuzzleCount][kNodesPerPuzzle];
    // Held to kNodesPerPuzzle when read.
    uint32_t m_puzzleNodeCount[kPuzzleCount] = {};
    bool m_visited[kPuzzleCount] = {};
    bool m_completed[kPuzzleCount] = {};
    // World 0 means none.
    Node m_currentPuzzleNode;
    uint32_t m_lastWorld = 0;
};

} // namespace ai
