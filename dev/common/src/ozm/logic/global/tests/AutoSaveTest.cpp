#include "world/GlobalServices.h"
#include "world/ServiceWorld.h"

#include <ozm_ai_global/AiAutoSave.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/VariableResource.h>

#include <orvo/Texture.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiAutoSave;

// The save-game service and the services whose blocks a save holds, the
// autosave as a global logic object counting a tick of 5000 ms, and a node
// of world 3 and the menus' node w6_z06_n011 to arrive at.
class AutoSaveTest : public ServiceWorld {
protected:
    void SetUp() override
    {
        ServiceWorld::SetUp();
        ai::InitAi_global();
        tavik::ContainerResource* game = ai::ResPtr("global.state.game").Cast<tavik::ContainerResource>();
        for (const char* name : {"last_pitch", "last_yaw"}) {
            auto* variable = new tavik::VariableResource();
            variable->SetName(name);
            variable->InitValue(ozm_base::Any(0.0f));
            game->AddChild(variable);
        }
        for (const auto& [world, zone, node] : {std::tuple{3, 1, 10}, {6, 6, 11}})
            WriteNode(world, zone, node, "plain", "node_type(normal)\nfov(60)\n", "{orientations\n}\n");
        MakeService<ai::AiMenuManager>("menu_manager", "");
        MakeService<ai::AiZip>("zip", "");
        MakeService<ai::AiAmuletManager>("amulet_manager", "");
        MakeJournal(1);
        MakeService<ai::AiSaveGame>("save_game", "");
        Enter();
        m_Preview = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
    }
    AiAutoSave& Start(const std::string& name = "autosave.ozms")
    {
        return MakeService<AiAutoSave>("auto_save", "m_AutoSaveTick(u32, 5000)\nm_AutoSaveFileName(string, " + name +
                                                        ")\nm_savename(string, NULL)\n");
    }
    void Play(uint32_t ms)
    {
        for (; ms >= 100; ms -= 100)
            Frame(100);
        if (ms)
            Frame(ms);
    }
    static bool Grabbing() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetGrabEffect().IsEnabled(); }
    // The frame grab delivers its picture.
    void Grab() { ai::AfxGrabGetSignalGrab().Emit(m_Preview.Get()); }
    bool Saved() const { return !m_Save.ReadText("autosave.ozms").empty(); }
    static void Arrive(uint8_t world, uint8_t zone, uint16_t node)
    {
        Manager()->ContextChange(tavik::ContextIdentifier(world, zone, node));
        Manager()->Update();
    }

    oxa::RefPtr<orvo::Texture> m_Preview;
};

TEST_F(AutoSaveTest, ADueAutosaveWaitsForTheNextNodeAndSavesWithAGrabbedPreview)
{
    AiAutoSave& autosave = Start();
    // The tick passes in a menu: nothing is due, and the count goes on.
    ai::AiMenuManager::GetInstance().IsInMenu(true);
    Play(5100);
    EXPECT_FALSE(autosave.IsDue());
    ai::AiMenuManager::GetInstance().IsInMenu(false);
    Play(5100);
    EXPECT_TRUE(autosave.IsDue());
    EXPECT_FALSE(autosave.IsCounting());
    Play(20000);
    EXPECT_FALSE(Grabbing()) << "staying on the node saves nothing";

    Arrive(3, 1, 10);
    EXPECT_FALSE(autosave.IsDue());
    EXPECT_TRUE(Grabbing());
    EXPECT_FALSE(Saved());
    Grab();
    EXPECT_FALSE(Grabbing());
    EXPECT_TRUE(Saved());
    EXPECT_EQ(m_Preview.Get(), ai::AiMenuManager::GetInstance().LastNodePreview());
    EXPECT_TRUE(autosave.IsCounting());
    // A later grab is someone else's.
    const std::string saved = m_Save.ReadText("autosave.ozms");
    Grab();
    EXPECT_EQ(saved, m_Save.ReadText("autosave.ozms"));
}

TEST_F(AutoSaveTest, TheMenusNodeDropsADueAutosaveAndTheCommandSavesAtOnce)
{
    AiAutoSave& autosave = Start();
    Play(5100);
    ASSERT_TRUE(autosave.IsDue());
    Arrive(6, 6, 11);
    EXPECT_FALSE(autosave.IsDue());
    EXPECT_FALSE(Grabbing());
    EXPECT_TRUE(autosave.IsCounting());

    EXPECT_EQ("", RunCommand("AiAutoSaveGame()"));
    EXPECT_TRUE(Grabbing());
    Grab();
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(autosave.IsDue());
}

TEST_F(AutoSaveTest, AFailedSaveIsReportedAndStaysDueUntilOneSucceeds)
{
    // A name that leaves the save folder is refused by the service.
    AiAutoSave& autosave = Start("../outside.ozms");
    Play(5100);
    Arrive(3, 1, 10);
    Grab();
    EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, autosave.GetLastResult());
    EXPECT_TRUE(m_Capture.Contains(
        "The autosave into \"../outside.ozms\" failed: the file may not be written or read there;"))
        << m_Capture.Text();
    EXPECT_TRUE(autosave.IsDue()) << "the next node tries again";
    EXPECT_FALSE(autosave.IsCounting());
    Arrive(6, 1, 21);
    EXPECT_TRUE(Grabbing());
    Grab();
    EXPECT_TRUE(autosave.IsDue());
}

// The autosave is made in play, with no menu to keep the facing: it holds
// the camera and the last node's angles of the moment it is made, and the
// game loaded from it faces so.
TEST_F(AutoSaveTest, TheAutosaveHoldsTheFacingItWasMadeAt)
{
    Start();
    Arrive(6, 6, 11);
    const ai::ResPtr lastYaw("global.state.game.last_yaw");
    ai::CameraSetYaw(70.0f);
    ai::VariableSetValue(lastYaw, 25.0f);
    EXPECT_EQ("", RunCommand("AiAutoSaveGame()"));
    Grab();
    ASSERT_TRUE(Saved());
    ai::CameraSetYaw(0.0f);
    ai::VariableSetValue(lastYaw, 0.0f);

    ASSERT_EQ(ai::IO_ERROR_NONE, ai::AiSaveGame::GetInstance().Load("autosave.ozms"));
    Arrive(3, 1, 10);
    EXPECT_NEAR(70.0f, ai::CameraGetYaw(), 0.01f);
    float yaw = 0.0f;
    ai::VariableGetValue(lastYaw, yaw);
    EXPECT_FLOAT_EQ(25.0f, yaw);
}

TEST_F(AutoSaveTest, TheCommandFailsWithoutAnAutosave)
{
    EXPECT_NE("", CommandError("AiAutoSaveGame()"));
}

} // namespace
} // namespace ai_logic_test
