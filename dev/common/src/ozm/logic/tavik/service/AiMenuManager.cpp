/*
 * Runs the menus as contexts entered from a paused game and left again for it. The menu key leads
 * through OnKeyPress to OpenMenu, which records the current node and asks for a picture of it;
 * OnPreviewGrabbed then pauses the context and goes to the main menu. The way back is Resume or
 * LoadContext, and the next node to activate ends the menu state in OnNodeActivate. Most steps
 * finish in a later signal, so handlers are connected once and enabled only while awaited, while
 * m_destination, m_reloadNodeOnExit and m_lastGameNode carry the intent from one step to the next.
 * The pause and resume signals also save and restore the after effects.
 */
#include <ozm_ai_tavik/AiMenuManager.h>

#include "../core/MenuKey.h"
#include "SaveBlockReading.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/TimerManager.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/WarpEffect.h>
#include <ozm_tavik/WindowManager.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Serializer.h>
#include <base/Vector2.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace ai {

namespace {

// The variable the resume of a reloaded game clears: the view starts as the
// saved game left it, not turned toward the sub-node just left.
const char kCanOrientAfterSubnodeVariable[] = "global.state.game.can_orient_after_subnode";
// Spelled out unit by unit as 16-bit text, so the closing 0 has to be written too.
const uint16_t kVersionText[] = {'v', '1', '.', '0', '3', 0};
// Given to m_loadTimer by LoadContext when no game is paused; OnLoadTimerTick then changes the
// context.
constexpr uint32_t kFreshStartDelay = 550;

// The modes in which the menu key is not the player's: a fixed view, an
// object or the picture device in hand, a view without its contextual hand.
bool BlocksMenuKey(AiUserControls::GameMode mode)
{
    // OnKeyPress looks at GAME_MODE_STATIC before it asks here, so a press in that mode is dropped
    // only when it cannot be kept: in a menu, with the menus disabled or during a change of
    // context.
    switch (mode) {
    case AiUserControls::GAME_MODE_STATIC:
    case AiUserControls::GAME_MODE_OBJECT_INTERACTION_LOOK_AT:
    case AiUserControls::GAME_MODE_OBJECT_INTERACTION:
    case AiUserControls::GAME_MODE_PICTURE_DEVICE:
    case AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC:
    case AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL:
        return true;
    default:
        return false;
    }
}

// The after effects the menus switch off while they are shown, in the order
// they are recorded; depth of field is the fifth.
constexpr uint32_t kDepthOfFieldIndex = 4;
// The index is also the place in m_savedEffectEnabled, so saving and restoring must both go
// through here. An index from 6 up yields the haze effect: a new effect needs its own case before
// the default.
tavik::AfterEffect* AfterEffectAt(tavik::OrvoModuleBase& module, uint32_t index)
{
    switch (index) {
    case 0: return &module.GetTelescopeEffect();
    case 1: return &module.GetWarpEffect();
    case 2: return &module.GetAmuletEffect();
    case 3: return &module.GetBlurEffect();
    case kDepthOfFieldIndex: return &module.GetDepthOfFieldEffect();
    case 5: return &module.GetLensEffect();
    default: return &module.GetHazeEffect();
    }
}

// The module makes its effects with the after-effect chain: before the
// chain has started there is nothing to record or restore.
tavik::OrvoModuleBase* ModuleWithEffects()
{
    // Either singleton may be missing, so callers must be ready for a null module.
    const tavik::AfterEffectManager* const chain = tavik::AfterEffectManager::GetSingletonInstanceFast();
    if (!chain || !chain->IsInitialized())
        return nullptr;
    return tavik::OrvoModuleBase::GetSingletonInstanceFast();
}

[[noreturn]] void ThrowBadBlock(const char* what)
{
    // snprintf cuts a longer text at 159 characters and still terminates it.
    char reason[160];
    std::snprintf(reason, sizeof reason, "The menu block of the saved game is damaged: %s", what);
    throw oxa::Exception(reason);
}

} // namespace

// Reads under the scope the caller has pushed, so the same three names serve each menu node and
// the new-game node. A number the data leaves out becomes 1.
void AiMenuManager::Node::Serialize(InitStruct& init)
{
    init.ReadMember("m_world", m_world, 1u);
    init.ReadMember("m_zone", m_zone, 1u);
    init.ReadMember("m_node", m_node, 1u);
}

Ai* AiMenuManager::Create() { return CreateLogic<AiMenuManager>(); }

AiMenuManager::AiMenuManager() = default;

// ShowVersionNumber returns at once when nothing is shown, so this may follow OnDesactivate, which
// hides the version as well.
AiMenuManager::~AiMenuManager()
{
    // The window manager never owns a widget: ours leaves it before it goes.
    ShowVersionNumber(false);
}

void AiMenuManager::OnLoadInitStruct(InitStruct& init)
{
    for (uint32_t menu = 0; menu < MENU_COUNT; ++menu) {
        // With a ten-digit index the scope takes 11 + 10 + 1 characters and the terminator, 23
        // bytes in all.
        char scope[24];
        std::snprintf(scope, sizeof scope, "m_MenuNode[%u]", menu);
        init.PushScope(scope);
        m_MenuNode[menu].Serialize(init);
        init.PopScope();
    }
    init.PushScope("m_newGameNode");
    m_newGameNode.Serialize(init);
    init.PopScope();
    m_saveGame = "global.save_game";
    // Until a node is recorded or a saved block is applied, the new-game node is the one
    // LoadContext goes to.
    m_lastGameNode = m_newGameNode;
    // OnNodeActivate sets the camera from these four numbers, so they need real values before the
    // first menu opens.
    CameraGetViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
}

// Makes the connections once. The signals wanted only at certain moments are disabled as soon as
// they are connected: OpenMenu enables the grab, EnableNodeActivate the activation and OnKeyPress
// the wait for a kept key.
void AiMenuManager::OnActivate()
{
    // The delay of a fresh start runs while the contexts are paused.
    m_loadTimer.SetType(Timer::TIMER_TYPE_FREE);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &AiMenuManager::OnKeyPress);
    Connect(AfxGrabGetSignalGrab(), this, &AiMenuManager::OnPreviewGrabbed);
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiMenuManager::OnPreviewGrabbed);
    Connect(ContextGetSignalActivate(), this, &AiMenuManager::OnNodeActivate);
    DisableConnection(ContextGetSignalActivate(), this, &AiMenuManager::OnNodeActivate);
    Connect(EngineGetSignalDoFrame(), this, &AiMenuManager::OnDoFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnDoFrame);
    Connect(EngineGetSignalDoFrame(), this, &AiMenuManager::OnKeptMenuKeyFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnKeptMenuKeyFrame);
    Connect(m_loadTimer, this, &AiMenuManager::OnLoadTimerTick);
    Connect(ContextGetSignalPause(), this, &AiMenuManager::OnContextPause);
    Connect(ContextGetSignalRequestResumeEnd(), this, &AiMenuManager::OnContextResumeEnd);
    // Drops a node recorded before this activation.
    m_lastGameNode = m_newGameNode;
    ShowVersionNumber(false);
}

void AiMenuManager::OnDesactivate() { ShowVersionNumber(false); }

void AiMenuManager::SetGameStarted(bool started)
{
    m_gameStarted = started;
    // Ending the game also withdraws the right to save, but starting one does not grant it: with
    // started true, m_canSave keeps its value.
    m_canSave = m_canSave && started;
}

// The action is handed out once: reading it puts back ACTION_ON_SAVE_NONE, so a second call gets
// nothing to do.
AiMenuManager::eActionOnSave AiMenuManager::GetNextActionOnSave()
{
    const eActionOnSave action = m_nextActionOnSave;
    m_nextActionOnSave = ACTION_ON_SAVE_NONE;
    return action;
}

void AiMenuManager::GetViewport(float (&viewport)[4]) const
{
    for (int i = 0; i < 4; ++i)
        viewport[i] = m_viewport[i];
}

// Looks the object up by name on each call and accepts it only if it is the one AiSaveGame
// instance. HasInstance is asked first, so GetInstance is reached only when there is one. Whatever
// goes through here can therefore throw.
AiSaveGame& AiMenuManager::SaveGame()
{
    Ai* const object = Ai::GetAiInstance(m_saveGame);
    if (!AiSaveGame::HasInstance() || object != &AiSaveGame::GetInstance()) {
        char reason[320];
        std::snprintf(reason, sizeof reason, "The logic object '%s' is not the save-game service",
                      m_saveGame.GetName());
        throw oxa::Exception(reason);
    }
    return AiSaveGame::GetInstance();
}

// A failed save returns before anything changes, so the picture is kept and saving stays possible.
// After a success m_canSave is off until OpenMenu sets it again, and the picture is let go.
IOError AiMenuManager::SaveGame(const char* fileName, const char16_t* name)
{
    const IOError error = SaveGame().Save(fileName, name);
    if (error != IO_ERROR_NONE)
        return error;
    SaveGame().KeepSavePoint();
    m_canSave = false;
    m_lastNodePreview.Reset();
    return IO_ERROR_NONE;
}

// Loads the state without leaving the menu; the change of context is made through LoadContext.
IOError AiMenuManager::LoadGame(const char* fileName)
{
    const IOError error = SaveGame().Load(fileName);
    if (error != IO_ERROR_NONE)
        return error;
    HideResumedNodeIfStarted();
    return IO_ERROR_NONE;
}

// Like LoadGame, this changes no context itself, but it arms OnNodeActivate so that the next node
// to activate ends the menu state. After a failed load nothing is armed.
IOError AiMenuManager::StartNewGame()
{
    const IOError error = SaveGame().LoadNewGame();
    if (error != IO_ERROR_NONE)
        return error;
    HideResumedNodeIfStarted();
    EnableNodeActivate();
    return IO_ERROR_NONE;
}

// LoadContext runs whatever the load returned, and goes to m_lastGameNode as it stands after the
// attempt.
void AiMenuManager::LoadFromNextLoadFile()
{
    if (SaveGame().Load(m_nextLoadFile.c_str()) == IO_ERROR_NONE)
        HideResumedNodeIfStarted();
    LoadContext();
}

// Goes to the game node by one of two routes. With a game paused, the context resumes and
// OnContextResumeEnd makes the change; otherwise OnLoadTimerTick makes it after the delay. Input
// is off on both routes until that handler turns it on again.
void AiMenuManager::LoadContext()
{
    EnableNodeActivate();
    InputEnable(false);
    m_destination = m_lastGameNode;
    if (m_gameStarted) {
        // The paused game resumes only to be left at once for the game
        // loaded (OnContextResumeEnd).
        ContextLoadSaveGame();
        ContextResume();
        m_reloadNodeOnExit = true;
    } else {
        // Nothing is paused to come back to: the game starts on its own
        // after a short delay.
        m_reloadNodeOnExit = false;
        m_gameStarted = true;
        m_loadTimer.SetTick(kFreshStartDelay);
        // Stopped and reset first, so that a delay already running starts again from nothing.
        m_loadTimer.Stop();
        m_loadTimer.Reset();
        m_loadTimer.Start();
    }
}

// Without a reload asked for, the paused node simply carries on. With one, the resumed node is
// hidden and OnContextResumeEnd moves on to m_lastGameNode, which is why input stays off until
// then.
void AiMenuManager::Resume()
{
    // Armed before ContextResume, so that the activation which follows is heard.
    EnableNodeActivate();
    if (m_reloadNodeOnExit) {
        if (AiTransitionFade::HasInstance())
            AiTransitionFade::GetInstance().HideResumedNode(true);
        ContextLoadSaveGame();
        ContextResume();
        InputEnable(false);
        m_destination = m_lastGameNode;
    } else {
        ContextResume();
    }
}

// Goes straight to a menu's node, without the pause, the picture or the recording that OpenMenu
// brings. Since OnNodeActivate is not armed here, moving to a menu node does not end the menu
// state. The number is checked before anything changes.
void AiMenuManager::LoadMenuA(eMenu menu)
{
    if (menu >= MENU_COUNT) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "There is no menu %u: the menus are 0 to %u", menu, MENU_COUNT - 1);
        throw oxa::Exception(reason);
    }
    m_inMenu = true;
    ShowVersionNumber(true);
    m_destination = m_MenuNode[menu];
    ChangeContextTo(m_destination);
}

// Saving depends on m_canSave and loading on at least one saved game; the other menus need only a
// number in range. The load case asks the save-game service and can throw if that is missing.
bool AiMenuManager::MenuIsEnable(eMenu menu)
{
    switch (menu) {
    case MENU_SAVE: return m_canSave;
    case MENU_LOAD: return SaveGame().CountSaveGames() != 0;
    default: return menu < MENU_COUNT;
    }
}

// With m_canSave off the service is not asked at all.
bool AiMenuManager::HasUnsavedProgress() { return m_canSave && SaveGame().HasUnsavedProgress(); }

// Has to run while the game's node is still current: after the change to a menu it would record
// the menu's node and viewport instead.
void AiMenuManager::GetNodeInfo()
{
    ContextGetCurrent(m_lastGameNode.m_world, m_lastGameNode.m_zone, m_lastGameNode.m_node);
    CameraGetViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
}

// Records the picture, the time and the node together. The viewport is left as it was, so
// OnNodeActivate will set the earlier one.
void AiMenuManager::SetLastNodeInfo(orvo::Texture* texture)
{
    m_lastNodePreview = texture;
    ozm_base::GetLocalTime(m_lastNodeTime);
    ContextGetCurrent(m_lastGameNode.m_world, m_lastGameNode.m_zone, m_lastGameNode.m_node);
}

void AiMenuManager::ShowVersionNumber(bool show)
{
    // This also protects the hiding branch: m_versionShown turns true only at the end of a show,
    // when the widget exists.
    if (show == m_versionShown)
        return;
    if (show) {
        // Made at the first show and kept for later ones.
        if (!m_versionWidget) {
            m_versionWidget = std::make_unique<tavik::TextWidget>("oskerline_18", 0.45f, 0.06f, 0.43f, false,
                                                                  orvo_tools::Page::ALIGNMENT_LEFT);
            m_versionWidget->SetPosition(oxa::Vector2(0.02f, 0.0f));
            m_versionWidget->SetTextColor(1.0f, 0.88f, 0.59f);
            m_versionWidget->SetText(kVersionText);
        }
        tavik::WindowManager::GetSingletonInstance()->AddTopLevelWidget(m_versionWidget.get());
        m_versionWidget->Visible(true);
    } else {
        // The window manager may already be gone when the version is hidden, for instance from the
        // destructor.
        if (tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstanceFast())
            windows->RemoveTopLevelWidget(m_versionWidget.get());
        m_versionWidget->Visible(false);
    }
    m_versionShown = show;
}

namespace {
// m_gameLayersShown goes by the place in this table, not by layer number: layer 4 is entry 0 and
// layer 5 is entry 1.
constexpr std::array<uint32_t, 2> kGameLayers = {4, 5};
} // namespace

void AiMenuManager::HideGameLayers()
{
    // Only the first of several calls records the state. A second recording would find both layers
    // off, and RestoreGameLayers would then leave them off.
    if (!m_gameLayersHidden) {
        for (size_t i = 0; i < kGameLayers.size(); ++i)
            m_gameLayersShown[i] = NevraNodeIsLayerIndexEnable(kGameLayers[i]);
        m_gameLayersHidden = true;
    }
    for (const uint32_t layer : kGameLayers)
        NevraNodeEnableLayerIndex(layer, false);
}

// Gives each layer back its recorded state, so one that was off before the hiding stays off.
// Clearing the flag lets the next hiding record afresh.
void AiMenuManager::RestoreGameLayers()
{
    if (!m_gameLayersHidden)
        return;
    for (size_t i = 0; i < kGameLayers.size(); ++i)
        NevraNodeEnableLayerIndex(kGameLayers[i], m_gameLayersShown[i]);
    m_gameLayersHidden = false;
}

void AiMenuManager::DeleteGameFile(const char* path) { oxa::FileManager::Instance().DeleteFile(path); }

// Out of the menus the key opens them; in a menu it resumes the game, provided one has started.
// Without user controls there is no mode to respect, and only the last two checks apply.
void AiMenuManager::OnKeyPress(const tavik::KeyEvent& event)
{
    if (event.m_Key != detail::kMenuKey)
        return;
    if (AiUserControls::HasInstance()) {
        const AiUserControls::GameMode mode = AiUserControls::GetInstance().GetMode();
        if (mode == AiUserControls::GAME_MODE_STATIC && !m_inMenu && m_enabled && !ContextIsChangingContext()) {
            // A look-at holds the controls (a node's entry look, a turn to
            // what the player clicked): the press is kept for its end.
            m_menuKeyKept = true;
            EnableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnKeptMenuKeyFrame);
            return;
        }
        if (BlocksMenuKey(mode))
            return;
    }
    if (ContextIsChangingContext() || !m_enabled)
        return;
    // A press acted on now replaces a kept one, which OnKeptMenuKeyFrame then forgets on its next
    // frame.
    m_menuKeyKept = false;
    if (!m_inMenu)
        OpenMenu();
    else if (m_gameStarted)
        Resume();
}

void AiMenuManager::OnKeptMenuKeyFrame(uint32_t, uint32_t)
{
    // Asked again each frame, since any of these may have changed since the press was kept.
    if (!m_menuKeyKept || m_inMenu || !m_enabled || ContextIsChangingContext() || !AiUserControls::HasInstance()) {
        // Another node, or the menus already open: the press is forgotten.
        m_menuKeyKept = false;
        DisableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnKeptMenuKeyFrame);
        return;
    }
    const AiUserControls::GameMode mode = AiUserControls::GetInstance().GetMode();
    if (mode == AiUserControls::GAME_MODE_STATIC)
        return;
    // Cleared before OpenMenu, so one press opens the menus once.
    m_menuKeyKept = false;
    DisableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnKeptMenuKeyFrame);
    // The look-at gave the controls to something that is not the player's
    // either (an object in hand): the press goes as it would have gone then.
    if (!BlocksMenuKey(mode))
        OpenMenu();
}

// The first half of opening; OnPreviewGrabbed does the rest when the picture arrives. Nothing is
// paused through the contexts until then.
void AiMenuManager::OpenMenu()
{
    TimerManager::GetInstance()->Pause();
    // Set before the menu is on screen, so that a kept press is forgotten rather than opening the
    // menus twice.
    m_inMenu = true;
    GetNodeInfo();
    // The menus open once the picture of the node is grabbed.
    AfxGrabEnable();
    // Enabled for this one grab: the handler disables itself, so pictures grabbed at other times
    // do not open a menu.
    EnableConnection(AfxGrabGetSignalGrab(), this, &AiMenuManager::OnPreviewGrabbed);
    ozm_base::GetLocalTime(m_lastNodeTime);
    m_canSave = true;
    m_gameStarted = true;
    InputEnable(false);
}

void AiMenuManager::OnPreviewGrabbed(orvo::Texture* texture)
{
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiMenuManager::OnPreviewGrabbed);
    // The pause signal makes OnContextPause switch the after effects off, so it has to come after
    // the grab.
    ContextPause();
    InputEnable(true);
    m_destination = m_MenuNode[MENU_MAIN];
    ChangeContextTo(m_destination);
    m_lastNodePreview = texture;
}

// Ends the menu state at the first activation after EnableNodeActivate, then stops listening. The
// viewport it sets is the one taken when the menu opened or, after a load, the one from the saved
// block.
void AiMenuManager::OnNodeActivate(uint32_t, uint32_t, uint32_t)
{
    DisableConnection(ContextGetSignalActivate(), this, &AiMenuManager::OnNodeActivate);
    CameraSetViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    RestoreGameLayers();
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(true);
    m_inMenu = false;
    ShowVersionNumber(false);
}

void AiMenuManager::OnDoFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiMenuManager::OnDoFrame);
}

// The end of a fresh start: LoadContext had turned input off and set m_destination. The timer is
// stopped so that the change is made once.
void AiMenuManager::OnLoadTimerTick(Timer&)
{
    InputEnable(true);
    ChangeContextTo(m_destination);
    m_loadTimer.Stop();
}

void AiMenuManager::OnContextPause(uint32_t, uint32_t, uint32_t) { SaveAfterEffects(); }

void AiMenuManager::OnContextResumeEnd(uint32_t, uint32_t, uint32_t)
{
    // Restored before any further change of context. The flag is off when the pause found no
    // effect chain, and then there is nothing to put back.
    if (m_effectsSaved)
        RestoreAfterEffects();
    if (!m_reloadNodeOnExit)
        return;
    // Cleared before the change, so that a later plain resume stays in its node.
    m_reloadNodeOnExit = false;
    InputEnable(true);
    tavik::LoaderManager::GetSingletonInstance()->ForceNextSharedDeactivate(true);
    ResPtr canOrient(kCanOrientAfterSubnodeVariable);
    // Game data without this variable is accepted; there is then nothing to clear.
    if (canOrient.Exist())
        VariableSetValue(canOrient, false);
    ChangeContextTo(m_destination);
}

void AiMenuManager::ChangeContextTo(const Node& node)
{
    ContextChangeNoLastNodeUpdate(node.m_world, node.m_zone, node.m_node);
}

void AiMenuManager::EnableNodeActivate()
{
    EnableConnection(ContextGetSignalActivate(), this, &AiMenuManager::OnNodeActivate);
}

// Only a started game has a paused node that would come into view before it is left; a fresh start
// has none.
void AiMenuManager::HideResumedNodeIfStarted()
{
    if (m_gameStarted && AiTransitionFade::HasInstance())
        AiTransitionFade::GetInstance().HideResumedNode(true);
}

// Records the state as it finds it and then switches everything off, so a restore has to come
// between two calls.
void AiMenuManager::SaveAfterEffects()
{
    tavik::OrvoModuleBase* const module = ModuleWithEffects();
    if (!module)
        return;
    for (uint32_t i = 0; i < kAfterEffectCount; ++i) {
        tavik::AfterEffect* const effect = AfterEffectAt(*module, i);
        m_savedEffectEnabled[i] = effect->IsEnabled();
        effect->Enable(false);
    }
    if (tavik::TextureBoxRenderer* boxes = module->GetTBoxRenderer()) {
        m_savedTextureBoxEffect = boxes->GetEffectType();
        boxes->SetEffect(tavik::TextureBoxRenderer::EFFECT_NONE);
    }
    // Set only once the states are recorded; without a module the flag stays as it was.
    m_effectsSaved = true;
}

void AiMenuManager::RestoreAfterEffects()
{
    // Cleared even when the module is gone, so that this recording is not applied at a later
    // resume.
    m_effectsSaved = false;
    tavik::OrvoModuleBase* const module = ModuleWithEffects();
    if (!module)
        return;
    for (uint32_t i = 0; i < kAfterEffectCount; ++i) {
        if (i == kDepthOfFieldIndex) {
            // Depth of field comes back only where the player's option
            // still has it.
            if (!m_savedEffectEnabled[i])
                continue;
            if (AiOptionsManager::HasInstance())
                AiOptionsManager::GetInstance().EnableDOF(true);
            else
                AfxDepthOfFieldEnable();
            continue;
        }
        AfterEffectAt(*module, i)->Enable(m_savedEffectEnabled[i]);
    }
    if (tavik::TextureBoxRenderer* boxes = module->GetTBoxRenderer())
        boxes->SetEffect(m_savedTextureBoxEffect);
}

// Serves both directions: a true result from ReadAndApplySaveBlock means the block has been dealt
// with, and otherwise it is written here. The order, three node numbers between Begin and End and
// then four floats, must match ReadSaveBlock. Serialize takes references, so it is given copies
// rather than the members.
void AiMenuManager::Serialize(oxa::Serializer& serializer)
{
    if (detail::ReadAndApplySaveBlock(*this, serializer))
        return;
    uint32_t node[3] = {m_lastGameNode.m_world, m_lastGameNode.m_zone, m_lastGameNode.m_node};
    serializer.Begin();
    for (uint32_t& value : node)
        serializer.Serialize(value);
    serializer.End();
    float viewport[4] = {m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]};
    for (float& value : viewport)
        serializer.Serialize(value);
}

// Fills a local block and hands it over only after every check, so an exception leaves the
// caller's block untouched. World 255 passes and 256 is refused; the last node accepted is 65535.
void AiMenuManager::ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block)
{
    SaveBlock read;
    serializer.Begin();
    serializer.Serialize(read.m_lastGameNode.m_world);
    serializer.Serialize(read.m_lastGameNode.m_zone);
    serializer.Serialize(read.m_lastGameNode.m_node);
    serializer.End();
    for (float& value : read.m_viewport)
        serializer.Serialize(value);
    // A context is named by an 8-bit world and zone and a 16-bit node.
    if (read.m_lastGameNode.m_world > std::numeric_limits<uint8_t>::max() ||
        read.m_lastGameNode.m_zone > std::numeric_limits<uint8_t>::max() ||
        read.m_lastGameNode.m_node > std::numeric_limits<uint16_t>::max())
        ThrowBadBlock("its game node is no node");
    // These numbers go on to CameraSetViewport, so an infinity or a NaN is stopped here.
    for (const float value : read.m_viewport)
        if (!std::isfinite(value))
            ThrowBadBlock("its viewport is not a number");
    block = read;
}

// Only stores the values: the node is used by the next LoadContext or reloading Resume, the
// viewport by OnNodeActivate.
void AiMenuManager::ApplySaveBlock(const SaveBlock& block)
{
    m_lastGameNode = block.m_lastGameNode;
    for (int i = 0; i < 4; ++i)
        m_viewport[i] = block.m_viewport[i];
}

} // namespace ai
