/*
 * Keeps track of whether the amulet has been found and which nodes have been visited, and tells
 * listeners about both through signals. The found state lives in a game variable named by
 * m_resIsFound, while the visited nodes are held here and written to the save block. Effects that
 * should end at the next node change are noted as pending flags, which a normally disabled
 * connection to the activate signal carries out once.
 */
#include <ozm_ai_tavik/AiAmuletManager.h>

#include "SaveBlockReading.h"

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>

#include <base/Serializer.h>


namespace ai {

AiAmuletManager* AiAmuletManager::ms_instance = nullptr;

Ai* AiAmuletManager::Create() { return CreateLogic<AiAmuletManager>(); }

AiAmuletManager::~AiAmuletManager()
{
    // Forgetting the cached pointer makes the next GetInstance look the object up again. Another
    // instance's pointer is left alone.
    if (ms_instance == this)
        ms_instance = nullptr;
}

AiAmuletManager& AiAmuletManager::GetInstance()
{
    if (!ms_instance) {
        ResPtr handle(kResourceName);
        ms_instance = &GetLogicObject<AiAmuletManager>(handle);
    }
    return *ms_instance;
}

void AiAmuletManager::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_resIsFound", m_resIsFound, ResPtr("global.state.amulet.is_found"));
}

void AiAmuletManager::OnActivate()
{
    // The connection is made once and disabled at once; DisableDOFOnActivate and OnActivateNode
    // then only switch it on and off.
    Connect(ContextGetSignalActivate(), this, &AiAmuletManager::OnActivateNode, 1);
    DisableConnection(ContextGetSignalActivate(), this, &AiAmuletManager::OnActivateNode);
}

bool AiAmuletManager::HasBeenFound() { return VariableBoolGet(m_resIsFound); }

void AiAmuletManager::HasBeenFound(bool found)
{
    // The variable is set before the signal goes out, so a listener that asks HasBeenFound already
    // gets true.
    VariableSetValue(m_resIsFound, found);
    if (found)
        m_signalFound.Emit();
}

bool AiAmuletManager::IsNodeVisited(uint32_t world, uint32_t zone, uint32_t node) const
{
    return m_visitedNodes.count(Node(world, zone, node)) != 0;
}

void AiAmuletManager::AddVisitedNode(uint32_t world, uint32_t zone, uint32_t node)
{
    m_visitedNodes.insert(Node(world, zone, node));
}

void AiAmuletManager::VisitNode(uint32_t world, uint32_t zone, uint32_t node)
{
    // Emits true for a first visit and false for a repeat. The node is not recorded here; that
    // takes AddVisitedNode.
    m_signalVisitNode.Emit(!IsNodeVisited(world, zone, node));
}

void AiAmuletManager::ExecuteFlashback()
{
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetCurrent(world, zone, node);
    // The current node is recorded before the signal, so listeners already see it as visited.
    AddVisitedNode(world, zone, node);
    m_signalFlashback.Emit();
}

void AiAmuletManager::DisableDOFOnActivate(bool enableDof)
{
    // Only flags are set here; the work waits for the next activation. A second call before then
    // replaces the depth of field choice of the first.
    m_disableAfxPending = true;
    m_enableDofPending = enableDof;
    EnableConnection(ContextGetSignalActivate(), this, &AiAmuletManager::OnActivateNode);
}

void AiAmuletManager::OnActivateNode(uint32_t, uint32_t, uint32_t)
{
    // Disabled first, so that one request is served by one activation.
    DisableConnection(ContextGetSignalActivate(), this, &AiAmuletManager::OnActivateNode);
    if (m_disableAfxPending) {
        AfxAmuletDisable();
        m_disableAfxPending = false;
    }
    if (m_enableDofPending) {
        // A game without its options service has no depth of field to give
        // back.
        if (AiOptionsManager::HasInstance())
            AiOptionsManager::GetInstance().EnableDOF(true);
        m_enableDofPending = false;
    }
}

// --- The save-game block --------------------------------------------------------

namespace {
// A node's world, zone and node.
constexpr uint32_t kNodeBytes = 12;
} // namespace

void AiAmuletManager::Serialize(oxa::Serializer& serializer)
{
    // Loading ends here, through ReadSaveBlock and ApplySaveBlock. What follows is the writing
    // side, and its order of count, world, zone and node must match ReadSaveBlock.
    if (detail::ReadAndApplySaveBlock(*this, serializer))
        return;
    uint32_t count = static_cast<uint32_t>(m_visitedNodes.size());
    serializer.Serialize(count);
    for (Node node : m_visitedNodes) {
        serializer.Serialize(node.m_world);
        serializer.Serialize(node.m_zone);
        serializer.Serialize(node.m_node);
    }
}

void AiAmuletManager::ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block)
{
    block = SaveBlock{};
    uint32_t count = 0;
    serializer.Serialize(count);
    // The count is checked against the data before the loop trusts it to grow the list: 3 nodes
    // need 36 bytes. Only the block is filled here, so m_visitedNodes is still untouched if this
    // throws.
    detail::CheckSaveBlockCount(serializer, count, kNodeBytes,
                                "Amulet block: the node count is larger than its data.");
    for (uint32_t i = 0; i < count; ++i) {
        Node node(0, 0, 0);
        serializer.Serialize(node.m_world);
        serializer.Serialize(node.m_zone);
        serializer.Serialize(node.m_node);
        block.nodes.push_back(node);
    }
}

void AiAmuletManager::ApplySaveBlock(const SaveBlock& block)
{
    // The loaded nodes replace the current ones rather than adding to them.
    m_visitedNodes.clear();
    m_visitedNodes.insert(block.nodes.begin(), block.nodes.end());
}

// --- The command ------------------------------------------------------------------

void AiAmuletManagerVisitNode(ResPtr& manager, uint32_t world, uint32_t zone, uint32_t node)
{
    AiAmuletManager& amulet = GetLogicObject<AiAmuletManager>(manager);
    // Before the amulet is found the command does nothing and reports no error.
    if (amulet.HasBeenFound())
        amulet.AddVisitedNode(world, zone, node);
}

void RegisterCommandsAmuletManager()
{
    CommandManager::AddCommand(MakeCommand("AiAmuletManagerVisitNode", &AiAmuletManagerVisitNode));
}

} // namespace ai
