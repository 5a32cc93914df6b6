#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace oxa {
class Serializer;
}

namespace ai {

// The amulet's story, the service of "global.amulet_manager": whether the
// player has found it, the nodes whose flashback has been seen, and whether
// a vision is running; it announces the amulet's events to the story objects
// and the interface bar. Unlike the other services it does not publish
// itself: its instance is the logic object of that resource, found on first
// use.
class AiAmuletManager : public Ai {
public:
    static constexpr char kInstanceName[] = "AiAmuletManager";
    static constexpr char kResourceName[] = "global.amulet_manager";
    static Ai* Create();

    // A node of the game, ordered by world, then zone, then node.
    struct Node {
        Node(uint32_t world, uint32_t zone, uint32_t node) : m_world(world), m_zone(zone), m_node(node) {}
        bool operator<(const Node& other) const
        {
            return std::tie(m_world, m_zone, m_node) < std::tie(other.m_world, other.m_zone, other.m_node);
        }
        bool operator==(const Node& other) const = default;

        uint32_t m_world;
        uint32_t m_zone;
        uint32_t m_node;
    };

    AiAmuletManager() = default;
    AiAmuletManager(const AiAmuletManager&) = delete;
    AiAmuletManager& operator=(const AiAmuletManager&) = delete;
    // Forgets itself when it is the instance found.
    ~AiAmuletManager() override;

    // Whether the instance is known already (no look-up is made).
    static bool HasInstance() { return ms_instance != nullptr; }
    // Looks "global.amulet_manager" up while no instance is known; raises
    // the handle's errors when it names nothing or no logic resource, and an
    // oxa::Exception when its object is not an amulet manager.
    static AiAmuletManager& GetInstance();

    using Signal0 = oxa::Signal<oxa::DescArg0<void>, 1>;
    // Whether this is the node's first amulet visit.
    using VisitSignal = oxa::Signal<oxa::DescArg1<void, bool>, 1>;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The value of the "found" state variable.
    bool HasBeenFound();
    // Stores it; finding the amulet is announced.
    void HasBeenFound(bool found);
    // Whether the amulet's vision is shown; kept by the callers.
    bool IsInAmulet() const { return m_inAmulet; }
    void SetIsInAmulet(bool inAmulet) { m_inAmulet = inAmulet; }

    bool IsNodeVisited(uint32_t world, uint32_t zone, uint32_t node) const;
    void AddVisitedNode(uint32_t world, uint32_t zone, uint32_t node);
    const std::set<Node>& GetVisitedNodes() const { return m_visitedNodes; }
    // A node asks for its amulet visit: announced as a first visit while
    // the node's flashback has not been seen. Records nothing.
    void VisitNode(uint32_t world, uint32_t zone, uint32_t node);
    // The current node's flashback starts; it counts as seen.
    void ExecuteFlashback();
    void EndFlashback() { m_signalEndFlashback.Emit(); }
    void ExitNode() { m_signalExitNode.Emit(); }
    // At the next context activation, once: the amulet's screen effect goes
    // off and, when asked, depth of field comes back. A vision that turned
    // depth of field off thus ends cleanly at the next node.
    void DisableDOFOnActivate(bool enableDof);
    void OnActivateNode(uint32_t world, uint32_t zone, uint32_t node);

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
        // As stored; the same node twice counts once when applied.
        std::vector<Node> nodes;
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

    Signal0 m_signalFound;
    VisitSignal m_signalVisitNode;
    Signal0 m_signalFlashback;
    Signal0 m_signalEndFlashback;
    Signal0 m_signalExitNode;

private:
    static AiAmuletManager* ms_instance;

    std::set<Node> m_visitedNodes;
    bool m_disableAfxPending = false;
    bool m_enableDofPending = false;
    ResPtr m_resIsFound{"global.state.amulet.is_found"};
    bool m_inAmulet = false;
};

// The command form of AddVisitedNode on the manager behind the handle, only
// once the amulet has been found.
void AiAmuletManagerVisitNode(ResPtr& manager, uint32_t world, uint32_t zone, uint32_t node);

// Adds the amulet manager's command.
void RegisterCommandsAmuletManager();

} // namespace ai
