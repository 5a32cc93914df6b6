#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>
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

class InitStruct;

// Zip travel between the nodes visited, the service of "global.zip". The
// zip nodes of each world are the node folders found under the zip
// directory ("w<world>/z<zone>/n<node>"); the service records which of them
// the player has visited, in visit order, and which are enabled, and hands
// out their thumbnails.
class AiZip : public Ai, public LogicSingleton<AiZip> {
public:
    static constexpr char kInstanceName[] = "AiZip";
    static Ai* Create();

    // A node newly visited: its index in the visited list and its thumbnail.
    using NewNodeSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, orvo::Texture*>, 1>;
    // A visited node enabled or disabled: the flag, its index, its thumbnail.
    using NodeStateSignal = oxa::Signal<oxa::DescArg3<void, bool, uint32_t, orvo::Texture*>, 1>;
    // The current world, or its whole list, changed.
    using WorldChangeSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // A node's two pictures, "normal.png" and "greyed.png" in its folder,
    // each read on first use and kept; shared by the copies of its node.
    class ZipThumbnail : public oxa::RefCounted {
    public:
        explicit ZipThumbnail(const oxa::BasicString& directory);
        ~ZipThumbnail() override;
        // Null when the picture cannot be read.
        orvo::Texture* GetTexture(bool enabled);
        const oxa::BasicString& GetDirectory() const { return m_directory; }

    private:
        struct Picture {
            oxa::RefPtr<orvo::Texture> texture;
            bool tried = false;
        };
        oxa::BasicString m_directory;
        Picture m_normal;
        Picture m_greyed;
    };

    struct ZipNodeInfo {
        uint32_t m_world = 0;
        uint32_t m_zone = 0;
        uint32_t m_node = 0;
        // Position in the world's visited list, -1 while not visited.
        int32_t m_visitIndex = -1;
        bool m_nodeEnabled = true;
        oxa::RefPtr<ZipThumbnail> m_thumbnail;

        // The enabled or the greyed picture, by the node's flag.
        orvo::Texture* GetThumbnail() const;
    };

    // The zip nodes of one world in discovery order, and the visited ones as
    // positions in that list, in visit order. A copy has nodes of its own
    // (sharing their thumbnails) and the same visit order.
    struct WorldZipInfo {
        uint32_t m_world = 0;
        std::vector<uint32_t> m_visited;
        std::vector<ZipNodeInfo> m_nodes;

        ZipNodeInfo* FindNode(uint32_t zone, uint32_t node);
        const ZipNodeInfo* FindNode(uint32_t zone, uint32_t node) const;
        void ClearVisits();
        // Appends the node to the visited list unless it is there.
        bool Visit(uint32_t position);
    };

    AiZip();
    AiZip(const AiZip&) = delete;
    AiZip& operator=(const AiZip&) = delete;
    ~AiZip() override;

    void OnActivate() override;
    void OnDesactivate() override { Clear(); }
    void OnLoadInitStruct(InitStruct& init) override;

    // Builds the table from the zip directory.
    void Init();
    // Forgets every world, copy and the current world.
    void Clear();
    void DeInit() { Clear(); }
    void ClearVisits();

    const WorldZipInfo* GetWorldEntry(uint32_t world) const;
    // The current world's number, 0 when there is none.
    uint32_t GetCurrentWorld() const { return m_currentWorld ? m_currentWorld->m_world : 0u; }

    // Marks the node visited; its world becomes the current one.
    void ProcessNode(uint32_t world, uint32_t zone, uint32_t node);
    void ProcessAllNodes(uint32_t world);
    void EnableNode(uint32_t world, uint32_t zone, uint32_t node, bool enable);
    // Only the visited nodes of the world.
    void EnableAllNodes(uint32_t world, bool enable);
    bool IsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node) const;
    uint32_t GetNumberOfVisitedNodes(uint32_t world) const;
    // `index` below GetNumberOfVisitedNodes of a known world; raises an
    // oxa::Exception otherwise.
    void GetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node) const;
    orvo::Texture* GetVisitedNodeTexture(uint32_t world, uint32_t index) const;

    // The push stack: a copy of the current world, restored by the pop.
    void PushCurrentWorld();
    void PopCurrentWorld();
    uint32_t GetPushedWorldCount() const { return static_cast<uint32_t>(m_worldStack.size()); }

    // A zip travel starts: the from-zip variable becomes true and the listed
    // ones false.
    void SetZipping();

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
        struct Entry {
            uint32_t zone = 0;
            uint32_t node = 0;
            int32_t visitIndex = -1;
            bool enabled = true;
        };
        using EntryList = std::vector<Entry>;
        struct World {
            uint32_t number = 0;
            EntryList entries;
        };
        std::vector<World> worlds;
        // -1 when there was none.
        int32_t currentWorld = -1;
        // The push stack, oldest first: each a list of the current world.
        std::vector<EntryList> copies;
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

    void OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextResumeEnd(uint32_t world, uint32_t zone, uint32_t node);

    NewNodeSignal m_signalNewZipNode;
    NodeStateSignal m_signalZipNodeStateChange;
    WorldChangeSignal m_signalWorldChange;

private:
    // A variable of the list to set false on zip travel.
    struct ZipVariable {
        ResPtr m_var{"NULL"};
        void Serialize(InitStruct& init);
    };

    WorldZipInfo* FindWorld(uint32_t world);
    const WorldZipInfo* FindWorld(uint32_t world) const;
    // A known world's visited node, or an oxa::Exception.
    const ZipNodeInfo& VisitedNode(uint32_t world, uint32_t index) const;
    void WriteList(oxa::Serializer& serializer, const WorldZipInfo& world) const;
    static void ReadList(oxa::Serializer& serializer, SaveBlock::EntryList& entries);
    // The stored flags and visit order over the world's nodes; stored nodes
    // the world no longer has are skipped.
    static void ApplyList(WorldZipInfo& world, const SaveBlock::EntryList& entries);

    // Keyed by world number; a world's record never moves, so the current
    // world may point at it.
    std::map<uint32_t, WorldZipInfo> m_worlds;
    std::vector<WorldZipInfo> m_worldStack;
    WorldZipInfo* m_currentWorld = nullptr;
    oxa::BasicString m_zipDirectory{"/gamedata/common/zip/"};
    ResPtr m_fromZipVar{"global.zip.from_zip"};
    std::vector<ResPtr> m_varsToSetFalse;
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
void ZipEnableNode(uint32_t world, uint32_t zone, uint32_t node, bool enable);
void ZipEnableAllNodes(uint32_t world, bool enable);
void ZipEnableAllNodesWorld(bool enable);
void ZipProcessNode(uint32_t world, uint32_t zone, uint32_t node);
void ZipProcessAllNodes(uint32_t world);
void ZipProcessAllNodesWorld();
void ZipPushCurrentWorld();
void ZipPopCurrentWorld();
void ZipPushEnableCurrentWorld(bool enable);

// Adds the zip travel commands, in their fixed order.
void RegisterAiZipCommands();

} // namespace ai
