#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <vector>

namespace orvo {
class Texture;
}

namespace oxa {
class Serializer;
}

namespace ai {

// Zip travel between the nodes visited, the service of "global.zip".
class AiZip : public Ai, public LogicSingleton<AiZip> {
public:
    static constexpr char kInstanceName[] = "AiZip";
    static Ai* Create();

    // A node newly visited: its index in the visited list and its thumbnail.
    using NewNodeSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, orvo::Texture*>, 1>;
    // A visited node enabled or disabled: the flag, its index, its thumbnail.
    using NodeStateSignal = oxa::Signal<oxa::DescArg3<void, bool, uint32_t, orvo::Texture*>, 1>;
    // The world whose nodes zip travel offers changed to the one given.
    using WorldChangeSignal = oxa::Signal<oxa::DescArg1<void, uint32_t>, 1>;

    uint32_t GetCurrentWorld() const { return m_currentWorld; }
    // Marks the node visited; its world becomes the current one.
    void ProcessNode(uint32_t world, uint32_t zone, uint32_t node);
    bool IsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node) const;
    uint32_t GetNumberOfVisitedNodes(uint32_t world) const;
    // `index` below GetNumberOfVisitedNodes of a known world.
    void GetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node) const;
    orvo::Texture* GetVisitedNodeTexture(uint32_t world, uint32_t index) const;
    // The next node is entered by zip travel.
    void SetZipping() { m_zipping = true; }
    bool IsZipping() const { return m_zipping; }

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

    NewNodeSignal m_signalNewZipNode;
    NodeStateSignal m_signalZipNodeStateChange;
    WorldChangeSignal m_signalWorldChange;

private:
    struct VisitedNode {
        uint32_t zone;
        uint32_t node;
        bool enabled;
    };
    std::map<uint32_t, std::vector<VisitedNode>> m_visited;
    uint32_t m_currentWorld = 0;
    bool m_zipping = false;
};

// The flat interface of the one instance.
uint32_t ZipGetCurrentWorld();
uint32_t ZipGetNumberOfVisitedNodes(uint32_t world);
void ZipGetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node);
orvo::Texture* ZipGetVisitedNodeTexture(uint32_t world, uint32_t index);
bool ZipIsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node);
AiZip::NewNodeSignal& ZipGetSignalNewZipNode();
AiZip::NodeStateSignal& ZipGetSignalZipNodeStateChange();
AiZip::WorldChangeSignal& ZipGetSignalWorldChange();

} // namespace ai
