#include <ozm_ai_tavik/AiSaveGame.h>

#include "SaveFormat.h"
#include "SummingStream.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/StateSnapshot.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>
#include <base/StreamMemory.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ai {

namespace {

using save_format::BoundedReader;
using save_format::ByteSum;
using NativeReader = BoundedReader<oxa::BinaryReader>;
using SwappedReader = BoundedReader<oxa::BinarySwapperReader>;

constexpr uint32_t kHeaderSize = 8;
constexpr uint32_t kTrailerSize = 4;
constexpr uint32_t kOldestVersion = 2;
// The largest save file read, and so written: far above what a game writes
// (a preview, the state snapshot and the journal's pictures, a few megabytes
// at most), far below what would cost the menu or the load their time and
// memory.
constexpr uint64_t kMaxSaveFileSize = uint64_t(256) << 20;

const char16_t kNewGameSaveName[] = u"Default save game (New Game)";

// The header's byte order: false for this build's own, true for the other
// one; none for a header that is neither.
std::optional<bool> HeaderOrder(const uint8_t* header)
{
    if (std::memcmp(header, oxa::BinaryWriter::GetHeader(), kHeaderSize) == 0)
        return false;
    if (std::memcmp(header, oxa::BinarySwapperWriter::GetHeader(), kHeaderSize) == 0)
        return true;
    return std::nullopt;
}

// The time fields in the file's order.
void SerializeTime(oxa::Serializer& serializer, ozm_base::Time& time)
{
    serializer.Begin();
    for (uint32_t* field : {&time.m_Day, &time.m_DayOfWeek, &time.m_Hour, &time.m_Milliseconds, &time.m_Minute,
                            &time.m_Month, &time.m_Second, &time.m_Year})
        serializer.Serialize(*field);
    serializer.End();
}

void SerializeMatrix(oxa::Serializer& serializer, oxa::Matrix44& matrix)
{
    serializer.Begin();
    if (serializer.Serialize(matrix.m, 16, sizeof(float)) != 16)
        throw oxa::Exception("Save game: the camera is cut short.");
    serializer.End();
}

// What comes before the preview: the name and the time stamp.
void ReadQuickInfo(oxa::Serializer& reader, tavik::WideString& name, ozm_base::Time& time)
{
    save_format::ReadText16(reader, name);
    SerializeTime(reader, time);
}

// The blocks of a save file after its header and version, in their order.
// The writer, the reader and the size check each walk this one list with a
// case for every block (no default): a block added here and forgotten by one
// of them does not build.
enum class SaveBlock { Name, Time, Preview, Menu, Camera, Angles, Snapshot, Zip, Amulet, Journal };

struct SaveBlockLayout {
    SaveBlock block;
    uint32_t sinceVersion; // the first version that holds the block
    bool bracketed;        // inside a Begin / End pair of its own
};

constexpr SaveBlockLayout kSaveLayout[] = {
    {SaveBlock::Name, 2, false},     {SaveBlock::Time, 2, false},   {SaveBlock::Preview, 2, false},
    {SaveBlock::Menu, 2, false},     {SaveBlock::Camera, 2, false}, {SaveBlock::Angles, 3, false},
    {SaveBlock::Snapshot, 2, false}, {SaveBlock::Zip, 2, true},     {SaveBlock::Amulet, 2, true},
    {SaveBlock::Journal, 2, true},
};

// The version that opens the blocks; a file cut before its end is damaged,
// not of another version.
uint32_t ReadVersion(oxa::Serializer& reader)
{
    save_format::CheckCount(reader, 1, 4, "the version");
    uint32_t version = 0;
    reader.Serialize(version);
    return version;
}

bool IsKnownVersion(uint32_t version) { return version >= kOldestVersion && version <= AiSaveGame::ms_currentVersion; }

// Calls `visit` for each block a file of the version holds, in the file's
// order, inside its brackets.
template <class Visit>
void ForEachSaveBlock(oxa::Serializer& serializer, uint32_t version, Visit&& visit)
{
    for (const SaveBlockLayout& layout : kSaveLayout) {
        if (version < layout.sinceVersion)
            continue;
        if (layout.bracketed)
            serializer.Begin();
        visit(layout.block);
        if (layout.bracketed)
            serializer.End();
    }
}

// Runs `read` with the reader of the header's byte order over bytes of
// which the first `end` may be read, from the stream's position on.
template <class Read>
void WithReader(bool swapped, oxa::InputStream& stream, uint32_t end, Read&& read)
{
    if (swapped) {
        SwappedReader reader(&stream, end);
        read(reader);
    } else {
        NativeReader reader(&stream, end);
        read(reader);
    }
}

// The writer of this build's byte order, or of the other one.
std::unique_ptr<oxa::BinaryWriter> MakeWriter(oxa::OutputStream& stream, bool otherByteOrder)
{
    if (otherByteOrder)
        return std::make_unique<oxa::BinarySwapperWriter>(&stream, nullptr);
    return std::make_unique<oxa::BinaryWriter>(&stream, nullptr);
}

oxa::Vector<uint8_t> StreamBytes(oxa::OutputMemoryStream& stream)
{
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    return oxa::Vector<uint8_t>(data, data + size);
}

// The state tree as a snapshot, without header.
oxa::Vector<uint8_t> SerializeState(ResPtr& state, bool otherByteOrder)
{
    oxa::OutputMemoryStream stream;
    *MakeWriter(stream, otherByteOrder) << state;
    return StreamBytes(stream);
}

// Whether a file name stays inside "/save/".
bool IsSaveName(const char* fileName) { return save_format::IsBareFileName(fileName); }

} // namespace

// A whole file as read, before any of it reaches the services.
struct AiSaveGame::Staged {
    AiMenuManager::SaveBlock menu;
    oxa::Matrix44 camera = oxa::Matrix44::Identity;
    bool hasAngles = false;
    float pitch = 0.0f;
    float yaw = 0.0f;
    oxa::Vector<uint8_t> snapshot;
    bool swapped = false;
    AiZip::SaveBlock zip;
    AiAmuletManager::SaveBlock amulet;
    AiJournal::SaveBlock journal;
};

Ai* AiSaveGame::Create() { return CreateLogic<AiSaveGame>(); }

AiSaveGame::AiSaveGame() = default;
AiSaveGame::~AiSaveGame() = default;

void AiSaveGame::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_saveGamePath", m_saveGamePath, oxa::BasicString("/save/"));
    init.ReadMember("m_previewCompression", m_previewCompression, 53u);
    m_previewCompression = std::clamp(m_previewCompression, 1u, 255u);
    init.ReadMember("m_newGameName", m_newGameName, oxa::BasicString("default.ozms"));
    init.ReadMember("m_lastNodePitch_variable", m_lastNodePitch_variable, ResPtr("global.state.game.last_pitch"));
    init.ReadMember("m_lastNodeYaw_variable", m_lastNodeYaw_variable, ResPtr("global.state.game.last_yaw"));
    init.ReadMember("m_canOrientAfterSubnode_variable", m_canOrientAfterSubnode_variable,
                    ResPtr("global.state.game.can_orient_after_subnode"));
}

void AiSaveGame::OnActivate()
{
    // The new-game file always describes the game as it starts.
    if (const IOError error = Save(m_newGameName.c_str(), tavik::WideString(kNewGameSaveName))) {
        oxa::BasicString path;
        FullPath(path, m_newGameName.c_str());
        AI_WARNING("The new game could not be saved as \"%s\": %s.", path.c_str(), IOErrorReason(error));
    }
    // A game just started has nothing to lose.
    KeepSavePoint();
    Connect(ContextGetSignalBeforeContextLoad(), this, &AiSaveGame::OnBeforeContextLoad, 0);
    Connect(ContextGetSignalPause(), this, &AiSaveGame::OnContextPause, 0);
    Connect(ContextGetSignalRequestResumeEnd(), this, &AiSaveGame::OnContextResumeEnd, 0);
}

void AiSaveGame::FullPath(oxa::BasicString& path, const char* fileName)
{
    path = oxa::BasicString("/save/") + (fileName ? fileName : "");
}

IOError AiSaveGame::ErrorFromException(const oxa::FileException& error)
{
    switch (error.GetDiskError()) {
    case oxa::DiskDrive::ErrorFileExists:
        return IO_ERROR_FILE_EXISTS;
    case oxa::DiskDrive::ErrorFileNotFound:
    case oxa::DiskDrive::ErrorPathNotFound:
    case oxa::DiskDrive::ErrorVirtualPathNotFound:
        return IO_ERROR_NOT_FOUND;
    case oxa::DiskDrive::ErrorTooManyOpenFiles:
        return IO_ERROR_TOO_MANY_OPEN_FILES;
    case oxa::DiskDrive::ErrorAccessDenied:
        return IO_ERROR_ACCESS_DENIED;
    case oxa::DiskDrive::ErrorDiskFull:
        return IO_ERROR_DISK_FULL;
    case oxa::DiskDrive::ErrorDevice:
        return IO_ERROR_DEVICE;
    default:
        return error.GetDiskError() == 8 ? IO_ERROR_FILE_CODE_8 : IO_ERROR_OTHER;
    }
}

// ---------------------------------------------------------------------------
// Save points

void AiSaveGame::SaveStateToMemoryStream()
{
    m_stateSnapshot = std::make_unique<oxa::Vector<uint8_t>>(SerializeState(m_state, false));
    m_snapshotSwapped = false;
}

void AiSaveGame::UpdateSavePoint()
{
    ++m_savePointCount;
    SaveStateToMemoryStream();
}

void AiSaveGame::LoadStateFromMemoryStream()
{
    if (!m_stateSnapshot)
        return;
    const oxa::Vector<uint8_t>& bytes = *m_stateSnapshot;
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    WithReader(m_snapshotSwapped, stream, static_cast<uint32_t>(bytes.size()),
               [&](oxa::Serializer& reader) { reader << m_state; });
}

namespace {

// The node the menu manager would save as the game's.
AiMenuManager::Node GameNode()
{
    return AiMenuManager::HasInstance() ? AiMenuManager::GetInstance().LastGameNode() : AiMenuManager::Node();
}

// How often the journal's pages have changed, 0 before there is a journal.
uint32_t JournalRevision()
{
    return AiJournal::HasInstance() ? AiJournal::GetInstance().GetRevision() : 0;
}

} // namespace

void AiSaveGame::KeepSavePoint()
{
    m_keptSnapshot = m_stateSnapshot ? *m_stateSnapshot : oxa::Vector<uint8_t>();
    m_keptNode = GameNode();
    m_keptJournalRevision = JournalRevision();
}

bool AiSaveGame::HasUnsavedProgress() const
{
    return !m_stateSnapshot || *m_stateSnapshot != m_keptSnapshot || !(GameNode() == m_keptNode) ||
           JournalRevision() != m_keptJournalRevision;
}

void AiSaveGame::OnBeforeContextLoad(uint32_t, uint32_t, uint32_t)
{
    if (m_loadState) {
        // Loaded from a game in progress, the menus go back through the
        // paused node only to leave it: the game is restored as that node
        // goes, for the node the save was made at.
        if (AiMenuManager::HasInstance() && AiMenuManager::GetInstance().GetReloadNodeOnExit())
            return;
        RestoreLoadedGame();
        m_loadState = false;
    } else if (m_saveEnabled) {
        UpdateSavePoint();
    }
}

void AiSaveGame::KeepFacing()
{
    m_cameraMatrix = CameraGetTransformationMatrix();
    if (m_lastNodePitch_variable.Exist())
        VariableGetValue(m_lastNodePitch_variable, m_lastPitch);
    if (m_lastNodeYaw_variable.Exist())
        VariableGetValue(m_lastNodeYaw_variable, m_lastYaw);
}

void AiSaveGame::OnContextPause(uint32_t, uint32_t, uint32_t)
{
    KeepFacing();
    m_saveEnabled = false;
}

void AiSaveGame::OnContextResumeEnd(uint32_t, uint32_t, uint32_t) { m_saveEnabled = true; }

void AiSaveGame::RestoreLoadedGame()
{
    ++m_restoreCount;
    try {
        LoadStateFromMemoryStream();
    } catch (const oxa::Exception& error) {
        // Checked whole at the load: only a tree changed since can refuse it.
        AI_WARNING("The saved game's state could not be restored: %s", error.GetReason());
    }
    // The state now is the save point, in this build's own byte order, and
    // nothing of it is unsaved.
    SaveStateToMemoryStream();
    KeepSavePoint();
    if (m_lastNodePitch_variable.Exist())
        VariableSetValue(m_lastNodePitch_variable, m_lastPitch);
    if (m_lastNodeYaw_variable.Exist())
        VariableSetValue(m_lastNodeYaw_variable, m_lastYaw);
    CameraSetTransformationMatrix(m_cameraMatrix);
    // A loaded game faces where it was saved: the node it resumes keeps the
    // camera. A new game arrives at its first node as at the start.
    if (m_canOrientAfterSubnode_variable.Exist() && !m_newGameLoaded)
        VariableSetValue(m_canOrientAfterSubnode_variable, false);
    m_newGameLoaded = false;
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Initialize();
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ShowHand(true, false);
}

// ---------------------------------------------------------------------------
// Writing

std::string AiSaveGame::BuildSaveFile(const tavik::WideString& name, bool otherByteOrder)
{
    oxa::OutputMemoryStream stream;
    WriteSaveFile(stream, name, otherByteOrder);
    const oxa::Vector<uint8_t> file = StreamBytes(stream);
    return std::string(file.begin(), file.end());
}

bool AiSaveGame::WriteSaveFile(oxa::OutputStream& target, const tavik::WideString& name, bool otherByteOrder)
{
    if (!m_stateSnapshot)
        UpdateSavePoint();
    AiMenuManager& menu = AiMenuManager::GetInstance();
    AiZip& zip = AiZip::GetInstance();
    AiAmuletManager& amulet = AiAmuletManager::GetInstance();
    AiJournal& journal = AiJournal::GetInstance();

    // The snapshot in the file's byte order: the one kept when it has that
    // order, else the state as it is now.
    oxa::Vector<uint8_t> otherSnapshot;
    const oxa::Vector<uint8_t>* snapshot = m_stateSnapshot.get();
    if (otherByteOrder != m_snapshotSwapped) {
        otherSnapshot = SerializeState(m_state, otherByteOrder);
        snapshot = &otherSnapshot;
    }

    save_format::SummingStream stream(target, kMaxSaveFileSize);
    std::unique_ptr<oxa::BinaryWriter> writer = MakeWriter(stream, otherByteOrder);
    writer->WriteUniqueHeader();
    uint32_t version = ms_currentVersion;
    writer->Serialize(version);
    ForEachSaveBlock(*writer, version, [&](SaveBlock block) {
        switch (block) {
        case SaveBlock::Name:
            save_format::WriteText16(*writer, name);
            break;
        case SaveBlock::Time: {
            ozm_base::Time time = menu.LastNodeTime();
            SerializeTime(*writer, time);
            break;
        }
        case SaveBlock::Preview: {
            oxa::Vector<uint8_t> preview;
            if (menu.LastNodePreview() &&
                !save_format::EncodeJpeg(menu.LastNodePreview(), m_previewCompression, preview))
                throw oxa::Exception("Save game: the preview could not be encoded.");
            save_format::WriteBytes(*writer, preview);
            break;
        }
        case SaveBlock::Menu:
            menu.Serialize(*writer);
            break;
        case SaveBlock::Camera:
            SerializeMatrix(*writer, m_cameraMatrix);
            break;
        case SaveBlock::Angles:
            writer->Serialize(m_lastPitch);
            writer->Serialize(m_lastYaw);
            break;
        case SaveBlock::Snapshot:
            save_format::WriteBytes(*writer, *snapshot);
            break;
        case SaveBlock::Zip:
            zip.Serialize(*writer);
            break;
        case SaveBlock::Amulet:
            amulet.Serialize(*writer);
            break;
        case SaveBlock::Journal:
            journal.Serialize(*writer);
            break;
        }
    });

    uint32_t sum = stream.Sum();
    writer->Serialize(sum);
    writer.reset();
    stream.Flush();
    // A save the game writes is one it can load: past the reader's bound it
    // is refused whole, the old file kept.
    if (stream.Over())
        throw oxa::Exception("Save game: the file would be larger than the 256 MiB a save may hold; it is not written.");
    return stream.Complete();
}

IOError AiSaveGame::Save(const char* fileName, const tavik::WideString& name)
{
    if (!IsSaveName(fileName))
        return IO_ERROR_ACCESS_DENIED;
    oxa::BasicString path;
    FullPath(path, fileName);
    try {
        // A file of the snapshot's byte order: a game loaded from a file of
        // the other build saves in that build's order until its next node.
        // It goes to the temporary file as it is made: a failure on the way
        // leaves the old file as it was and removes the temporary one.
        oxa::ReplacingFile file(path.c_str());
        if (!WriteSaveFile(file.Stream(), name, m_snapshotSwapped))
            return IO_ERROR_OTHER;
        file.Commit();
    } catch (const oxa::FileException& error) {
        AI_WARNING("The game could not be saved as \"%s\": %s", fileName, error.GetReason());
        // A save is written, not looked for: a folder that cannot be reached
        // (not mounted, gone, a path too long) is one the save cannot be
        // written into, not a save that "cannot be found".
        const IOError result = ErrorFromException(error);
        return result == IO_ERROR_NOT_FOUND ? IO_ERROR_ACCESS_DENIED : result;
    } catch (const oxa::Exception& error) {
        AI_WARNING("The game could not be saved as \"%s\": %s", fileName, error.GetReason());
        return IO_ERROR_OTHER;
    }
    return IO_ERROR_NONE;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Skips `count` values of `width` bytes, refusing them when they run past
// what the reader has left.
void SkipDeclared(oxa::Serializer& reader, oxa::InputStream& stream, uint32_t count, uint32_t width, const char* what)
{
    save_format::CheckCount(reader, count, width, what);
    stream.Skip(count * width);
}

// A u32 count read, then that many values of `width` bytes skipped.
void SkipCounted(oxa::Serializer& reader, oxa::InputStream& stream, uint32_t width, const char* what)
{
    uint32_t count = 0;
    reader.Serialize(count);
    SkipDeclared(reader, stream, count, width, what);
}

// A file judged by its header and the sizes it declares, from its start,
// before any of it is summed or held: its size fields are read and what they
// size (the name, the preview, the snapshot, the journal's texts and
// pictures) is skipped, so a file whose blocks do not end at its trailer,
// or larger than any save, costs a few reads, whatever its size. A version
// of unknown layout is refused as such after its first bytes; every other
// reason for refusing is damage.
IOError CheckDeclaredSizes(const char* path, bool& swapped)
{
    try {
        oxa::InputFileStream stream(path);
        const uint64_t size = stream.GetSize();
        if (size < kHeaderSize + kTrailerSize || size > kMaxSaveFileSize)
            return IO_ERROR_DAMAGED_FILE;
        uint8_t header[kHeaderSize];
        if (stream.Read(header, kHeaderSize) != kHeaderSize)
            return IO_ERROR_OTHER;
        const std::optional<bool> order = HeaderOrder(header);
        if (!order)
            return IO_ERROR_DAMAGED_FILE;
        swapped = *order;
        const auto end = static_cast<uint32_t>(size - kTrailerSize);
        bool known = true;
        WithReader(swapped, stream, end, [&](oxa::Serializer& reader) {
            const uint32_t version = ReadVersion(reader);
            known = IsKnownVersion(version);
            if (!known)
                return;
            ForEachSaveBlock(reader, version, [&](SaveBlock block) {
                switch (block) {
                case SaveBlock::Name:
                    SkipCounted(reader, stream, 2, "the name's length");
                    break;
                case SaveBlock::Time:
                    SkipDeclared(reader, stream, 1, 8 * 4, "the time");
                    break;
                case SaveBlock::Preview:
                    SkipCounted(reader, stream, 1, "the preview's size");
                    break;
                case SaveBlock::Menu:
                    // The node and the viewport.
                    SkipDeclared(reader, stream, 1, 3 * 4 + 4 * 4, "the menu's block");
                    break;
                case SaveBlock::Camera:
                    SkipDeclared(reader, stream, 1, 16 * 4, "the camera");
                    break;
                case SaveBlock::Angles:
                    SkipDeclared(reader, stream, 1, 2 * 4, "the camera's angles");
                    break;
                case SaveBlock::Snapshot:
                    SkipCounted(reader, stream, 1, "the state snapshot's size");
                    break;
                case SaveBlock::Zip: {
                    // Worlds of numbered entry lists, the current world, then
                    // the pushed copies' entry lists.
                    constexpr uint32_t kZipEntry = 13;
                    uint32_t worlds = 0;
                    reader.Serialize(worlds);
                    save_format::CheckCount(reader, worlds, 8, "the zip's world count");
                    for (uint32_t i = 0; i < worlds; ++i) {
                        SkipDeclared(reader, stream, 1, 4, "a zip world");
                        SkipCounted(reader, stream, kZipEntry, "a zip world's node count");
                    }
                    SkipDeclared(reader, stream, 1, 4, "the current zip world");
                    uint32_t copies = 0;
                    reader.Serialize(copies);
                    save_format::CheckCount(reader, copies, 4, "the zip's copy count");
                    for (uint32_t i = 0; i < copies; ++i)
                        SkipCounted(reader, stream, kZipEntry, "a zip copy's node count");
                    break;
                }
                case SaveBlock::Amulet:
                    SkipCounted(reader, stream, 3 * 4, "the amulet's node count");
                    break;
                case SaveBlock::Journal:
                    // The page count is not stored: pages run to the trailer,
                    // at most as many as a journal can have.
                    for (uint32_t page = 0; stream.GetPosition() < end; ++page) {
                        if (page == AiJournal::kMaxPages)
                            throw oxa::Exception("Save game: the journal runs past its last page.");
                        SkipCounted(reader, stream, 2, "a journal text's length");
                        uint8_t stored = 0;
                        reader.Serialize(stored);
                        if (stored)
                            SkipCounted(reader, stream, 1, "a journal picture's size");
                        SkipDeclared(reader, stream, 1, 1, "a journal page");
                    }
                    break;
                }
            });
        });
        // A version of unknown layout is left out unread: neither summed
        // nor listed, and its load is refused.
        if (!known)
            return IO_ERROR_UNSUPPORTED_VERSION;
        if (known && stream.GetPosition() != end)
            return IO_ERROR_DAMAGED_FILE;
    } catch (const oxa::FileException& error) {
        return AiSaveGame::ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_DAMAGED_FILE;
    }
    return IO_ERROR_NONE;
}

} // namespace

IOError AiSaveGame::AllocBufferFile(const char* path, oxa::Vector<uint8_t>& buffer)
{
    buffer.clear();
    try {
        oxa::InputFileStream stream(path);
        const uint64_t size = stream.GetSize();
        // Also a file that grew since it was judged.
        if (size > kMaxSaveFileSize)
            return IO_ERROR_DAMAGED_FILE;
        buffer.resize(static_cast<size_t>(size));
        if (size && stream.Read(buffer.data(), static_cast<uint32_t>(size)) != size)
            return IO_ERROR_OTHER;
    } catch (const oxa::FileException& error) {
        return ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_OTHER;
    }
    return IO_ERROR_NONE;
}

namespace {

// The trailer against the byte sum of what precedes it, in the byte order
// of the header, which gives `swapped`.
IOError CheckTrailer(const uint8_t* header, const uint8_t* trailer, uint32_t sum, bool& swapped)
{
    const std::optional<bool> order = HeaderOrder(header);
    if (!order)
        return IO_ERROR_DAMAGED_FILE;
    swapped = *order;
    uint32_t stored = 0;
    std::memcpy(&stored, trailer, sizeof stored);
    if (swapped)
        stored = __builtin_bswap32(stored);
    return stored == sum ? IO_ERROR_NONE : IO_ERROR_DAMAGED_FILE;
}

// The state snapshot, read whole into a tree of nothing: it must parse and
// fill exactly its bytes.
void ReadSnapshot(oxa::Serializer& reader, bool swapped, oxa::Vector<uint8_t>& bytes)
{
    save_format::ReadBytes(reader, bytes, "the state snapshot's size");
    oxa::InputMemoryStream inner(bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::unique_ptr<tavik::ContainerResource> scratch(tavik::ContainerResource::Create());
    scratch->SetName("dummy_container");
    ResPtr handle(scratch.get());
    WithReader(swapped, inner, static_cast<uint32_t>(bytes.size()),
               [&](oxa::Serializer& snapshotReader) { snapshotReader << handle; });
    if (inner.GetPosition() != bytes.size())
        throw oxa::Exception("Save game: the state snapshot does not fill its size.");
}

// The check of a file held whole.
IOError CheckSum(const oxa::Vector<uint8_t>& file, bool& swapped)
{
    if (file.size() < kHeaderSize + kTrailerSize)
        return IO_ERROR_DAMAGED_FILE;
    const size_t body = file.size() - kTrailerSize;
    return CheckTrailer(file.data(), file.data() + body, ByteSum(file.data(), body), swapped);
}

// The check of a file read piece by piece, so that a listing of large saves
// sums each piece while it is still in the cache and holds none whole.
IOError CheckFileSum(const char* path, bool& swapped)
{
    constexpr uint32_t kPiece = 1u << 18;
    if (const IOError error = CheckDeclaredSizes(path, swapped))
        return error;
    try {
        oxa::InputFileStream stream(path);
        const uint64_t size = stream.GetSize();
        if (size < kHeaderSize + kTrailerSize || size > kMaxSaveFileSize)
            return IO_ERROR_DAMAGED_FILE;
        std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(size, kPiece)));
        uint8_t header[kHeaderSize];
        uint32_t sum = 0;
        for (uint64_t left = size - kTrailerSize, done = 0; left > 0;) {
            const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(left, kPiece));
            if (stream.Read(piece.data(), count) != count)
                return IO_ERROR_OTHER;
            if (done == 0)
                std::memcpy(header, piece.data(), kHeaderSize);
            sum += ByteSum(piece.data(), count);
            left -= count;
            done += count;
        }
        uint8_t trailer[kTrailerSize];
        if (stream.Read(trailer, kTrailerSize) != kTrailerSize)
            return IO_ERROR_OTHER;
        return CheckTrailer(header, trailer, sum, swapped);
    } catch (const oxa::FileException& error) {
        return AiSaveGame::ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_OTHER;
    }
}

} // namespace

IOError AiSaveGame::DoCheckSum(const char* path)
{
    bool swapped = false;
    return CheckFileSum(path, swapped);
}

IOError AiSaveGame::ReadFile(const oxa::Vector<uint8_t>& file, Staged& staged) const
{
    if (const IOError error = CheckSum(file, staged.swapped))
        return error;
    // The trailer is no part of what the readers may reach.
    const uint32_t end = static_cast<uint32_t>(file.size() - kTrailerSize);
    oxa::InputMemoryStream stream(file.data(), end);
    stream.Skip(kHeaderSize);
    IOError result = IO_ERROR_NONE;
    try {
        WithReader(staged.swapped, stream, end, [&](oxa::Serializer& reader) {
            const uint32_t version = ReadVersion(reader);
            if (!IsKnownVersion(version)) {
                result = IO_ERROR_UNSUPPORTED_VERSION;
                return;
            }
            staged.hasAngles = false;
            ForEachSaveBlock(reader, version, [&](SaveBlock block) {
                switch (block) {
                case SaveBlock::Name: {
                    tavik::WideString name;
                    save_format::ReadText16(reader, name);
                    break;
                }
                case SaveBlock::Time: {
                    ozm_base::Time time;
                    SerializeTime(reader, time);
                    break;
                }
                case SaveBlock::Preview: {
                    uint32_t previewSize = 0;
                    reader.Serialize(previewSize);
                    save_format::CheckCount(reader, previewSize, 1, "the preview's size");
                    stream.Skip(previewSize);
                    break;
                }
                case SaveBlock::Menu:
                    AiMenuManager::ReadSaveBlock(reader, staged.menu);
                    break;
                case SaveBlock::Camera:
                    SerializeMatrix(reader, staged.camera);
                    break;
                case SaveBlock::Angles:
                    staged.hasAngles = true;
                    reader.Serialize(staged.pitch);
                    reader.Serialize(staged.yaw);
                    break;
                case SaveBlock::Snapshot:
                    ReadSnapshot(reader, staged.swapped, staged.snapshot);
                    break;
                case SaveBlock::Zip:
                    AiZip::ReadSaveBlock(reader, staged.zip);
                    break;
                case SaveBlock::Amulet:
                    AiAmuletManager::ReadSaveBlock(reader, staged.amulet);
                    break;
                case SaveBlock::Journal:
                    staged.journal.pageCount = AiJournal::GetInstance().GetNumberOfPages();
                    AiJournal::ReadSaveBlock(reader, staged.journal);
                    break;
                }
            });
            if (stream.GetPosition() != end)
                throw oxa::Exception("Save game: the blocks do not end at the trailer.");
        });
    } catch (const oxa::Exception&) {
        return IO_ERROR_DAMAGED_FILE;
    }
    return result;
}

void AiSaveGame::Apply(Staged& staged)
{
    // Every service is found before any is changed.
    AiMenuManager& menu = AiMenuManager::GetInstance();
    AiZip& zip = AiZip::GetInstance();
    AiAmuletManager& amulet = AiAmuletManager::GetInstance();
    AiJournal& journal = AiJournal::GetInstance();
    menu.ApplySaveBlock(staged.menu);
    m_cameraMatrix = staged.camera;
    if (staged.hasAngles) {
        m_lastPitch = staged.pitch;
        m_lastYaw = staged.yaw;
    }
    m_stateSnapshot = std::make_unique<oxa::Vector<uint8_t>>(std::move(staged.snapshot));
    m_snapshotSwapped = staged.swapped;
    zip.ApplySaveBlock(staged.zip);
    amulet.ApplySaveBlock(staged.amulet);
    journal.ApplySaveBlock(staged.journal);
    m_loadState = true;
    m_newGameLoaded = false;
}

IOError AiSaveGame::Load(const char* fileName)
{
    if (!IsSaveName(fileName))
        return IO_ERROR_ACCESS_DENIED;
    oxa::BasicString path;
    FullPath(path, fileName);
    // Judged before it is read whole: a damaged file costs a few reads.
    bool swapped = false;
    if (const IOError error = CheckDeclaredSizes(path.c_str(), swapped))
        return error;
    oxa::Vector<uint8_t> file;
    if (const IOError error = AllocBufferFile(path.c_str(), file))
        return error;
    try {
        Staged staged;
        if (const IOError error = ReadFile(file, staged))
            return error;
        Apply(staged);
    } catch (const oxa::Exception& error) {
        // A service missing: none was changed.
        AI_WARNING("The saved game \"%s\" could not be loaded: %s", fileName, error.GetReason());
        return IO_ERROR_OTHER;
    }
    return IO_ERROR_NONE;
}

IOError AiSaveGame::LoadNewGame()
{
    const IOError error = Load(m_newGameName.c_str());
    if (error == IO_ERROR_NONE)
        m_newGameLoaded = true;
    return error;
}

IOError AiSaveGame::EnumSaveGames(SaveGameList& list)
{
    list.clear();
    oxa::List<oxa::PathObject> found;
    try {
        oxa::FileManager::Instance().GetFileList("/save/*.ozms", found);
    } catch (const oxa::FileException& error) {
        return ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_OTHER;
    }
    for (const oxa::PathObject& entry : found) {
        const char* fileName = entry.GetLocalPath();
        if (m_newGameName == fileName)
            continue;
        oxa::BasicString path;
        FullPath(path, fileName);
        bool swapped = false;
        if (CheckFileSum(path.c_str(), swapped) != IO_ERROR_NONE)
            continue;
        try {
            oxa::InputFileStream stream(path.c_str());
            const uint32_t end = static_cast<uint32_t>(stream.GetSize() - kTrailerSize);
            stream.Skip(kHeaderSize);
            SaveGameInfo info;
            bool listed = false;
            WithReader(swapped, stream, end, [&](oxa::Serializer& reader) {
                uint32_t version = 0;
                reader.Serialize(version);
                // Judged above; a file rewritten meanwhile is left out.
                if (!IsKnownVersion(version))
                    return;
                ReadQuickInfo(reader, info.m_name, info.m_time);
                listed = true;
            });
            if (listed) {
                info.m_fileName = fileName;
                list.push_back(std::move(info));
            }
        } catch (const oxa::Exception&) {
            // A file that went meanwhile, or whose start is damaged, is left out.
        }
    }
    // Newest first; saves of the same time keep their listing order.
    list.sort([](const SaveGameInfo& a, const SaveGameInfo& b) { return b.m_time < a.m_time; });
    return IO_ERROR_NONE;
}

uint32_t AiSaveGame::CountSaveGames()
{
    SaveGameList list;
    EnumSaveGames(list);
    return static_cast<uint32_t>(list.size());
}

IOError AiSaveGame::DeleteSavedGame(const char* fileName)
{
    if (!IsSaveName(fileName))
        return IO_ERROR_ACCESS_DENIED;
    oxa::BasicString path;
    FullPath(path, fileName);
    try {
        oxa::FileManager::Instance().DeleteFile(path.c_str());
    } catch (const oxa::FileException& error) {
        return ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_OTHER;
    }
    return IO_ERROR_NONE;
}

IOError AiSaveGame::GetPreview(oxa::RefPtr<orvo::Texture>& preview, const char* fileName)
{
    if (!IsSaveName(fileName))
        return IO_ERROR_ACCESS_DENIED;
    oxa::BasicString path;
    FullPath(path, fileName);
    try {
        // Only the start of the file is read; its sum is not checked here.
        oxa::InputFileStream stream(path.c_str());
        const uint64_t size = stream.GetSize();
        uint8_t header[kHeaderSize];
        if (size > kMaxSaveFileSize || stream.Read(header, kHeaderSize) != kHeaderSize)
            return IO_ERROR_DAMAGED_FILE;
        const std::optional<bool> swapped = HeaderOrder(header);
        if (!swapped)
            return IO_ERROR_DAMAGED_FILE;
        oxa::Vector<uint8_t> jpeg;
        WithReader(*swapped, stream, static_cast<uint32_t>(size), [&](oxa::Serializer& reader) {
            uint32_t version = 0;
            reader.Serialize(version);
            tavik::WideString name;
            ozm_base::Time time;
            ReadQuickInfo(reader, name, time);
            save_format::ReadBytes(reader, jpeg, "the preview's size");
        });
        if (jpeg.empty())
            return IO_ERROR_DAMAGED_FILE;
        oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromMemory(
            "jpg", static_cast<uint32_t>(jpeg.size()), jpeg.data(), nullptr, orvo::AccessPermissions(0), nullptr,
            gfx_tools::FormatHint{0}));
        if (!texture)
            return IO_ERROR_DAMAGED_FILE;
        preview = texture;
    } catch (const oxa::FileException& error) {
        return ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_DAMAGED_FILE;
    }
    return IO_ERROR_NONE;
}

void RegisterCommandsSaveGame()
{
    CommandManager::AddCommand(
        MakeCommand("SaveGameUpdateSavePoint", +[] { AiSaveGame::GetInstance().UpdateSavePoint(); }));
}

} // namespace ai
