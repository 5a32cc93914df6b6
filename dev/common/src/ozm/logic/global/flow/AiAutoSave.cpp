#include <ozm_ai_global/AiAutoSave.h>

#include "FlowCommands.h"

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Text.h>
#include <ozm_aisdk/Warning.h>

#include <base/Exception.h>

namespace ai {

Ai* AiAutoSave::Create() { return CreateLogic<AiAutoSave>(); }

AiAutoSave::AiAutoSave() = default;

void AiAutoSave::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_AutoSaveTick", m_AutoSaveTick, 36000000u);
    init.ReadMember("m_AutoSaveFileName", m_AutoSaveFileName, oxa::BasicString("autosave.ozms"));
    init.ReadMember("m_savename", m_savename, ResPtr("global.t_general.name.autosave_name"));
}

void AiAutoSave::OnActivate()
{
    Connect(AfxGrabGetSignalGrab(), this, &AiAutoSave::OnPreviewGrabbed, 0);
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiAutoSave::OnPreviewGrabbed);
    Connect(ContextGetSignalActivate(), this, &AiAutoSave::OnNodeActivate, 2);
    Connect(m_timer, this, &AiAutoSave::OnAutoSaveTime, 0);
    m_timer.SetTick(m_AutoSaveTick);
    m_timer.Start();
}

void AiAutoSave::StartCounting()
{
    EnableConnection(m_timer, this, &AiAutoSave::OnAutoSaveTime);
    m_timer.Start();
}

void AiAutoSave::OnAutoSaveTime(Timer&)
{
    // Time spent in the menus is no play: the count goes on.
    if (AiMenuManager::HasInstance() && AiMenuManager::GetInstance().IsInMenu())
        return;
    DisableConnection(m_timer, this, &AiAutoSave::OnAutoSaveTime);
    m_timer.Stop();
    m_due = true;
}

void AiAutoSave::OnNodeActivate(uint32_t world, uint32_t zone, uint32_t)
{
    if (!m_due)
        return;
    m_due = false;
    if (world == kMenuWorld && zone == kMenuZone)
        StartCounting();
    else
        AutoSave();
}

void AiAutoSave::AutoSave()
{
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().GetNodeInfo();
    AfxGrabEnable();
    EnableConnection(AfxGrabGetSignalGrab(), this, &AiAutoSave::OnPreviewGrabbed);
}

void AiAutoSave::OnPreviewGrabbed(orvo::Texture* texture)
{
    AfxGrabDisable();
    DisableConnection(AfxGrabGetSignalGrab(), this, &AiAutoSave::OnPreviewGrabbed);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().SetLastNodeInfo(texture);
    tavik::WideString name;
    // A missing display name does not cost the player the save.
    try {
        if (m_savename.Exist())
            TextGetText(m_savename, name);
    } catch (const oxa::Exception& error) {
        AI_WARNING("The autosave's name cannot be read (%s).", error.GetReason());
    }
    m_lastResult = IO_ERROR_NOT_FOUND;
    try {
        // The save faces where its picture was taken: the game is not paused,
        // so the facing the menu last kept is not the player's now.
        if (AiMenuManager::HasInstance()) {
            AiSaveGame& saveGame = AiMenuManager::GetInstance().SaveGame();
            saveGame.KeepFacing();
            m_lastResult = saveGame.Save(m_AutoSaveFileName.c_str(), name);
        }
    } catch (const oxa::Exception& error) {
        // No save-game service behind the menus: nothing is saved.
        AI_WARNING("The autosave finds no save-game service (%s).", error.GetReason());
    }
    if (m_lastResult != IO_ERROR_NONE) {
        // The game is not saved: the autosave stays due, so that the next
        // arrival on a node tries again, and the count waits for a save
        // that succeeds.
        AI_WARNING("The autosave into \"%s\" failed: %s; it is tried again at the next node.",
                   m_AutoSaveFileName.c_str(), IOErrorReason(m_lastResult));
        m_due = true;
        DisableConnection(m_timer, this, &AiAutoSave::OnAutoSaveTime);
        m_timer.Stop();
        return;
    }
    m_timer.Reset();
    StartCounting();
}

namespace {
void AutoSaveGame() { AiAutoSave::GetInstance().AutoSave(); }
} // namespace

void RegisterCommandsAutoSave() { CommandManager::AddCommand(MakeCommand("AiAutoSaveGame", &AutoSaveGame)); }

} // namespace ai
