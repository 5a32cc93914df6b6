#include "world/SaveBlockBytes.h"
#include <test_support/DebuggerCapture.h>
#include "world/ServiceWorld.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/TimerManager.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/WarpEffect.h>
#include <ozm_tavik/WindowManager.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiMenuManager;
using ai::AiUserControls;
using Menu = AiMenuManager;
using Node = AiMenuManager::Node;

constexpr tavik::KeyEvent::KeyType kEscape = 72;

// Every entry of the menu manager's init file, in its order: the main menu
// at w6_z01_n031, the save menu at w6_z01_n030, the load menu at w2_z03_n040,
// the others at 1, 1, 1; a new game at w6_z01_n021.
std::string MenuInit()
{
    const Node nodes[] = {{6, 1, 31}, {6, 1, 30}, {2, 3, 40}, {1, 1, 1}, {1, 1, 1},
                          {1, 1, 1},  {1, 1, 1},  {1, 1, 1},  {6, 1, 21}};
    std::string text;
    for (size_t i = 0; i < std::size(nodes); ++i) {
        const std::string scope = i < Menu::MENU_COUNT ? "m_MenuNode[" + std::to_string(i) + "]" : "m_newGameNode";
        text += scope + ".m_world(u32, " + std::to_string(nodes[i].m_world) + ")\n" + scope + ".m_zone(u32, " +
                std::to_string(nodes[i].m_zone) + ")\n" + scope + ".m_node(u32, " + std::to_string(nodes[i].m_node) +
                ")\n";
    }
    return text;
}

// The menu manager of the global context with the services a game has
// beside it: the user controls, the transition fade, zip travel, the amulet
// manager, the journal and the save-game service, which saves the new game
// as it starts; input running. The tests play at w6_z01_n021, where a new
// game starts.
class MenuManagerTest : public ServiceWorld {
protected:
    void SetUp() override
    {
        ServiceWorld::SetUp();
        tavik::InputManager::Init(nullptr);
        auto* cursors = Add(new tavik::CursorResource(), "cursor");
        auto* hand = new tavik::CursorResource();
        hand->SetName("hand_cursor");
        cursors->AddResource(hand);
        AddGlobal(AiUserControls::Create(), "user_controls", "");
        // Its cross-fades end at the first frame: the menus' own handling of
        // the input is what these tests watch.
        AddGlobal(ai::AiTransitionFade::Create(), "ai_transition_fade", "m_fadingTime(float, 0)\n");
        m_Menu = static_cast<Menu*>(AddGlobal(Menu::Create(), "menu_manager", MenuInit()));
        MakeService<ai::AiZip>("zip", "");
        MakeService<ai::AiAmuletManager>("amulet_manager", "");
        MakeJournal(2);
        AddGlobal(ai::AiSaveGame::Create(), "save_game", "");
    }
    void TearDown() override
    {
        tavik::InputManager::DestroySingletonInstance();
        ServiceWorld::TearDown();
        tavik::WindowManager::DestroySingletonInstance();
    }

    ai::Ai* AddGlobal(ai::Ai* object, const char* name, const std::string& init)
    {
        return &AddGlobalService(*this, object, name, init);
    }

    // Input taken back to none disabled, as a running game has it.
    static void FreeInput()
    {
        while (tavik::InputManager::GetSingletonInstance()->GetDisableCount() > 0)
            ai::InputEnable(true);
    }
    static int32_t InputDisables() { return tavik::InputManager::GetSingletonInstance()->GetDisableCount(); }

    // In the game at w6_z01_n021, its first frames run.
    void Play()
    {
        Enter();
        Frames(2);
        FreeInput();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(16);
    }
    static void Press(tavik::KeyEvent::KeyType key)
    {
        tavik::KeyEvent event;
        event.m_Key = key;
        ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(event);
    }
    // The menu key in the game, then the picture grabbed and the frames of
    // the change to the main menu.
    void OpenMenus(orvo::Texture* picture)
    {
        Press(kEscape);
        ai::AfxGrabGetSignalGrab().Emit(picture);
        Frames(2);
    }
    // The main menu's activation hides the scene's two farthest layers, the
    // game's panorama, over the paused game; the root layers outlive every
    // context, so only the way back to the game shows them again.
    void HideGameLayersAsTheMainMenuDoes() { m_Menu->HideGameLayers(); }
    static std::vector<bool> GameLayersShown()
    {
        return {ai::NevraNodeIsLayerIndexEnable(4), ai::NevraNodeIsLayerIndexEnable(5)};
    }
    static std::string Current()
    {
        oxa::BasicString name;
        ai::ContextGetCurrent(name);
        return name.c_str();
    }

    Menu* m_Menu = nullptr;
};

TEST_F(MenuManagerTest, TheMenuKeyGrabsThePictureThenPausesTheGameForTheMainMenu)
{
    Play();
    ai::CameraSetViewport(0.0f, 0.1f, 1.0f, 0.8f);
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    Press(kEscape - 1);
    EXPECT_FALSE(m_Menu->IsInMenu());

    Press(kEscape);
    // Waiting for the grab: timers held, input off, where the player was kept.
    EXPECT_TRUE(m_Menu->IsInMenu());
    EXPECT_TRUE(m_Menu->IsGameStarted());
    EXPECT_TRUE(m_Menu->CanSave());
    EXPECT_TRUE(ai::TimerManager::GetInstance()->IsPaused());
    EXPECT_EQ(1, InputDisables());
    EXPECT_EQ((Node{6, 1, 21}), m_Menu->LastGameNode());
    EXPECT_NE(0u, m_Menu->LastNodeTime().m_Year);
    float viewport[4];
    m_Menu->GetViewport(viewport);
    EXPECT_FLOAT_EQ(0.1f, viewport[1]);
    EXPECT_FLOAT_EQ(0.8f, viewport[3]);
    EXPECT_EQ("w6_z01_n021", Current());

    ai::AfxGrabGetSignalGrab().Emit(picture.Get());
    EXPECT_EQ(picture.Get(), m_Menu->LastNodePreview());
    EXPECT_EQ((Node{6, 1, 31}), m_Menu->GetDestination());
    Frames(2);
    EXPECT_EQ("w6_z01_n031", Current());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetPausedContext()->GetName());
    // The menu node's own activation gives input back, and the transition
    // fade its own once its cross-fade has ended, a frame later.
    Frames(1);
    EXPECT_EQ(0, InputDisables());
    // Only one grab was asked for.
    oxa::RefPtr<orvo::Texture> other(orvo_tools::CreateDiffuseTexture(8, 0));
    ai::AfxGrabGetSignalGrab().Emit(other.Get());
    EXPECT_EQ(picture.Get(), m_Menu->LastNodePreview());
    // The menus are no node of the game: the last node is not theirs.
    oxa::BasicString lastNode;
    ai::ContextGetLastNode(lastNode);
    EXPECT_STREQ("", lastNode.c_str());
}

TEST_F(MenuManagerTest, TheMenuKeyDoesNothingInTheBlockingModesDuringAChangeOrWhileDisabled)
{
    Play();
    AiUserControls& controls = AiUserControls::GetInstance();
    for (AiUserControls::GameMode mode :
         {AiUserControls::GAME_MODE_STATIC, AiUserControls::GAME_MODE_OBJECT_INTERACTION_LOOK_AT,
          AiUserControls::GAME_MODE_OBJECT_INTERACTION, AiUserControls::GAME_MODE_PICTURE_DEVICE,
          AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC, AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL}) {
        controls.SetMode(mode);
        Press(kEscape);
        EXPECT_FALSE(m_Menu->IsInMenu()) << mode;
    }
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    m_Menu->Enabled(false);
    Press(kEscape);
    EXPECT_FALSE(m_Menu->IsInMenu());
    m_Menu->Enabled(true);
    ai::ContextChange(6, 1, 30);
    Press(kEscape);
    EXPECT_FALSE(m_Menu->IsInMenu());
    Frames(2);
    FreeInput();
    // Nothing was asked of the grab or the timers along the way.
    EXPECT_FALSE(ai::TimerManager::GetInstance()->IsPaused());
    EXPECT_FALSE(m_Menu->CanSave());
    Press(kEscape);
    EXPECT_TRUE(m_Menu->IsInMenu());
}

TEST_F(MenuManagerTest, TheMenuKeyPressedDuringALookAtOpensTheMenusWhenTheLookEnds)
{
    Play();
    AiUserControls& controls = AiUserControls::GetInstance();
    // A node's entry look holds the controls still: the press is kept.
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    Press(kEscape);
    Frames(3);
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_FALSE(ai::TimerManager::GetInstance()->IsPaused());
    // The look over, the player has the controls: the menus open.
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    Frames(1);
    EXPECT_TRUE(m_Menu->IsInMenu());
    EXPECT_TRUE(ai::TimerManager::GetInstance()->IsPaused());
}

TEST_F(MenuManagerTest, AMenuKeyKeptThroughALookAtIsForgottenWithTheNodeOrAnObjectInHand)
{
    Play();
    AiUserControls& controls = AiUserControls::GetInstance();
    // The look ends with an object in hand: not the player's menu key then.
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    Press(kEscape);
    controls.SetMode(AiUserControls::GAME_MODE_OBJECT_INTERACTION);
    Frames(1);
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    Frames(2);
    EXPECT_FALSE(m_Menu->IsInMenu());
    // The player is taken to another node meanwhile.
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    Press(kEscape);
    ai::ContextChange(6, 1, 30);
    Frames(2);
    FreeInput();
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    Frames(2);
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_FALSE(ai::TimerManager::GetInstance()->IsPaused());
}

TEST_F(MenuManagerTest, ResumingLeavesTheMenusForThePausedGame)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    ai::CameraSetViewport(0.0f, 0.2f, 1.0f, 0.6f);
    // The game itself keeps its nearer game layer off: it stays so.
    ai::NevraNodeEnableLayerIndex(4, false);
    OpenMenus(picture.Get());
    HideGameLayersAsTheMainMenuDoes();
    // The menus move between their nodes and show the version meanwhile;
    // the game stays hidden behind them, also when the main menu shows
    // again.
    ai::CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);
    m_Menu->LoadMenuA(Menu::MENU_SAVE);
    EXPECT_TRUE(m_Menu->IsVersionShown());
    Frames(2);
    EXPECT_EQ("w6_z01_n030", Current());
    HideGameLayersAsTheMainMenuDoes();
    EXPECT_EQ(std::vector<bool>({false, false}), GameLayersShown());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetPausedContext()->GetName());
    EXPECT_THROW(m_Menu->LoadMenuA(Menu::MENU_COUNT), oxa::Exception);

    // The menu key again: back to the game, as it was.
    Press(kEscape);
    Frames(2);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_FALSE(m_Menu->IsVersionShown());
    EXPECT_FALSE(Manager()->IsLoadingSaveGame());
    EXPECT_FALSE(ai::TimerManager::GetInstance()->IsPaused());
    float x, y, width, height;
    ai::CameraGetViewport(x, y, width, height);
    EXPECT_FLOAT_EQ(0.2f, y);
    EXPECT_FLOAT_EQ(0.6f, height);
    EXPECT_EQ(std::vector<bool>({false, true}), GameLayersShown()) << "as the game had them";
    // The transition fade's cross-fade has ended a frame later.
    Frames(1);
    EXPECT_EQ(0, InputDisables());
    // The one-shot activation handler has run: a later node change leaves
    // the menu state alone.
    m_Menu->IsInMenu(true);
    ChangeTo(6, 1, 30);
    Frames(1);
    EXPECT_TRUE(m_Menu->IsInMenu());
}

TEST_F(MenuManagerTest, ResumingWithAReloadGoesOnToTheSavedGamesNode)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    // What a load of the saved game would have left: its node.
    Menu::SaveBlock block;
    block.m_lastGameNode = Node{6, 1, 30};
    m_Menu->ApplySaveBlock(block);
    m_Menu->SetReloadNodeOnExit(true);
    tavik::LoaderManager::GetSingletonInstance()->ForceNextSharedDeactivate(false);
    auto* canOrient = new tavik::VariableResource();
    canOrient->SetName("can_orient_after_subnode");
    canOrient->InitValue(ozm_base::Any(true));
    ai::ResPtr("global.state.game").Cast<tavik::ContainerResource>()->AddChild(canOrient);

    Press(kEscape);
    EXPECT_TRUE(ai::AiTransitionFade::GetInstance().IsHidingResumedNode());
    EXPECT_TRUE(Manager()->IsLoadingSaveGame());
    EXPECT_EQ((Node{6, 1, 30}), m_Menu->GetDestination());
    Frame(16);
    // The paused game resumed, and at its end was left for the saved node.
    EXPECT_FALSE(m_Menu->GetReloadNodeOnExit());
    EXPECT_TRUE(tavik::LoaderManager::GetSingletonInstance()->IsSharedDeactivateForced());
    EXPECT_EQ("w6_z01_n021", Current());
    bool orient = true;
    ai::VariableGetValue(ai::ResPtr("global.state.game.can_orient_after_subnode"), orient);
    EXPECT_FALSE(orient);
    Frames(3);
    EXPECT_EQ("w6_z01_n030", Current());
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_EQ(0, InputDisables());
}

TEST_F(MenuManagerTest, LoadingBeforeAnyGameStartsTheGameAfterItsDelay)
{
    Play();
    // The game starts in the main menu: nothing paused, no game started.
    m_Menu->GoToMainMenu();
    Frames(2);
    ASSERT_EQ("w6_z01_n031", Current());
    HideGameLayersAsTheMainMenuDoes();
    FreeInput();
    Press(kEscape);
    EXPECT_TRUE(m_Menu->IsInMenu());
    EXPECT_FALSE(m_Menu->IsGameStarted());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());

    EXPECT_EQ(ai::IO_ERROR_NONE, m_Menu->StartNewGame());
    // No game was started: nothing to hide.
    EXPECT_FALSE(ai::AiTransitionFade::GetInstance().IsHidingResumedNode());
    m_Menu->LoadContext();
    EXPECT_TRUE(m_Menu->IsGameStarted());
    EXPECT_FALSE(m_Menu->GetReloadNodeOnExit());
    EXPECT_EQ((Node{6, 1, 21}), m_Menu->GetDestination());
    EXPECT_EQ(1, InputDisables());
    // The delay runs on through the menus' pause of the timers.
    ai::TimerManager::GetInstance()->Pause();
    for (int i = 0; i < 34; ++i)
        Frame(16);
    EXPECT_EQ("w6_z01_n031", Current());
    Frames(3);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_FALSE(m_Menu->IsVersionShown());
    EXPECT_EQ(std::vector<bool>({true, true}), GameLayersShown());
}

TEST_F(MenuManagerTest, LoadingFromAStartedGameReloadsThroughThePausedOne)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    HideGameLayersAsTheMainMenuDoes();
    // A game saved at w6_z01_n030, its journal holding a page.
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    journal.SetText(0, u"saved");
    Menu::SaveBlock block;
    block.m_lastGameNode = Node{6, 1, 30};
    m_Menu->ApplySaveBlock(block);
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    block.m_lastGameNode = Node{6, 1, 21};
    m_Menu->ApplySaveBlock(block);
    journal.SetText(0, u"current");

    m_Menu->SetNextLoadFile("slot.ozms");
    EXPECT_STREQ("slot.ozms", m_Menu->GetNextLoadFile().c_str());
    m_Menu->LoadFromNextLoadFile();
    EXPECT_TRUE(ai::AiSaveGame::GetInstance().GetLoadState());
    EXPECT_EQ(u"saved", journal.GetText(0));
    EXPECT_EQ((Node{6, 1, 30}), m_Menu->GetDestination());
    EXPECT_TRUE(ai::AiTransitionFade::GetInstance().IsHidingResumedNode());
    EXPECT_TRUE(m_Menu->GetReloadNodeOnExit());
    EXPECT_TRUE(Manager()->IsLoadingSaveGame());
    Frames(4);
    EXPECT_EQ("w6_z01_n030", Current());
    // The saved game was restored as its node loaded.
    EXPECT_FALSE(ai::AiSaveGame::GetInstance().GetLoadState());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_EQ(0, InputDisables());
    EXPECT_EQ(std::vector<bool>({true, true}), GameLayersShown());
}

// The paused node the menus go back through is left at once: the loaded
// game takes over at the node it was saved at, facing as it was saved.
TEST_F(MenuManagerTest, AGameLoadedFromAGameInProgressFacesWhereItWasSaved)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    ai::CameraSetYaw(40.0f);
    OpenMenus(picture.Get());
    HideGameLayersAsTheMainMenuDoes();
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    m_Menu->Resume();
    Frames(4);
    ASSERT_EQ("w6_z01_n021", Current());
    FreeInput();
    ai::CameraSetYaw(100.0f);
    OpenMenus(picture.Get());
    HideGameLayersAsTheMainMenuDoes();

    const uint32_t restores = ai::AiSaveGame::GetInstance().GetRestoreCount();
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->LoadGame("slot.ozms"));
    m_Menu->LoadContext();
    Frames(6);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_EQ(restores + 1, ai::AiSaveGame::GetInstance().GetRestoreCount());
    EXPECT_NEAR(40.0f, ai::CameraGetYaw(), 0.01f);
}

// With no game started (the program's first menus) the loaded game faces
// where it was saved too.
TEST_F(MenuManagerTest, AGameLoadedAtAFreshStartFacesWhereItWasSaved)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    ai::CameraSetYaw(40.0f);
    OpenMenus(picture.Get());
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    m_Menu->Resume();
    Frames(4);
    ASSERT_EQ("w6_z01_n021", Current());
    // As at the program's start: the main menu, no game started.
    m_Menu->SetGameStarted(false);
    m_Menu->GoToMainMenu();
    Frames(2);
    ASSERT_EQ("w6_z01_n031", Current());
    ai::CameraSetYaw(100.0f);

    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->LoadGame("slot.ozms"));
    m_Menu->LoadContext();
    for (int i = 0; i < 40; ++i)
        Frame(16);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_NEAR(40.0f, ai::CameraGetYaw(), 0.01f);
}

// The menus ask before a game is lost only when it moved on since it was
// last saved, loaded or started: a state changed with its save point, or
// another node.
TEST_F(MenuManagerTest, OnlyProgressSinceTheLastSaveIsUnsaved)
{
    // The game as it starts holds a chapter.
    auto* chapter = new tavik::VariableResource();
    chapter->SetName("chapter");
    chapter->InitValue(ozm_base::Any(1u));
    ai::ResPtr("global.state.game").Cast<tavik::ContainerResource>()->AddChild(chapter);
    ai::AiSaveGame& saves = ai::AiSaveGame::GetInstance();
    saves.UpdateSavePoint();
    saves.KeepSavePoint();
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    EXPECT_TRUE(m_Menu->CanSave());
    EXPECT_FALSE(m_Menu->HasUnsavedProgress()) << "a game just started";
    m_Menu->Resume();
    Frames(4);
    FreeInput();

    const ai::ResPtr chapterVariable("global.state.game.chapter");
    ai::VariableSetValue(chapterVariable, 2u);
    saves.UpdateSavePoint();
    OpenMenus(picture.Get());
    EXPECT_TRUE(m_Menu->HasUnsavedProgress()) << "a state changed";
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    EXPECT_FALSE(m_Menu->HasUnsavedProgress());
    m_Menu->Resume();
    Frames(4);
    FreeInput();
    OpenMenus(picture.Get());
    EXPECT_TRUE(m_Menu->CanSave());
    EXPECT_FALSE(m_Menu->HasUnsavedProgress()) << "back in the game, nothing done since the save";

    // The journal's notes and pictures are what a save holds too: one made
    // in play is progress, the same note typed again is none.
    const auto backInTheMenus = [&] {
        m_Menu->Resume();
        Frames(4);
        FreeInput();
        OpenMenus(picture.Get());
    };
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    journal.SetText(0, u"Chest open");
    EXPECT_TRUE(m_Menu->HasUnsavedProgress()) << "a note";
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    backInTheMenus();
    journal.SetText(0, u"Chest open");
    EXPECT_FALSE(m_Menu->HasUnsavedProgress()) << "the same note";
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(1, picture.Get()));
    EXPECT_TRUE(m_Menu->HasUnsavedProgress()) << "a picture";
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    backInTheMenus();
    ASSERT_FALSE(m_Menu->HasUnsavedProgress());
    journal.ClearPage(0);
    EXPECT_TRUE(m_Menu->HasUnsavedProgress()) << "a page torn out";
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    backInTheMenus();

    // A save of the service alone (an autosave's) is not the player's.
    ai::VariableSetValue(chapterVariable, 3u);
    saves.UpdateSavePoint();
    ASSERT_EQ(ai::IO_ERROR_NONE, saves.Save("other.ozms", tavik::WideString(u"Other")));
    EXPECT_TRUE(m_Menu->HasUnsavedProgress());
    Menu::SaveBlock elsewhere;
    elsewhere.m_lastGameNode = Node{6, 1, 30};
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    m_Menu->Resume();
    Frames(4);
    FreeInput();
    OpenMenus(picture.Get());
    ASSERT_FALSE(m_Menu->HasUnsavedProgress());
    m_Menu->ApplySaveBlock(elsewhere);
    EXPECT_TRUE(m_Menu->HasUnsavedProgress()) << "another node";

    // A loaded game is the player's as it was saved.
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->LoadGame("slot.ozms"));
    m_Menu->LoadContext();
    Frames(6);
    ASSERT_EQ("w6_z01_n021", Current());
    FreeInput();
    OpenMenus(picture.Get());
    EXPECT_FALSE(m_Menu->HasUnsavedProgress()) << "a game just loaded";
}

TEST_F(MenuManagerTest, SavingAndTheMenusAvailable)
{
    Play();
    EXPECT_FALSE(m_Menu->MenuIsEnable(Menu::MENU_SAVE));
    // Without a saved game the load menu is shut.
    EXPECT_FALSE(m_Menu->MenuIsEnable(Menu::MENU_LOAD));
    EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_MAIN));
    EXPECT_TRUE(m_Menu->MenuIsEnable(static_cast<Menu::eMenu>(7)));
    EXPECT_FALSE(m_Menu->MenuIsEnable(static_cast<Menu::eMenu>(8)));

    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_SAVE));
    EXPECT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    // Saved once: nothing more to save until the player comes back.
    EXPECT_FALSE(m_Menu->MenuIsEnable(Menu::MENU_SAVE));
    EXPECT_EQ(nullptr, m_Menu->LastNodePreview());
    EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_LOAD));

    m_Menu->SetGameStarted(true);
    Press(kEscape);
    Frames(2);
    OpenMenus(picture.Get());
    EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_SAVE));
    m_Menu->SetGameStarted(true);
    EXPECT_TRUE(m_Menu->CanSave());
    m_Menu->SetGameStarted(false);
    EXPECT_FALSE(m_Menu->CanSave());
    m_Menu->SetGameStarted(true);
    EXPECT_FALSE(m_Menu->CanSave());

    m_Menu->SetNextActionOnSave(static_cast<Menu::eActionOnSave>(0));
    EXPECT_EQ(0u, m_Menu->GetNextActionOnSave());
    EXPECT_EQ(Menu::ACTION_ON_SAVE_NONE, m_Menu->GetNextActionOnSave());
    EXPECT_EQ(Menu::MENU_OPTIONS, m_Menu->GetLastOptionsMenu());
    EXPECT_EQ((Node{2, 3, 40}), m_Menu->GetMenuNode(Menu::MENU_LOAD));
    m_Menu->SetLastOptionsMenu(static_cast<Menu::eMenu>(5));
    m_Menu->LoadLastOptions();
    EXPECT_EQ((Node{1, 1, 1}), m_Menu->GetDestination());
}

TEST_F(MenuManagerTest, AFailedSaveKeepsTheSaveMenuAndReportsTheCode)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    const struct {
        std::string fileName;
        ai::IOError expected;
    } cases[] = {{"a/b.ozms", ai::IO_ERROR_ACCESS_DENIED},
                 {"..", ai::IO_ERROR_ACCESS_DENIED},
                 {std::string(300, 's') + ".ozms", ai::IO_ERROR_ACCESS_DENIED}};
    oxa::test::DebuggerCapture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, m_Menu->SaveGame(c.fileName.c_str(), u"Slot")) << c.fileName;
        EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_SAVE)) << c.fileName;
        EXPECT_EQ(picture.Get(), m_Menu->LastNodePreview()) << c.fileName;
    }
    // The path too long is named with the file and the fault.
    EXPECT_TRUE(capture.Contains("The game could not be saved as \"" + std::string(300, 's'))) << capture.Text();
    // The save drive gone: the save cannot be written, and says where.
    oxa::FileManager::Instance().Unmount("/save/");
    EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, m_Menu->SaveGame("slot.ozms", u"Slot"));
    EXPECT_TRUE(capture.Contains("The game could not be saved as \"slot.ozms\"")) << capture.Text();
    EXPECT_TRUE(m_Menu->MenuIsEnable(Menu::MENU_SAVE));
    EXPECT_EQ(picture.Get(), m_Menu->LastNodePreview());
}

TEST_F(MenuManagerTest, AFailedLoadLeavesTheMenusAndTheGameAsTheyWere)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    journal.SetText(0, u"saved");
    ASSERT_EQ(ai::IO_ERROR_NONE, m_Menu->SaveGame("slot.ozms", u"Slot"));
    journal.SetText(0, u"current");
    const std::string good = m_Save.ReadText("slot.ozms");
    // A byte changed under the trailer; the file cut short and sealed again,
    // which only reading it all finds.
    std::string changed = good;
    changed[changed.size() / 2] ^= 0x20;
    std::string cut = good.substr(0, good.size() - 9);
    uint32_t sum = 0;
    for (const char byte : cut)
        sum += static_cast<uint8_t>(byte);
    cut.append(reinterpret_cast<const char*>(&sum), 4);

    auto unchanged = [&](const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(m_Menu->IsInMenu());
        EXPECT_FALSE(ai::AiSaveGame::GetInstance().GetLoadState());
        EXPECT_FALSE(Manager()->IsLoadingSaveGame());
        EXPECT_FALSE(ai::AiTransitionFade::GetInstance().IsHidingResumedNode());
        EXPECT_EQ(u"current", journal.GetText(0));
        EXPECT_EQ((Node{6, 1, 21}), m_Menu->LastGameNode());
        Frames(2);
        EXPECT_EQ("w6_z01_n031", Current());
        ASSERT_NE(nullptr, Manager()->GetPausedContext());
        EXPECT_STREQ("w6_z01_n021", Manager()->GetPausedContext()->GetName());
    };
    for (const std::string& damaged : {changed, cut}) {
        m_Save.WriteText("bad.ozms", damaged);
        EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, m_Menu->LoadGame("bad.ozms"));
        unchanged("load " + std::to_string(damaged.size()));
    }
    EXPECT_EQ(ai::IO_ERROR_NOT_FOUND, m_Menu->LoadGame("missing.ozms"));
    unchanged("missing");
    m_Save.WriteText("default.ozms", changed);
    EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, m_Menu->StartNewGame());
    unchanged("new game");

    // The load menu's own path goes on into the game whatever the load
    // gave: here the game as it was, at its node again.
    m_Save.WriteText("bad.ozms", cut);
    m_Menu->SetNextLoadFile("bad.ozms");
    m_Menu->LoadFromNextLoadFile();
    EXPECT_FALSE(ai::AiSaveGame::GetInstance().GetLoadState());
    Frames(4);
    EXPECT_EQ("w6_z01_n021", Current());
    EXPECT_FALSE(m_Menu->IsInMenu());
    EXPECT_EQ(u"current", journal.GetText(0));
}

TEST_F(MenuManagerTest, TheLastNodeInfoAndTheDeletionOfAGameFile)
{
    Play();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    const int32_t references = picture->GetRefCount();
    ChangeTo(6, 1, 30);
    m_Menu->SetLastNodeInfo(picture.Get());
    EXPECT_EQ(picture.Get(), m_Menu->LastNodePreview());
    EXPECT_EQ(references + 1, picture->GetRefCount());
    EXPECT_EQ((Node{6, 1, 30}), m_Menu->LastGameNode());
    EXPECT_NE(0u, m_Menu->LastNodeTime().m_Year);
    m_Menu->SetLastNodeInfo(nullptr);
    EXPECT_EQ(references, picture->GetRefCount());

    m_Data.WriteText("saves/old.ozms", "old");
    ASSERT_TRUE(oxa::FileManager::Instance().FileExists("/gamedata/saves/old.ozms"));
    Menu::DeleteGameFile("/gamedata/saves/old.ozms");
    EXPECT_FALSE(oxa::FileManager::Instance().FileExists("/gamedata/saves/old.ozms"));
    EXPECT_THROW(Menu::DeleteGameFile("/gamedata/saves/old.ozms"), oxa::FileException);
}

TEST_F(MenuManagerTest, TheSaveGameHandleMustNameTheService)
{
    Play();
    EXPECT_EQ(&ai::AiSaveGame::GetInstance(), &m_Menu->SaveGame());
    // Another logic object under the service's name is refused.
    ai::ResPtr service("global.save_game");
    service.GetPtr();
    service.Delete();
    AddGlobal(ai::AiTransitionFade::Create(), "save_game", "");
    EXPECT_THROW(m_Menu->SaveGame(), oxa::Exception);
    EXPECT_THROW(m_Menu->SaveGame("slot.ozms", u"Slot"), oxa::Exception);
}

TEST_F(MenuManagerTest, TheAfterEffectsAreOffInTheMenusAndComeBackWithTheGame)
{
    Play();
    tavik::OrvoModuleBase& module = *tavik::OrvoModuleBase::GetSingletonInstance();
    tavik::TextureBoxRenderer& boxes = *module.GetTBoxRenderer();
    module.GetTelescopeEffect().Enable(true);
    module.GetBlurEffect().Enable(true);
    module.GetHazeEffect().Enable(true);
    module.GetLensEffect().Enable(false);
    // Depth of field comes back through the options service when there is
    // one; without it as the pass itself allows, here where the device runs
    // pixel shaders.
    orvo::Configuration& config = *orvo::Configuration::Get();
    const bool shaders = config.caps.opengl.pixel_shader_supported;
    config.caps.opengl.pixel_shader_supported = true;
    ai::AfxDepthOfFieldEnable();
    ASSERT_TRUE(module.GetDepthOfFieldEffect().IsEnabled());
    boxes.SetEffect(tavik::TextureBoxRenderer::EFFECT_PROJECTOR);
    const std::vector<tavik::AfterEffect*> effects = {
        &module.GetTelescopeEffect(), &module.GetWarpEffect(), &module.GetAmuletEffect(), &module.GetBlurEffect(),
        &module.GetDepthOfFieldEffect(), &module.GetLensEffect(), &module.GetHazeEffect()};
    auto enabled = [&] {
        std::vector<bool> states;
        for (tavik::AfterEffect* effect : effects)
            states.push_back(effect->IsEnabled());
        return states;
    };
    const std::vector<bool> before = enabled();

    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    OpenMenus(picture.Get());
    EXPECT_EQ(std::vector<bool>(7, false), enabled());
    EXPECT_EQ(tavik::TextureBoxRenderer::EFFECT_NONE, boxes.GetEffectType());
    // Moving between the menus keeps them off.
    m_Menu->LoadMenuA(Menu::MENU_SAVE);
    Frames(2);
    EXPECT_EQ(std::vector<bool>(7, false), enabled());

    Press(kEscape);
    Frames(2);
    EXPECT_EQ(before, enabled());
    EXPECT_EQ(tavik::TextureBoxRenderer::EFFECT_PROJECTOR, boxes.GetEffectType());
    config.caps.opengl.pixel_shader_supported = shaders;
}

TEST_F(MenuManagerTest, TheVersionShowsOnceAtTheTopOfTheWidgets)
{
    m_Menu->ShowVersionNumber(true);
    m_Menu->ShowVersionNumber(true);
    tavik::TextWidget* version = m_Menu->GetVersionWidget();
    ASSERT_NE(nullptr, version);
    const tavik::WindowManager::WidgetList& top = tavik::WindowManager::GetSingletonInstance()->GetTopLevelWidgets();
    EXPECT_EQ(1, std::count(top.begin(), top.end(), version));
    EXPECT_TRUE(version->IsVisible());
    tavik::WideString text;
    version->GetText(text);
    EXPECT_TRUE(text == u"v1.03");
    EXPECT_FLOAT_EQ(0.02f, version->GetPosition().x);
    m_Menu->ShowVersionNumber(false);
    m_Menu->ShowVersionNumber(false);
    EXPECT_FALSE(tavik::WindowManager::GetSingletonInstance()->IsTopLevelWidget(version));
    EXPECT_FALSE(version->IsVisible());
    // Deactivation and destruction take a shown widget away.
    m_Menu->ShowVersionNumber(true);
    m_Menu->OnDesactivate();
    EXPECT_FALSE(tavik::WindowManager::GetSingletonInstance()->IsTopLevelWidget(version));
    m_Menu->ShowVersionNumber(true);
    ai::ResPtr handle("global.menu_manager");
    handle.GetPtr();
    handle.Delete();
    EXPECT_TRUE(tavik::WindowManager::GetSingletonInstance()->GetTopLevelWidgets().empty());
}

TEST_F(MenuManagerTest, TheSaveBlockHoldsTheGameNodeAndTheViewport)
{
    Menu::SaveBlock block;
    block.m_lastGameNode = Node{4, 2, 130};
    const float viewport[4] = {0.0f, 0.125f, 1.0f, 0.75f};
    std::memcpy(block.m_viewport, viewport, sizeof viewport);
    m_Menu->ApplySaveBlock(block);
    const std::string bytes = WriteBlock(*m_Menu);
    ASSERT_EQ(28u, bytes.size());
    uint32_t node[3];
    float stored[4];
    std::memcpy(node, bytes.data(), sizeof node);
    std::memcpy(stored, bytes.data() + 12, sizeof stored);
    EXPECT_EQ(4u, node[0]);
    EXPECT_EQ(2u, node[1]);
    EXPECT_EQ(130u, node[2]);
    EXPECT_EQ(0, std::memcmp(viewport, stored, sizeof stored));

    // Read back into a fresh manager: the same block, and the same bytes.
    std::unique_ptr<ai::Ai> other(Menu::Create());
    Menu& copy = static_cast<Menu&>(*other);
    ReadInto(copy, bytes);
    EXPECT_EQ((Node{4, 2, 130}), copy.LastGameNode());
    EXPECT_EQ(bytes, WriteBlock(copy));
}

TEST_F(MenuManagerTest, ADamagedSaveBlockIsRefusedAndChangesNothing)
{
    Menu::SaveBlock good;
    good.m_lastGameNode = Node{6, 1, 21};
    m_Menu->ApplySaveBlock(good);
    const std::string bytes = WriteBlock(*m_Menu);
    auto with = [&](size_t offset, const void* value, size_t size) {
        std::string changed = bytes;
        std::memcpy(changed.data() + offset, value, size);
        return changed;
    };
    const uint32_t world = 256, node = 70000;
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const std::string cases[] = {bytes.substr(0, 27), bytes.substr(0, 8), "",
                                 with(0, &world, 4),  with(4, &world, 4),  with(8, &node, 4),
                                 with(12, &nan, 4),   with(24, &infinity, 4)};
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.size());
        Menu::SaveBlock staged;
        staged.m_lastGameNode = Node{9, 9, 9};
        EXPECT_THROW(ReadBlock<Menu>(damaged, staged), oxa::Exception);
        EXPECT_EQ((Node{9, 9, 9}), staged.m_lastGameNode);
        EXPECT_THROW(ReadInto(*m_Menu, damaged), oxa::Exception);
        EXPECT_EQ(bytes, WriteBlock(*m_Menu));
    }
}

} // namespace
} // namespace ai_logic_test
