#pragma once

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Text.h>

#include <ozm_base/Time.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <memory>
#include <string>

namespace orvo {
class Texture;
}

namespace oxa {
class FileException;
class OutputStream;
class Serializer;
} // namespace oxa

namespace ai {

class InitStruct;

// Saving and loading games, the service of "global.save_game". A save file
// "/save/<name>" holds the name and time of the save, a preview picture, the
// camera, a snapshot of "global.state" taken at the last node change and the
// blocks of the menu manager, zip travel, the amulet manager and the
// journal, then the byte sum of all of it. A loaded game takes effect at the
// next context load.
class AiSaveGame : public Ai, public LogicSingleton<AiSaveGame> {
public:
    static constexpr char kInstanceName[] = "AiSaveGame";
    // The version Save writes; Load reads 2 and 3.
    static constexpr uint32_t ms_currentVersion = 3;
    static Ai* Create();

    // One entry of a listing.
    struct SaveGameInfo {
        oxa::BasicString m_fileName; // without folder
        tavik::WideString m_name;    // as the save stores it
        ozm_base::Time m_time;
    };
    using SaveGameList = oxa::List<SaveGameInfo>;

    AiSaveGame();
    AiSaveGame(const AiSaveGame&) = delete;
    AiSaveGame& operator=(const AiSaveGame&) = delete;
    ~AiSaveGame() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // File names are bare names inside "/save/": an empty one, one holding a
    // separator, "." or ".." is refused with IO_ERROR_ACCESS_DENIED.
    //
    // Writes the whole file at once: a failed or interrupted save leaves the
    // previous file as it was.
    IOError Save(const char* fileName, const tavik::WideString& name);
    // Reads and checks the whole file; only when all of it reads are the
    // services given its blocks, and the game is restored at the next
    // context load. A failure changes nothing.
    IOError Load(const char* fileName);
    IOError LoadNewGame();
    // The valid saves but the new-game one, newest first; damaged files are
    // left out.
    IOError EnumSaveGames(SaveGameList& list);
    uint32_t CountSaveGames();
    IOError DeleteSavedGame(const char* fileName);
    // The preview of a save as a new texture; IO_ERROR_DAMAGED_FILE when it
    // has none or it does not decode.
    IOError GetPreview(oxa::RefPtr<orvo::Texture>& preview, const char* fileName);

    // Takes a new snapshot of the state now.
    void UpdateSavePoint();
    // How many snapshots were taken so far.
    uint32_t GetSavePointCount() const { return m_savePointCount; }
    // The save point now, the menu manager's last game node and the
    // journal's pages are what the player has saved: his own save, a game
    // loaded or started.
    void KeepSavePoint();
    // Whether the game has moved on since KeepSavePoint: its save point, its
    // node or the journal's notes and pictures differ. The facing alone is
    // no progress.
    bool HasUnsavedProgress() const;
    // Takes the facing the next save holds: the camera and the last node's
    // angles now. The menu takes it as it pauses the game, a save made in
    // play (the autosave) as it is made.
    void KeepFacing();
    // Between a successful load and the next context load.
    bool GetLoadState() const { return m_loadState; }
    // How many loaded games have been restored so far: a caller that keeps
    // state across a pause tells by it whether a loaded game took over.
    uint32_t GetRestoreCount() const { return m_restoreCount; }
    const oxa::BasicString& SaveGameDirectory() const { return m_saveGamePath; }
    const oxa::BasicString& GetNewGameName() const { return m_newGameName; }
    // "/save/" + fileName.
    static void FullPath(oxa::BasicString& path, const char* fileName);

    // The whole file at a virtual path, its byte sum checked: 0, 2 or the
    // file's error.
    static IOError DoCheckSum(const char* path);
    // The file in a buffer of its own.
    static IOError AllocBufferFile(const char* path, oxa::Vector<uint8_t>& buffer);
    static IOError ErrorFromException(const oxa::FileException& error);

    // The bytes Save writes, trailer included. The other byte order makes the
    // file of a build of the other endianness, whose state snapshot is the
    // state as it is now.
    std::string BuildSaveFile(const tavik::WideString& name, bool otherByteOrder);

private:
    struct Staged;

    // The whole file, trailer included, into the stream as it is made; false
    // when the stream took less than all of it.
    bool WriteSaveFile(oxa::OutputStream& stream, const tavik::WideString& name, bool otherByteOrder);
    IOError ReadFile(const oxa::Vector<uint8_t>& file, Staged& staged) const;
    void Apply(Staged& staged);
    void OnBeforeContextLoad(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextResumeEnd(uint32_t world, uint32_t zone, uint32_t node);
    void SaveStateToMemoryStream();
    void LoadStateFromMemoryStream();
    void RestoreLoadedGame();

    // The services whose blocks a save holds are reached as their single
    // instances.
    ResPtr m_state{"global.state"};
    ResPtr m_lastNodePitch_variable{"global.state.game.last_pitch"};
    ResPtr m_lastNodeYaw_variable{"global.state.game.last_yaw"};
    ResPtr m_canOrientAfterSubnode_variable{"global.state.game.can_orient_after_subnode"};
    oxa::BasicString m_saveGamePath{"/save/"};
    oxa::BasicString m_newGameName{"default.ozms"};
    // The serialised state of the last save point, and whether its values
    // are in the other byte order (a loaded file of such a build).
    std::unique_ptr<oxa::Vector<uint8_t>> m_stateSnapshot;
    bool m_snapshotSwapped = false;
    bool m_saveEnabled = true;
    bool m_loadState = false;
    // The game loaded is the new game's.
    bool m_newGameLoaded = false;
    uint32_t m_restoreCount = 0;
    oxa::Matrix44 m_cameraMatrix = oxa::Matrix44::Identity;
    float m_lastPitch = 0.0f;
    float m_lastYaw = 0.0f;
    uint32_t m_previewCompression = 53;
    uint32_t m_savePointCount = 0;
    // The save point and the node that the last save or restored game held.
    oxa::Vector<uint8_t> m_keptSnapshot;
    AiMenuManager::Node m_keptNode;
    uint32_t m_keptJournalRevision = 0;
};

// The script command "SaveGameUpdateSavePoint".
void RegisterCommandsSaveGame();

} // namespace ai
