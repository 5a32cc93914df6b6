#pragma once

#include "TestWorld.h"

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <string>
#include <vector>

namespace ai_test {

// What the blocks' test commands did, in order.
inline std::vector<std::string>& BlockLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace block_commands {
inline void Log(const char* text) { BlockLog().emplace_back(text); }
inline void Fail(const char* text) { throw oxa::Exception(text); }
inline void ClearBlock(ai::ResPtr& block) { ai::CommandBlockClear(block); }
inline void DeleteBlock(ai::ResPtr& block)
{
    block.GetPtr();
    block.Delete();
}
inline void DeleteAndFail(ai::ResPtr& block)
{
    DeleteBlock(block);
    throw oxa::Exception("gone and failed");
}
// Gives the running block a signal wait on the world's test signal.
inline ai::CommandBlockSignalSleeper::SignalType& TestSignal()
{
    static ai::CommandBlockSignalSleeper::SignalType signal;
    return signal;
}
inline void WaitTestSignal()
{
    auto* sleeper = new ai::CommandBlockSignalSleeper();
    TestSignal().Connect(sleeper->GetLink());
    ai::CommandBlockCurrentSetSleeper(sleeper);
}
} // namespace block_commands

// The test world with the block and variable commands, the test commands
// above, and blocks made in the global context from script texts.
class BlockWorld : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        BlockLog().clear();
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        using namespace block_commands;
        ai::CommandManager::AddCommand(ai::MakeCommand("Log", &Log));
        ai::CommandManager::AddCommand(ai::MakeCommand("Fail", &Fail));
        ai::CommandManager::AddCommand(ai::MakeCommand("ClearBlock", &ClearBlock));
        ai::CommandManager::AddCommand(ai::MakeCommand("DeleteBlock", &DeleteBlock));
        ai::CommandManager::AddCommand(ai::MakeCommand("WaitTestSignal", &WaitTestSignal));
        ai::CommandManager::AddCommand(ai::MakeCommand("DeleteAndFail", &DeleteAndFail));
        Frame(0); // the first frame has no step
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }

    // A block "global.<name>" read from a script of that text.
    ai::CommandBlock* Script(const std::string& name, const std::string& text)
    {
        tavik::Context* global = Manager()->GetGlobalContext();
        m_Data.WriteText("common/command_block/" + name + ".cmd", text);
        auto* block = new ai::CommandBlock();
        block->SetName(name.c_str());
        global->AddResource(block);
        block->Load(nullptr, global);
        return block;
    }
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(BlockLog());
        return log;
    }
    static std::vector<std::string> List(const ai::CommandBlock& block)
    {
        ai::CommandBlock::CommandList list;
        block.GetCommandsList(list);
        std::vector<std::string> out;
        for (const oxa::BasicString& line : list)
            out.emplace_back(line.c_str());
        return out;
    }
};

using Lines = std::vector<std::string>;

} // namespace ai_test
