/*
 * Keeps, for each world, a table of travel nodes built from the folders under one directory, and
 * records which nodes were visited, in what order and which are enabled. The context's activate
 * signal leads to ProcessNode, which marks the visit, moves the current world and emits a signal;
 * the flat functions at the end pass calls on to the single instance. Visits are held twice, as
 * positions in m_visited and as an index in the node, and the two must agree. m_currentWorld
 * points into m_worlds, so it must be reset when that table is emptied. Pushed worlds are full
 * copies, and the save block stores the worlds, the current one and those copies.
 */
#include <ozm_ai_tavik/AiZip.h>

#include "SaveBlockReading.h"

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/PathObject.h>
#include <base/Serializer.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace ai {

namespace {

// The number after a folder name's letter ("w6", "z01", "n7"), which must
// begin with that letter and a digit; anything else is no zip folder.
bool FolderNumber(const char* name, char letter, uint32_t& number)
{
    // An empty name fails here too, as its first character is the terminating zero.
    if (name[0] != letter)
        return false;
    const char* const end = name + std::strlen(name);
    // from_chars takes neither a sign nor leading spaces, reports a number too large for 32 bits
    // as an error and stops at the first non-digit. So "z01" gives 1, "w" and "w-1" are refused,
    // and "n7_b" gives 7. On failure `number` keeps its earlier value.
    return std::from_chars(name + 1, end, number).ec == std::errc();
}

// The folder names under `path` (a folder ending with "/").
oxa::List<oxa::PathObject> Folders(const oxa::BasicString& path)
{
    oxa::List<oxa::PathObject> folders;
    oxa::FileManager::Instance().GetDirectoryList(path.c_str(), folders);
    return folders;
}

// The path a printf format makes, whole whatever its length: a cut path
// would name another folder.
template <class... Arguments>
oxa::BasicString Format(const char* format, Arguments... arguments)
{
    // The first pass writes nothing and returns the length without the terminating zero; the
    // second fills a string of just that size. A failed or empty format gives an empty string.
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0)
        return oxa::BasicString();
    oxa::BasicString text(static_cast<size_t>(length), '\0');
    // snprintf counts the terminating zero in the size it is given, so without the + 1 the last
    // character would be cut off.
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

} // namespace

// --- Thumbnails ---------------------------------------------------------------

AiZip::ZipThumbnail::ZipThumbnail(const oxa::BasicString& directory) : m_directory(directory) {}

AiZip::ZipThumbnail::~ZipThumbnail() = default;

// Loads each of the two pictures on first request and keeps it, so a node that is never shown
// costs no texture. The result is null when the load failed.
orvo::Texture* AiZip::ZipThumbnail::GetTexture(bool enabled)
{
    Picture& picture = enabled ? m_normal : m_greyed;
    if (!picture.tried) {
        // Set before the load, so that a load that throws is not repeated on each later call.
        picture.tried = true;
        const oxa::BasicString path = Format("%s/%s.png", m_directory.c_str(), enabled ? "normal" : "greyed");
        gfx_tools::FormatHint hint;
        hint.m_value = 2;
        try {
            picture.texture = orvo_tools::LoadTextureFromFile(path.c_str(), orvo::ACCESS_DEFAULT, nullptr, hint);
        } catch (const oxa::Exception&) {
            // A node without its picture shows an empty thumbnail.
            picture.texture.Reset();
        }
    }
    return picture.texture.Get();
}

// The picture follows the enabled flag at the time of the call, so callers that change the flag
// must do so before asking for the thumbnail they send out.
orvo::Texture* AiZip::ZipNodeInfo::GetThumbnail() const
{
    return m_thumbnail ? m_thumbnail->GetTexture(m_nodeEnabled) : nullptr;
}

// --- A world's table ----------------------------------------------------------

AiZip::ZipNodeInfo* AiZip::WorldZipInfo::FindNode(uint32_t zone, uint32_t node)
{
    // Runs the const overload's search; casting the const away is legal because this object was
    // reached as non-const.
    return const_cast<ZipNodeInfo*>(std::as_const(*this).FindNode(zone, node));
}

const AiZip::ZipNodeInfo* AiZip::WorldZipInfo::FindNode(uint32_t zone, uint32_t node) const
{
    const auto found = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const ZipNodeInfo& info) {
        // The first match wins. Where two folders spell one node ("n7" and "n007"), the table has
        // two entries and this lookup returns the earlier one.
        return info.m_world == m_world && info.m_zone == zone && info.m_node == node;
    });
    return found == m_nodes.end() ? nullptr : &*found;
}

void AiZip::WorldZipInfo::ClearVisits()
{
    // Only the visits go; each node keeps its enabled flag.
    for (ZipNodeInfo& node : m_nodes)
        node.m_visitIndex = -1;
    m_visited.clear();
}

// Marks the node at `position`, which must be below m_nodes.size(), and returns true only on its
// first visit. A repeat keeps the old place in the order.
bool AiZip::WorldZipInfo::Visit(uint32_t position)
{
    ZipNodeInfo& node = m_nodes[position];
    if (node.m_visitIndex >= 0)
        return false;
    // The index is the size before the push, so it equals the slot the position is about to take:
    // with two nodes visited, the third gets index 2 and lands in m_visited[2].
    node.m_visitIndex = static_cast<int32_t>(m_visited.size());
    m_visited.push_back(position);
    return true;
}

// --- The service --------------------------------------------------------------

Ai* AiZip::Create() { return CreateLogic<AiZip>(); }

AiZip::AiZip() = default;

AiZip::~AiZip() = default;

void AiZip::ZipVariable::Serialize(InitStruct& init) { init.ReadMember("m_var", m_var, ResPtr("NULL")); }

void AiZip::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_zipDirectory", m_zipDirectory, oxa::BasicString("/gamedata/common/zip/"));
    init.ReadMember("m_fromZipVar", m_fromZipVar, ResPtr("global.zip.from_zip"));
    std::vector<ZipVariable> variables;
    init.ReadList("vars_to_set_false_on_zip", variables);
    // Emptied first, so that loading the init struct again replaces the list rather than adding to
    // it.
    m_varsToSetFalse.clear();
    for (ZipVariable& variable : variables)
        m_varsToSetFalse.push_back(variable.m_var);
    // Must come after m_zipDirectory is read, since Init scans that directory.
    Init();
}

void AiZip::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &AiZip::OnNodeActivate, 1);
    Connect(ContextGetSignalPause(), this, &AiZip::OnContextPause);
    Connect(ContextGetSignalRequestResumeEnd(), this, &AiZip::OnContextResumeEnd);
}

// Walks three levels of folders, world, zone and node, skipping names that FolderNumber refuses. A
// world folder without nodes still makes a world, which can become the current one with an empty
// list.
void AiZip::Init()
{
    // Without this a second scan would append every node again to the worlds already in the table,
    // and m_currentWorld would keep its old value.
    Clear();
    for (const oxa::PathObject& worldFolder : Folders(Format("%s/", m_zipDirectory.c_str()))) {
        const char* const worldName = worldFolder.GetVirtualPath();
        uint32_t number = 0;
        if (!FolderNumber(worldName, 'w', number))
            continue;
        // Two folders of one number ("w6", "w06") make one world.
        WorldZipInfo& world = m_worlds[number];
        world.m_world = number;
        for (const oxa::PathObject& zoneFolder : Folders(Format("%s/%s/", m_zipDirectory.c_str(), worldName))) {
            const char* const zoneName = zoneFolder.GetVirtualPath();
            uint32_t zone = 0;
            if (!FolderNumber(zoneName, 'z', zone))
                continue;
            for (const oxa::PathObject& nodeFolder :
                 Folders(Format("%s/%s/%s/", m_zipDirectory.c_str(), worldName, zoneName))) {
                uint32_t node = 0;
                if (!FolderNumber(nodeFolder.GetVirtualPath(), 'n', node))
                    continue;
                // The pictures are sought under the numbers' own spelling,
                // whatever the folder's ("n7" is looked for as "n007").
                ZipNodeInfo info;
                info.m_world = number;
                info.m_zone = zone;
                info.m_node = node;
                // World 6, zone 1, node 7 give a directory ending in "/w6/z01/n007"; GetTexture
                // adds "/normal.png" or "/greyed.png" to it.
                info.m_thumbnail = new ZipThumbnail(
                    Format("%s/w%u/z%02u/n%03u", m_zipDirectory.c_str(), number, zone, node));
                world.m_nodes.push_back(info);
            }
        }
    }
}

void AiZip::Clear()
{
    m_worlds.clear();
    m_worldStack.clear();
    m_currentWorld = nullptr;
}

// Leaves the pushed copies and the current world as they are.
void AiZip::ClearVisits()
{
    for (auto& [number, world] : m_worlds)
        world.ClearVisits();
}

AiZip::WorldZipInfo* AiZip::FindWorld(uint32_t world)
{
    return const_cast<WorldZipInfo*>(std::as_const(*this).FindWorld(world));
}

const AiZip::WorldZipInfo* AiZip::FindWorld(uint32_t world) const
{
    // A shortcut for the usual case: m_currentWorld points at the entry of m_worlds that the
    // lookup below would find.
    if (m_currentWorld && m_currentWorld->m_world == world)
        return m_currentWorld;
    const auto found = m_worlds.find(world);
    return found == m_worlds.end() ? nullptr : &found->second;
}

const AiZip::WorldZipInfo* AiZip::GetWorldEntry(uint32_t world) const { return FindWorld(world); }

// Records a visit and makes `world` the current one. The visit is stored before any signal goes
// out, so a listener that reads the list back already finds the new node in it.
void AiZip::ProcessNode(uint32_t world, uint32_t zone, uint32_t node)
{
    WorldZipInfo* const info = FindWorld(world);
    if (!info) {
        // A menu world, or one without zip folders: nothing to travel to.
        m_currentWorld = nullptr;
        m_signalWorldChange.Emit();
        return;
    }
    bool visited = false;
    // A node without a folder is not found and adds no visit, but its world still becomes the
    // current one.
    const ZipNodeInfo* const found = info->FindNode(zone, node);
    // FindNode returns a pointer into m_nodes, so the difference from the first element is the
    // position Visit needs.
    if (found)
        visited = info->Visit(static_cast<uint32_t>(found - info->m_nodes.data()));
    // A change of world sends only the world signal, even if the node is new, since the whole list
    // is then another one. `visited` can be true only if `found` is not null, so the branch below
    // may use it.
    if (info != m_currentWorld) {
        m_currentWorld = info;
        m_signalWorldChange.Emit();
    } else if (visited) {
        m_signalNewZipNode.Emit(static_cast<uint32_t>(found->m_visitIndex), found->GetThumbnail());
    }
}

void AiZip::ProcessAllNodes(uint32_t world)
{
    WorldZipInfo* const info = FindWorld(world);
    if (!info)
        return;
    // Nodes already visited keep their index and the rest follow in table order: with four nodes
    // of which only position 2 was visited, positions 0, 1 and 3 get 1, 2 and 3. One signal covers
    // them all, and the current world does not change.
    for (uint32_t position = 0; position < info->m_nodes.size(); ++position)
        info->Visit(position);
    m_signalWorldChange.Emit();
}

void AiZip::EnableNode(uint32_t world, uint32_t zone, uint32_t node, bool enable)
{
    WorldZipInfo* const info = FindWorld(world);
    ZipNodeInfo* const found = info ? info->FindNode(zone, node) : nullptr;
    if (!found)
        return;
    // The flag is stored for an unvisited node too, so it holds when the node is visited later.
    // The signal is for nodes on the current world's list, as its index has a meaning only there.
    found->m_nodeEnabled = enable;
    if (info == m_currentWorld && found->m_visitIndex >= 0)
        m_signalZipNodeStateChange.Emit(enable, static_cast<uint32_t>(found->m_visitIndex), found->GetThumbnail());
}

void AiZip::EnableAllNodes(uint32_t world, bool enable)
{
    WorldZipInfo* const info = FindWorld(world);
    if (!info)
        return;
    // Goes through the visited nodes only; those not yet visited keep their own flag.
    for (const uint32_t position : info->m_visited) {
        ZipNodeInfo& node = info->m_nodes[position];
        node.m_nodeEnabled = enable;
        m_signalZipNodeStateChange.Emit(enable, static_cast<uint32_t>(node.m_visitIndex), node.GetThumbnail());
    }
}

bool AiZip::IsNodeEnabled(uint32_t world, uint32_t zone, uint32_t node) const
{
    const WorldZipInfo* const info = FindWorld(world);
    const ZipNodeInfo* const found = info ? info->FindNode(zone, node) : nullptr;
    return found && found->m_nodeEnabled;
}

uint32_t AiZip::GetNumberOfVisitedNodes(uint32_t world) const
{
    const WorldZipInfo* const info = FindWorld(world);
    return info ? static_cast<uint32_t>(info->m_visited.size()) : 0u;
}

// Unlike the other queries, which answer false or 0 for an unknown world, this one throws, so
// callers must keep `index` below GetNumberOfVisitedNodes(world).
const AiZip::ZipNodeInfo& AiZip::VisitedNode(uint32_t world, uint32_t index) const
{
    const WorldZipInfo* const info = FindWorld(world);
    if (!info || index >= info->m_visited.size()) {
        // The text has 33 fixed characters and two numbers of at most 10 digits, so it needs 54
        // bytes with its terminating zero.
        char reason[128];
        std::snprintf(reason, sizeof reason, "Zip: world %u has no visited node %u.", world, index);
        throw oxa::Exception(reason);
    }
    // Two steps: the visit index gives a position, and the position gives the node. If m_visited
    // is {2, 0}, index 0 is the third node of the table and index 1 the first.
    return info->m_nodes[info->m_visited[index]];
}

void AiZip::GetVisitedNode(uint32_t world, uint32_t index, uint32_t& zone, uint32_t& node) const
{
    const ZipNodeInfo& visited = VisitedNode(world, index);
    zone = visited.m_zone;
    node = visited.m_node;
}

orvo::Texture* AiZip::GetVisitedNodeTexture(uint32_t world, uint32_t index) const
{
    return VisitedNode(world, index).GetThumbnail();
}

// Saves a full copy of the current world's nodes and visits; without a current world nothing is
// pushed. The copy's m_visited holds positions, not pointers, so it stays valid with the copy's
// own m_nodes.
void AiZip::PushCurrentWorld()
{
    if (m_currentWorld)
        m_worldStack.push_back(*m_currentWorld);
}

void AiZip::PopCurrentWorld()
{
    if (!m_worldStack.empty()) {
        WorldZipInfo& copy = m_worldStack.back();
        if (m_currentWorld) {
            // Both lists must be restored together, because the positions in m_visited and the
            // indices in m_nodes describe each other. They go into the world that is current at
            // the pop, and the map entry itself stays in place, so m_currentWorld remains valid.
            m_currentWorld->m_nodes = std::move(copy.m_nodes);
            m_currentWorld->m_visited = std::move(copy.m_visited);
        }
        m_worldStack.pop_back();
    }
    // Sent even if the stack was empty.
    m_signalWorldChange.Emit();
}

void AiZip::SetZipping()
{
    // Each variable is optional: a handle that names nothing is passed over.
    if (m_fromZipVar.Exist())
        VariableSetValue(m_fromZipVar, true);
    for (ResPtr& variable : m_varsToSetFalse)
        if (variable.Exist())
            VariableSetValue(variable, false);
}

void AiZip::OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node)
{
    // A game loaded, or a new one begun, over a game in progress: the menus
    // resume the paused node only to leave it for the loaded game's, whose
    // list of visits is the one it was saved with.
    if (AiSaveGame::HasInstance() && AiSaveGame::GetInstance().GetLoadState())
        return;
    // Reset before ProcessNode, so listeners to its signals already see the variable as false.
    ResPtr used("global.state.zip.has_use_zip");
    VariableBoolSet(used, false);
    ProcessNode(world, zone, node);
}

// Nodes shown over a paused game (the menus) are no visits.
void AiZip::OnContextPause(uint32_t, uint32_t, uint32_t)
{
    DisableConnection(ContextGetSignalActivate(), this, &AiZip::OnNodeActivate);
}

// Undoes OnContextPause. Between the two, node activations change neither the visits nor the
// current world.
void AiZip::OnContextResumeEnd(uint32_t, uint32_t, uint32_t)
{
    EnableConnection(ContextGetSignalActivate(), this, &AiZip::OnNodeActivate);
}

// --- The save-game block --------------------------------------------------------

namespace {
// The least bytes of each record of the block: an entry's zone, node,
// visit index and flag; a world's number and entry count; a copy's count.
constexpr uint32_t kEntryBytes = 13;
// A list without entries still stores its count, hence 4 bytes for a copy and 8 for a world, whose
// number comes first.
constexpr uint32_t kWorldBytes = 8;
constexpr uint32_t kCopyBytes = 4;
} // namespace

// The order of the fields is the saved format, and ReadList must read them in the same order. The
// world's number is not part of the list: Serialize writes it for the worlds, and copies go
// without one.
void AiZip::WriteList(oxa::Serializer& serializer, const WorldZipInfo& world) const
{
    serializer.Begin();
    uint32_t count = static_cast<uint32_t>(world.m_nodes.size());
    serializer.Serialize(count);
    for (const ZipNodeInfo& node : world.m_nodes) {
        // Copied to locals because the same Serialize call also fills its argument when reading,
        // while the world here is const.
        uint32_t zone = node.m_zone, number = node.m_node;
        int32_t visitIndex = node.m_visitIndex;
        unsigned char enabled = node.m_nodeEnabled ? 1 : 0;
        serializer.Serialize(zone);
        serializer.Serialize(number);
        serializer.Serialize(visitIndex);
        serializer.Serialize(enabled);
    }
    serializer.End();
}

void AiZip::ReadList(oxa::Serializer& serializer, SaveBlock::EntryList& entries)
{
    serializer.Begin();
    uint32_t count = 0;
    serializer.Serialize(count);
    // The count comes from the saved data and decides how many entries the loop appends, so it is
    // checked first. An entry takes at least 4 + 4 + 4 + 1 = 13 bytes, so a count of 3 needs 39.
    detail::CheckSaveBlockCount(serializer, count, kEntryBytes, "Zip block: a node count is larger than its data.");
    entries.clear();
    for (uint32_t i = 0; i < count; ++i) {
        SaveBlock::Entry entry;
        unsigned char enabled = 0;
        serializer.Serialize(entry.zone);
        serializer.Serialize(entry.node);
        serializer.Serialize(entry.visitIndex);
        serializer.Serialize(enabled);
        if (enabled > 1)
            throw oxa::Exception("Zip block: a node's enabled flag is neither 0 nor 1.");
        entry.enabled = enabled == 1;
        entries.push_back(entry);
    }
    serializer.End();
}

// Writes the world count, each world's number and list, the current world, the copy count and the
// copies' lists. ReadSaveBlock must follow the same order.
void AiZip::Serialize(oxa::Serializer& serializer)
{
    if (detail::ReadAndApplySaveBlock(*this, serializer))
        return;
    uint32_t worldCount = static_cast<uint32_t>(m_worlds.size());
    serializer.Serialize(worldCount);
    for (const auto& [number, world] : m_worlds) {
        uint32_t stored = number;
        serializer.Serialize(stored);
        WriteList(serializer, world);
    }
    // -1 stands for no current world; ApplySaveBlock turns any negative value back into null.
    int32_t current = m_currentWorld ? static_cast<int32_t>(m_currentWorld->m_world) : -1;
    serializer.Serialize(current);
    uint32_t copyCount = static_cast<uint32_t>(m_worldStack.size());
    serializer.Serialize(copyCount);
    for (const WorldZipInfo& copy : m_worldStack)
        WriteList(serializer, copy);
}

// Fills only `block`, so an exception thrown halfway through leaves the worlds, the current world
// and the stack as they were.
void AiZip::ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block)
{
    block = SaveBlock{};
    uint32_t worldCount = 0;
    serializer.Serialize(worldCount);
    detail::CheckSaveBlockCount(serializer, worldCount, kWorldBytes,
                                "Zip block: the world count is larger than its data.");
    for (uint32_t i = 0; i < worldCount; ++i) {
        SaveBlock::World world;
        serializer.Serialize(world.number);
        ReadList(serializer, world.entries);
        block.worlds.push_back(std::move(world));
    }
    serializer.Serialize(block.currentWorld);
    uint32_t copyCount = 0;
    serializer.Serialize(copyCount);
    detail::CheckSaveBlockCount(serializer, copyCount, kCopyBytes,
                                "Zip block: the count of pushed worlds is larger than its data.");
    for (uint32_t i = 0; i < copyCount; ++i) {
        block.copies.emplace_back();
        ReadList(serializer, block.copies.back());
    }
}

// Matches entries by zone and node number rather than by position, so a saved list still fits when
// folders were added or removed. Entries without a node are dropped; nodes without an entry end up
// unvisited and keep their enabled flag.
void AiZip::ApplyList(WorldZipInfo& world, const SaveBlock::EntryList& entries)
{
    world.ClearVisits();
    for (const SaveBlock::Entry& entry : entries)
        if (ZipNodeInfo* const node = world.FindNode(entry.zone, entry.node)) {
            node->m_visitIndex = entry.visitIndex < 0 ? -1 : entry.visitIndex;
            node->m_nodeEnabled = entry.enabled;
        }
    // The visit order as stored, closed up where nodes went away; a node
    // stored twice counts once.
    for (uint32_t position = 0; position < world.m_nodes.size(); ++position)
        if (world.m_nodes[position].m_visitIndex >= 0)
            world.m_visited.push_back(position);
    // With stored indices 3, 0, -1 and 1 for positions 0 to 3, m_visited starts as {0, 1, 3} and
    // is sorted to {1, 3, 0}. The sort is stable, so nodes with equal indices stay in table order.
    std::stable_sort(world.m_visited.begin(), world.m_visited.end(), [&world](uint32_t a, uint32_t b) {
        return world.m_nodes[a].m_visitIndex < world.m_nodes[b].m_visitIndex;
    });
    // Renumbers without gaps, which Visit and VisitedNode rely on: in the example the indices 0, 1
    // and 3 become 0, 1 and 2.
    for (uint32_t i = 0; i < world.m_visited.size(); ++i)
        world.m_nodes[world.m_visited[i]].m_visitIndex = static_cast<int32_t>(i);
}

void AiZip::ApplySaveBlock(const SaveBlock& block)
{
    // Worlds that the block does not mention would otherwise keep the visits of the game in
    // progress.
    ClearVisits();
    for (const SaveBlock::World& stored : block.worlds)
        if (WorldZipInfo* const world = FindWorld(stored.number))
            ApplyList(*world, stored.entries);
    // A stored world whose folder no longer exists gives null, and the pushed copies are then left
    // out as well.
    m_currentWorld = block.currentWorld < 0 ? nullptr : FindWorld(static_cast<uint32_t>(block.currentWorld));
    m_worldStack.clear();
    if (m_currentWorld)
        for (const SaveBlock::EntryList& stored : block.copies) {
            // The block holds neither a world number nor thumbnails for a copy, so each starts
            // from the current world, already restored above, and ApplyList then replaces its
            // visits.
            WorldZipInfo copy = *m_currentWorld;
            ApplyList(copy, stored);
            m_worldStack.push_back(std::move(copy));
        }
    // Sent last, so listeners read the restored worlds, current world and stack.
    m_signalWorldChange.Emit();
}

// --- The flat interface ----------------------------------------------------------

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

namespace {
// Asks the context rather than the service's m_currentWorld, which is null in a world without zip
// folders and does not follow activations during a pause.
uint32_t CurrentContextWorld()
{
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetCurrent(world, zone, node);
    return world;
}
} // namespace

void ZipEnableNode(uint32_t world, uint32_t zone, uint32_t node, bool enable)
{
    AiZip::GetInstance().EnableNode(world, zone, node, enable);
}
void ZipEnableAllNodes(uint32_t world, bool enable) { AiZip::GetInstance().EnableAllNodes(world, enable); }
void ZipEnableAllNodesWorld(bool enable) { AiZip::GetInstance().EnableAllNodes(CurrentContextWorld(), enable); }
void ZipProcessNode(uint32_t world, uint32_t zone, uint32_t node) { AiZip::GetInstance().ProcessNode(world, zone, node); }
void ZipProcessAllNodes(uint32_t world) { AiZip::GetInstance().ProcessAllNodes(world); }
void ZipProcessAllNodesWorld() { AiZip::GetInstance().ProcessAllNodes(CurrentContextWorld()); }
void ZipPushCurrentWorld() { AiZip::GetInstance().PushCurrentWorld(); }
void ZipPopCurrentWorld() { AiZip::GetInstance().PopCurrentWorld(); }
// Pushes before it changes any flag, so that the copy holds the old ones and a later
// ZipPopCurrentWorld brings them back.
void ZipPushEnableCurrentWorld(bool enable)
{
    AiZip& zip = AiZip::GetInstance();
    zip.PushCurrentWorld();
    zip.EnableAllNodes(CurrentContextWorld(), enable);
}

} // namespace ai
