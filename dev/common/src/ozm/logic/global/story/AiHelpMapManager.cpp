/*
 * Keeps track of the puzzles the player has reached and picks the help map node that belongs to
 * the last world visited. The flags are copied from state variables on activation; after that, a
 * context activation looks up the entered node in the node list of each puzzle and marks the
 * matches as visited, in memory and in the variable. The queries answer from this stored state,
 * and the help map functions from the last world.
 */
#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <algorithm>
#include <cstdio>

namespace ai {

Ai* AiHelpMapManager::Create() { return CreateLogic<AiHelpMapManager>(); }

void AiHelpMapManager::OnLoadInitStruct(InitStruct& init)
{
    InitStructReadArray(init, "m_puzzleVisitedRes", m_puzzleVisitedRes, "");
    InitStructReadArray(init, "m_puzzleCompletedRes", m_puzzleCompletedRes, "");
    char key[48];
    for (uint32_t puzzle = 0; puzzle < kPuzzleCount; ++puzzle) {
        for (uint32_t slot = 0; slot < kNodesPerPuzzle; ++slot) {
            Node& node = m_puzzleNode[puzzle][slot];
            // The three pointers let one loop fill the fields in key order:
            // "m_puzzleNode[2][5][1]" goes to the zone of slot 5 of puzzle 2.
            uint32_t* const parts[] = {&node.world, &node.zone, &node.node};
            for (uint32_t part = 0; part < 3; ++part) {
                std::snprintf(key, sizeof key, "m_puzzleNode[%u][%u][%u]", puzzle, slot, part);
                init.ReadMember(key, *parts[part], 0u);
            }
        }
    }
    for (uint32_t puzzle = 0; puzzle < kPuzzleCount; ++puzzle) {
        std::snprintf(key, sizeof key, "m_puzzleNodeCount[%u]", puzzle);
        init.ReadMember(key, m_puzzleNodeCount[puzzle], 0u);
        // Only 17 slots exist: a larger count would read past them.
        m_puzzleNodeCount[puzzle] = std::min(m_puzzleNodeCount[puzzle], kNodesPerPuzzle);
    }
}

void AiHelpMapManager::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &AiHelpMapManager::OnActivateContext, 1);
    for (uint32_t puzzle = 0; puzzle < kPuzzleCount; ++puzzle) {
        VariableGetValue(m_puzzleVisitedRes[puzzle], m_visited[puzzle]);
        VariableGetValue(m_puzzleCompletedRes[puzzle], m_completed[puzzle]);
    }
}

void AiHelpMapManager::OnActivateContext(uint32_t world, uint32_t zone, uint32_t node)
{
    // Entering the help map leaves the last world and the current puzzle node as they were, so
    // both still tell where the player came from.
    if (world == kHelpMapWorld)
        return;
    const Node entered{world, zone, node};
    for (uint32_t puzzle = 0; puzzle < kPuzzleCount; ++puzzle) {
        const Node* const first = m_puzzleNode[puzzle];
        const Node* const last = first + m_puzzleNodeCount[puzzle];
        if (std::find(first, last, entered) == last)
            continue;
        // The loop goes on after a match, so a node listed for two puzzles marks both as visited.
        m_visited[puzzle] = true;
        VariableSetValue(m_puzzleVisitedRes[puzzle], true);
        m_currentPuzzleNode = entered;
    }
    // Recorded for nodes outside the puzzle lists too, whereas m_currentPuzzleNode keeps the last
    // node that matched.
    m_lastWorld = world;
}

bool AiHelpMapManager::IsPuzzleVisited(eGamePuzzle puzzle) const { return puzzle < kPuzzleCount && m_visited[puzzle]; }

bool AiHelpMapManager::IsPuzzleCompleted(eGamePuzzle puzzle) const
{
    return puzzle < kPuzzleCount && m_completed[puzzle];
}

bool AiHelpMapManager::IsPuzzleInConstruction(eGamePuzzle puzzle) const
{
    // World 0 stands for no puzzle node. Without this test it could match a counted slot whose
    // entries were read with the default 0.
    if (puzzle >= kPuzzleCount || m_currentPuzzleNode.world == 0)
        return false;
    const Node* const first = m_puzzleNode[puzzle];
    const Node* const last = first + m_puzzleNodeCount[puzzle];
    return std::find(first, last, m_currentPuzzleNode) != last;
}

// Worlds 1 and 5 share node 81; 0 means that the world has no help map node.
uint32_t AiHelpMapManager::HelpMapNodeOf(uint32_t world)
{
    switch (world) {
    case 1:
    case 5:
        return 81;
    case 2:
        return 82;
    case 3:
        return 83;
    case 4:
        return 84;
    default:
        return 0;
    }
}

bool AiHelpMapManager::GetCurrentHelpMapNode(uint32_t& world, uint32_t& zone, uint32_t& node) const
{
    // The outputs are written even when the result is false; node is then 0.
    world = kHelpMapWorld;
    zone = kHelpMapZone;
    node = HelpMapNodeOf(m_lastWorld);
    return node != 0;
}

void AiHelpMapManager::LoadCurrentHelpMap() const
{
    if (const uint32_t node = HelpMapNodeOf(m_lastWorld))
        ContextChangeNoLastNodeUpdate(kHelpMapWorld, kHelpMapZone, node);
}

} // namespace ai
