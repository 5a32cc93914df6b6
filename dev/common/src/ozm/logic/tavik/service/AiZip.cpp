#include <ozm_ai_tavik/AiZip.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <algorithm>

namespace ai {

Ai* AiZip::Create() { return CreateLogic<AiZip>(); }

void AiZip::ProcessNode(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world != m_currentWorld) {
        m_currentWorld = world;
        m_signalWorldChange.Emit(world);
    }
    std::vector<VisitedNode>& visited = m_visited[world];
    const bool known = std::any_of(visited.begin(), visited.end(),
                                   [&](const VisitedNode& v) { return v.zone == zone && v.node == node; });
    if (known)
        return;
    visited.push_back({zone, node, true});
    m_signalNewZipNode.Emit(static_cast<uint32_t>(visited.size() - 1), nullptr);
}

bool AiZip::IsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node) const
{
    const auto found = m_visited.find(world);
    if (found == m_visited.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const VisitedNode& v) { return v.zone == zone && v.node == node && v.enabled; });
}

uint32_t AiZip::GetNumberOfVisitedNodes(uint32_t world) const
{
    const auto found = m_visited.find(world);
    return found == m_visited.end() ? 0u : static_cast<uint32_t>(found->second.size());
}

void AiZip::GetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node) const
{
    const VisitedNode& visited = m_visited.at(world).at(index);
    zone = visited.zone;
    node = visited.node;
}

// The thumbnails' textures are loaded from the zip directory, which this
// service does not read yet.
orvo::Texture* AiZip::GetVisitedNodeTexture(uint32_t, uint32_t) const { return nullptr; }

uint32_t ZipGetCurrentWorld() { return AiZip::GetInstance().GetCurrentWorld(); }
uint32_t ZipGetNumberOfVisitedNodes(uint32_t world) { return AiZip::GetInstance().GetNumberOfVisitedNodes(world); }
void ZipGetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node)
{
    AiZip::GetInstance().GetVisitedNode(world, index, zone, node);
}
orvo::Texture* ZipGetVisitedNodeTexture(uint32_t world, uint32_t index)
{
    return AiZip::GetInstance().GetVisitedNodeTexture(world, index);
}
bool ZipIsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node)
{
    return AiZip::GetInstance().IsNodeEnabled(world, zone, node);
}
AiZip::NewNodeSignal& ZipGetSignalNewZipNode() { return AiZip::GetInstance().m_signalNewZipNode; }
AiZip::NodeStateSignal& ZipGetSignalZipNodeStateChange() { return AiZip::GetInstance().m_signalZipNodeStateChange; }
AiZip::WorldChangeSignal& ZipGetSignalWorldChange() { return AiZip::GetInstance().m_signalWorldChange; }

} // namespace ai

namespace ai {

// Least bodies until the block's layout is built.
void AiZip::Serialize(oxa::Serializer&) {}
void AiZip::ReadSaveBlock(oxa::Serializer&, SaveBlock&) {}
void AiZip::ApplySaveBlock(const SaveBlock&) {}

} // namespace ai
