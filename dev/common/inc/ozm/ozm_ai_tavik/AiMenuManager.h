#pragma once

#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_base/Time.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <orvo/Texture.h>

#include <array>
#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}
namespace tavik {
class TextWidget;
struct KeyEvent;
} // namespace tavik

namespace ai {

class AiSaveGame;
class InitStruct;

// The game's menus (the main menu, the in-game menu and their pages), the
// service of "global.menu_manager". The menu key pauses the game at its node
// and takes the player to the menu nodes, remembering where he was (node,
// viewport, time and a grabbed picture as the save's preview); the menus'
// own logic then moves between menu nodes, saves, loads, starts a new game
// or resumes through it.
class AiMenuManager : public Ai, public LogicSingleton<AiMenuManager> {
public:
    static constexpr char kInstanceName[] = "AiMenuManager";
    static Ai* Create();

    // A node of the game: where a menu lies, where a new game starts.
    struct Node {
        uint32_t m_world = 1;
        uint32_t m_zone = 1;
        uint32_t m_node = 1;
        void Serialize(InitStruct& init);
        bool operator==(const Node&) const = default;
    };
    // The menu nodes. The class knows the first four; the menus' logic
    // gives the others their meaning.
    enum eMenu : uint32_t { MENU_MAIN = 0, MENU_SAVE = 1, MENU_LOAD = 2, MENU_OPTIONS = 3, MENU_COUNT = 8 };
    // What the save menu does after a save; the menus' logic gives the
    // values their meaning, the class only keeps them.
    enum eActionOnSave : uint32_t { ACTION_ON_SAVE_NONE = 2 };

    AiMenuManager();
    AiMenuManager(const AiMenuManager&) = delete;
    AiMenuManager& operator=(const AiMenuManager&) = delete;
    ~AiMenuManager() override;

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    // Whether a menu is shown: the player's clicks then belong to it.
    bool IsInMenu() const { return m_inMenu; }
    void IsInMenu(bool inMenu) { m_inMenu = inMenu; }
    // While disabled the menu key does nothing.
    bool Enabled() const { return m_enabled; }
    void Enabled(bool enabled) { m_enabled = enabled; }
    bool IsGameStarted() const { return m_gameStarted; }
    // A game no longer started can no longer be saved.
    void SetGameStarted(bool started);
    bool CanSave() const { return m_canSave; }
    // Whether leaving the game now would lose anything: a game in progress
    // that moved on since it was last saved, loaded or started. The menus
    // ask before they quit or leave it only then.
    bool HasUnsavedProgress();
    void SetReloadNodeOnExit(bool reload) { m_reloadNodeOnExit = reload; }
    bool GetReloadNodeOnExit() const { return m_reloadNodeOnExit; }
    void SetNextActionOnSave(eActionOnSave action) { m_nextActionOnSave = action; }
    // The action stored, which goes back to its resting value.
    eActionOnSave GetNextActionOnSave();
    void SetLastOptionsMenu(eMenu menu) { m_lastOptionsMenu = menu; }
    eMenu GetLastOptionsMenu() const { return m_lastOptionsMenu; }

    const Node& LastGameNode() const { return m_lastGameNode; }
    const ozm_base::Time& LastNodeTime() const { return m_lastNodeTime; }
    orvo::Texture* LastNodePreview() const { return m_lastNodePreview.Get(); }
    const Node& GetMenuNode(eMenu menu) const { return m_MenuNode[menu]; }
    const Node& GetNewGameNode() const { return m_newGameNode; }
    // Where the pending change of context goes.
    const Node& GetDestination() const { return m_destination; }
    void GetViewport(float (&viewport)[4]) const;

    // The save-game service behind "global.save_game"; raises an
    // oxa::Exception when that is not the service's object.
    AiSaveGame& SaveGame();
    // A successful save leaves nothing more to save until the player
    // returns to the game.
    IOError SaveGame(const char* fileName, const char16_t* name);
    // The game is left for at the next LoadContext.
    IOError LoadGame(const char* fileName);
    IOError StartNewGame();
    void SetNextLoadFile(const char* fileName) { m_nextLoadFile = fileName ? fileName : ""; }
    const oxa::BasicString& GetNextLoadFile() const { return m_nextLoadFile; }
    // Loads the file remembered, then leaves the menus whether it loaded
    // or not.
    void LoadFromNextLoadFile();
    // Leaves the menus for the game node remembered.
    void LoadContext();
    // Leaves the menus back to the paused game.
    void Resume();
    // Goes to a menu's node; raises an oxa::Exception for a menu past the
    // last.
    void LoadMenuA(eMenu menu);
    void GoToMainMenu() { LoadMenuA(MENU_MAIN); }
    void LoadLastOptions() { LoadMenuA(m_lastOptionsMenu); }
    bool MenuIsEnable(eMenu menu);
    // Remembers the current node and the camera's viewport.
    void GetNodeInfo();
    // Remembers the current node and the time now, with a new preview.
    void SetLastNodeInfo(orvo::Texture* texture);
    void ShowVersionNumber(bool show);
    bool IsVersionShown() const { return m_versionShown; }
    // The scene's two farthest layers, where the game's panorama lies. The
    // root layers outlive every context: the main menu hides them over the
    // paused game, remembering how the game had them (once for the whole
    // stay in the menus), and the first activation of a game node after the
    // menus puts them back so, or the game would come back black.
    void HideGameLayers();
    void RestoreGameLayers();
    tavik::TextWidget* GetVersionWidget() const { return m_versionWidget.get(); }
    // Deletes the file at a virtual path; the file layer's error goes on.
    static void DeleteGameFile(const char* path);

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
        Node m_lastGameNode;
        float m_viewport[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

private:
    // The seven after effects that the menus switch off, in the order they
    // are recorded.
    static constexpr uint32_t kAfterEffectCount = 7;

    void OnKeyPress(const tavik::KeyEvent& event);
    // Opens the menus over the node, once its picture is grabbed.
    void OpenMenu();
    // A menu key kept through a look-at opens the menus when it ends.
    void OnKeptMenuKeyFrame(uint32_t timeStep, uint32_t frame);
    void OnPreviewGrabbed(orvo::Texture* texture);
    void OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnLoadTimerTick(Timer& timer);
    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextResumeEnd(uint32_t world, uint32_t zone, uint32_t node);

    void ChangeContextTo(const Node& node);
    void EnableNodeActivate();
    void HideResumedNodeIfStarted();
    void SaveAfterEffects();
    void RestoreAfterEffects();

    Node m_MenuNode[MENU_COUNT];
    Node m_newGameNode;
    bool m_inMenu = false;
    bool m_enabled = true;
    bool m_canSave = false;
    eActionOnSave m_nextActionOnSave = ACTION_ON_SAVE_NONE;
    oxa::BasicString m_nextLoadFile;
    bool m_reloadNodeOnExit = false;
    Node m_lastGameNode;
    oxa::RefPtr<orvo::Texture> m_lastNodePreview;
    ozm_base::Time m_lastNodeTime;
    eMenu m_lastOptionsMenu = MENU_OPTIONS;
    float m_viewport[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    bool m_effectsSaved = false;
    bool m_savedEffectEnabled[kAfterEffectCount] = {};
    uint32_t m_savedTextureBoxEffect = 0;
    ResPtr m_saveGame{"global.save_game"};
    Timer m_loadTimer{1000};
    Node m_destination;
    bool m_gameStarted = false;
    // The menu key was pressed while a look-at held the controls.
    bool m_menuKeyKept = false;
    bool m_versionShown = false;
    // The game layers' state before the menus hid them.
    bool m_gameLayersHidden = false;
    std::array<bool, 2> m_gameLayersShown{true, true};
    // Made on first show: objects that never show it load no font.
    std::unique_ptr<tavik::TextWidget> m_versionWidget;
};

} // namespace ai
