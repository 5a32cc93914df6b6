#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiGlobal.h>

#include <ozm_aisdk/AiResource.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Engine.h>

#include <memory>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiGlobal;

// Blocks that log their names, "_init" and "_deinit" ones and others, in the
// global and shared contexts and in the node w6_z01_n021's own list.
class AiGlobalTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        for (const char* name : {"g_init", "g_deinit", "g_other", "g_initial"})
            Script(name, std::string("Log(") + name + ")\n");
        tavik::Context* shared = Manager()->GetSharedContext();
        for (const char* name : {"s_init", "s_deinit"}) {
            m_Data.WriteText(std::string("shared/command_block/") + name + ".cmd", std::string("Log(") + name + ")\n");
            auto* block = new ai::CommandBlock();
            block->SetName(name);
            shared->AddResource(block);
            block->Load(nullptr, shared);
        }
        const std::string folder = NodeFolder(6, 1, 21);
        std::string list;
        for (const char* name : {"n_init", "n_deinit", "n_plain"}) {
            m_Data.WriteText(folder + "command_block/" + name + ".cmd", std::string("Log(") + name + ")\n");
            list += std::string("resource(command_block, ") + name + ")\n";
        }
        m_Data.WriteText(folder + "blocks.dsc", list);
        m_Data.WriteText(folder + "binarizer_loader.log", "blocks.dsc\n");
    }
    // The global object, activated as the global context's loading leaves it.
    AiGlobal& Activate()
    {
        auto* object = static_cast<AiGlobal*>(AiGlobal::Create());
        Add(new ai::AiResource(object), "blocks");
        object->OnActivate();
        return *object;
    }
};

TEST_F(AiGlobalTest, TheGlobalContextStartsItsOwnBlocksANodeTheSharedOnesThenItsOwn)
{
    AiGlobal::StartCommandBlock(0, 0, 0, true);
    Frame(16);
    EXPECT_EQ((Lines{"g_init"}), TakeLog());
    AiGlobal::StartCommandBlock(0, 0, 0, false);
    Frame(16);
    EXPECT_EQ((Lines{"g_deinit"}), TakeLog());

    Enter();
    TakeLog();
    AiGlobal::StartCommandBlock(6, 1, 21, true);
    Frame(16);
    EXPECT_EQ((Lines{"s_init", "n_init"}), TakeLog());
    AiGlobal::StartCommandBlock(6, 1, 21, false);
    Frame(16);
    EXPECT_EQ((Lines{"s_deinit", "n_deinit"}), TakeLog());
    // A context that is not loaded has no blocks of its own.
    AiGlobal::StartCommandBlock(1, 2, 3, true);
    Frame(16);
    EXPECT_EQ((Lines{"s_init"}), TakeLog());
}

TEST_F(AiGlobalTest, NodeChangesStartTheBlocksWhileLogicLoadsAutomatically)
{
    Activate();
    Enter();
    Frame(16);
    EXPECT_EQ((Lines{"s_init", "n_init"}), TakeLog());
    Leave();
    Frame(16);
    // The node left takes its blocks down before the next one (which has
    // none of its own) sets up.
    EXPECT_EQ((Lines{"s_deinit", "n_deinit", "s_init"}), TakeLog());
}

TEST_F(AiGlobalTest, NothingStartsWhileLogicIsNotLoadedAutomatically)
{
    tavik::Engine::GetSingletonInstance()->GetPreference().Set("autoload.ai", "false");
    tavik::Autoloader::GetSingletonInstance()->Reload();
    Activate();
    Enter();
    Leave();
    Frame(16);
    EXPECT_EQ(Lines{}, TakeLog());
}

} // namespace
} // namespace ai_logic_test
