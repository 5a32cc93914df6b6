#include "world/BlockWorld.h"

#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_base/EncryptedString.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>

#include <cmath>
#include <functional>

namespace ai_test {
namespace {

using ai::CommandBlock;
using ai::ResPtr;

// Records a block signal as "<what> <block>".
class OnBlock : public CommandBlock::BlockSignal::Descriptor::Slot {
public:
    OnBlock(const char* what) : m_What(what) {}
    void Call(tavik::Resource* block) override { BlockLog().push_back(m_What + " " + block->GetName()); }

private:
    std::string m_What;
};

class CommandBlockTest : public BlockWorld {
protected:
    // Frames of `ms` until the log has grown, at most `limit`; their number.
    uint32_t FramesUntilLog(uint32_t ms, uint32_t limit = 100)
    {
        const size_t before = BlockLog().size();
        for (uint32_t frame = 1; frame <= limit; ++frame) {
            Frame(ms);
            if (BlockLog().size() != before)
                return frame;
        }
        return 0;
    }
    void Watch(CommandBlock& block)
    {
        block.GetSignalStart().Connect(m_OnStart);
        block.GetSignalStop().Connect(m_OnStop);
    }

    OnBlock m_OnStart{"start"};
    OnBlock m_OnStop{"stop"};
};

TEST_F(CommandBlockTest, ScriptLinesBecomeCommandsLabelsOrNothing)
{
    CommandBlock* block = Script("lines",
                                 "  ;Sleep(5)\r\n"
                                 "Label(Start)\r\n"
                                 "Sleep (5)\r\n"
                                 "Sleep(5, 6)\r\n"
                                 "\r\n"
                                 "Label Second\r\n"
                                 "Label(\"Third\")\r\n"
                                 "Log(a)\r\n"
                                 "LabelFoo(x)\r\n"
                                 "Label(Start)\r\n"
                                 "Jump(GetName(x))\r\n"
                                 "\n"
                                 "Log(b)\n"
                                 "Label(End)\r\n"
                                 "Log(" + std::string(1100, 'x') + ")\r\n"
                                 "Log(last)");
    // Labels sharing an index list only the first by name; an end label is
    // not listed; the line-feed-only line keeps its last byte.
    EXPECT_EQ((Lines{"Label(Start)", "Sleep (5)", "Label(Second)", "Log(a)", "Label(Foo(x)", "Log(b)",
                     "Label(End)", "Log(last)"}),
              List(*block));
    ResPtr handle("global.lines");
    ai::CommandBlock::CommandList list{"kept"};
    ai::CommandBlockGetCommandsList(handle, list);
    EXPECT_EQ(9u, list.size()); // appended, not replaced
    EXPECT_EQ(5u, block->GetCommandCount() + 1);

    // The label names of every form exist and duplicates are refused.
    for (const char* label : {"Start", "Second", "Third", "Foo(x", "End"})
        EXPECT_NO_THROW(block->GoToLabel(label)) << label;
    try {
        block->AddLabel("Start");
        FAIL();
    } catch (const ai::CommandException& error) {
        EXPECT_NE(nullptr, std::strstr(error.GetReason(), "Label: Start already exist in command block: lines"));
    }
    try {
        block->GoToLabel("Nowhere");
        FAIL();
    } catch (const ai::CommandException& error) {
        EXPECT_NE(nullptr, std::strstr(error.GetReason(), "Label: Nowhere don't exist in command block: lines"));
    }

    // A script that cannot be opened is a command error.
    auto* missing = new CommandBlock();
    missing->SetName("missing");
    Manager()->GetGlobalContext()->AddResource(missing);
    EXPECT_THROW(missing->Load(nullptr, Manager()->GetGlobalContext()), ai::CommandException);
}

// A line of 1024 bytes is left out and one of 1023 kept, whether it ends in
// a line feed, in a carriage return and line feed, or the file.
TEST_F(CommandBlockTest, TheLineLimitHoldsForEveryLineEnd)
{
    const auto line = [](size_t length) { return "Log(" + std::string(length - 5, 'x') + ")"; };
    int scripts = 0;
    for (const char* end : {"\n", "\r\n", ""}) {
        for (const size_t length : {size_t(1023), size_t(1024)}) {
            const std::string name = "limit" + std::to_string(scripts++);
            const std::string text = "Log(first)\n" + line(length) + end;
            CommandBlock* block = Script(name.c_str(), text);
            const Lines expected = length == 1023 ? Lines{"Log(first)", line(length)} : Lines{"Log(first)"};
            EXPECT_EQ(expected, List(*block)) << length << " bytes ending in " << std::strlen(end) << " bytes";
        }
    }
}

TEST_F(CommandBlockTest, ALoopSleepsASecondPerTurnAndGoesOnTheFrameAfterTheTimer)
{
    CommandBlock* block = Script("loop", "Label(Top)\r\nLog(turn)\r\nSleep(1000)\r\nJump(Top)\r\n");
    Watch(*block);
    ResPtr handle("global.loop");
    ai::CommandBlockStart(handle);
    EXPECT_EQ((Lines{"start loop", "turn"}), TakeLog());
    EXPECT_TRUE(block->IsWaiting());
    // The timer fires on the 11th frame of 100 ms (1100 > 1000); the block
    // goes on in the frame after.
    EXPECT_EQ(12u, FramesUntilLog(100));
    EXPECT_EQ(12u, FramesUntilLog(100));
    EXPECT_TRUE(block->IsRunning());

    // Sleep(0) ends at the first frame with a step.
    TakeLog();
    CommandBlock* zero = Script("zero", "Sleep(0)\r\nLog(woke)\r\n");
    zero->Start();
    Frame(0);
    Frame(0);
    EXPECT_EQ(0u, BlockLog().size());
    EXPECT_EQ(2u, FramesUntilLog(1));
}

TEST_F(CommandBlockTest, StartStopAndPauseOfWaitingBlocks)
{
    CommandBlock* block = Script("wait", "Log(one)\r\nSleep(100)\r\nLog(two)\r\nWaitTestSignal()\r\nLog(three)\r\n");
    Watch(*block);
    block->Start();
    EXPECT_EQ((Lines{"start wait", "one"}), TakeLog());

    // Start while waiting: the wait goes, stop then start, from the top.
    block->Start();
    EXPECT_EQ((Lines{"stop wait", "start wait", "one"}), TakeLog());

    // Paused: the timer stops counting and the block does not go on.
    Frame(60);
    block->Pause();
    for (int i = 0; i < 5; ++i)
        Frame(60);
    EXPECT_TRUE(TakeLog().empty());
    block->Start(); // does nothing while paused
    EXPECT_TRUE(TakeLog().empty());
    block->Resume();
    Frame(30); // 90 ms counted
    EXPECT_TRUE(BlockLog().empty());
    // 120 > 100: fires. Resumed, the timer joined the frame after the
    // block, so the block sees it done in the same frame.
    Frame(30);
    EXPECT_EQ((Lines{"two"}), TakeLog());

    // A signal that arrives while paused still ends the wait; the block goes
    // on at the first frame after the resume.
    block->Pause();
    block_commands::TestSignal().Emit();
    Frame(10);
    EXPECT_TRUE(BlockLog().empty());
    block->Resume();
    Frame(10);
    EXPECT_EQ((Lines{"three", "stop wait"}), TakeLog());
    EXPECT_FALSE(block->IsRunning());
    // The link was cut: the signal no longer reaches anything.
    EXPECT_TRUE(block_commands::TestSignal().IsEmpty());
}

// A line that does not compile is named once, with its block, file and line;
// a signal wait right after it would wait for what it was to start, so it
// does not wait, while a timed wait and the later waits still do.
TEST_F(CommandBlockTest, ALineLeftOutIsNamedAndTheSignalWaitAfterItGoesOn)
{
    CommandBlock* block = Script("look",
                                 "Log(start)\r\n"
                                 "Log(a\r\n"
                                 "WaitTestSignal()\r\n"
                                 "NoSuchCommand(1, 2)\r\n"
                                 "Sleep(100)\r\n"
                                 "Log(slept)\r\n"
                                 "WaitTestSignal()\r\n"
                                 "Log(end)\r\n");
    for (const char* warning :
         {"\"look\" leaves out line 2 of \"", "look.cmd\", \"Log(a\"", "leaves out line 4 of \"",
          "\"NoSuchCommand(1, 2)\""})
        EXPECT_TRUE(m_Capture.Contains(warning)) << warning << "\n" << m_Capture.Text();
    EXPECT_EQ(2u, m_Capture.MessageCount()) << m_Capture.Text();

    for (int run = 0; run < 2; ++run) {
        block->Start();
        EXPECT_EQ((Lines{"start"}), TakeLog()) << "the timed wait holds";
        // The timer fires at 120 ms; the block goes on the frame after.
        EXPECT_EQ(3u, FramesUntilLog(60)) << run;
        EXPECT_EQ((Lines{"slept"}), TakeLog());
        Frame(60);
        EXPECT_TRUE(block->IsWaiting()) << "a wait after kept lines waits";
        block_commands::TestSignal().Emit();
        Frame(10);
        EXPECT_EQ((Lines{"end"}), TakeLog());
        EXPECT_FALSE(block->IsRunning());
    }
    EXPECT_EQ(2u, m_Capture.MessageCount()) << "named when read, not at each run";
}

TEST_F(CommandBlockTest, JumpsAndVariableTests)
{
    auto* value = new tavik::VariableResource();
    value->SetName("value");
    Manager()->GetGlobalContext()->AddResource(value);
    ResPtr variable("global.value");

    CommandBlock* u32 = Script("u32", "JumpIfElseU32U32(global.value, 5, 9, L1, L2)\r\nLabel(L1)\r\nLog(L1)\r\n"
                                      "Jump(End)\r\nLabel(L2)\r\nLog(L2)\r\nLabel(End)\r\n");
    struct Case {
        uint32_t value;
        const char* label;
    };
    for (const Case c : {Case{3, "L1"}, Case{5, "L1"}, Case{7, "L2"}, Case{10, "L2"}}) {
        ai::VariableU32Set(variable, c.value);
        u32->Start();
        EXPECT_EQ((Lines{c.label}), TakeLog()) << c.value;
    }

    CommandBlock* f32 = Script("f32", "JumpIfElseF32F32(global.value, 1.5, 2, L1, L2)\r\nLabel(L1)\r\nLog(L1)\r\n"
                                      "Jump(End)\r\nLabel(L2)\r\nLog(L2)\r\nLabel(End)\r\n");
    for (const float v : {1.5f, 1.6f, std::nanf("")}) {
        ai::VariableF32Set(variable, v);
        f32->Start();
        EXPECT_EQ((Lines{v <= 1.5f ? "L1" : "L2"}), TakeLog()) << v;
    }

    CommandBlock* flag = Script("flag", "JumpIf(global.value, Yes)\r\nLog(no)\r\nLabel(Yes)\r\n"
                                        "JumpIfElse(global.value, A, B)\r\nLabel(A)\r\nLog(A)\r\nJump(Out)\r\n"
                                        "Label(B)\r\nLog(B)\r\nLabel(Out)\r\n");
    ai::VariableBoolSet(variable, true);
    flag->Start();
    EXPECT_EQ((Lines{"A"}), TakeLog());
    ai::VariableBoolSet(variable, false);
    flag->Start();
    EXPECT_EQ((Lines{"no", "B"}), TakeLog());

    // Block tests: every block is cast before the test.
    Script("yes", "Log(yes)\r\n");
    Script("no", "Log(no)\r\n");
    oxa::BasicString result;
    ai::CommandManager::Execute("CommandBlockIfElse(global.value, global.yes, global.no)", result);
    ai::CommandManager::Execute("CommandBlockIf(global.value, global.yes)", result);
    ai::CommandManager::Execute("CommandBlockIfNot(global.value, global.yes)", result);
    EXPECT_EQ((Lines{"no", "yes"}), TakeLog());
    EXPECT_THROW(ai::CommandManager::Execute("CommandBlockIfElse(global.value, global.yes, global.none)", result),
                 oxa::Exception);
    EXPECT_THROW(ai::CommandManager::Execute("CommandBlockStart(global.value)", result), oxa::Exception);
    EXPECT_TRUE(TakeLog().empty());
}

// Records the execute signal as the command texts.
class OnExecute : public CommandBlock::ExecuteSignal::Descriptor::Slot {
public:
    void Call(tavik::Resource*, const char* source) override { BlockLog().push_back(std::string("> ") + source); }
};

TEST_F(CommandBlockTest, LastNodeTestsCreationAndTheExecuteSignal)
{
    ResPtr lastNode("global.state.game.last_node");
    ai::VariableSetValue(lastNode, oxa::BasicString("w6_z01_n021"));
    CommandBlock* block = Script("where", "JumpIfElseLastNode(6, 1, 21, Here, There)\r\nLabel(Here)\r\nLog(here)\r\n"
                                          "Jump(End)\r\nLabel(There)\r\nLog(there)\r\nLabel(End)\r\n");
    OnExecute onExecute;
    block->GetSignalExecute().Connect(onExecute);
    block->Start();
    EXPECT_EQ((Lines{"> JumpIfElseLastNode(6, 1, 21, Here, There)", "> Log(here)", "here", "> Jump(End)"}),
              TakeLog());
    ai::VariableSetValue(lastNode, oxa::BasicString("w6_z01_n030"));
    block->GetSignalExecute().Disconnect(onExecute);
    block->Start();
    EXPECT_EQ((Lines{"there"}), TakeLog());

    // A block made by a command, filled line by line, then started.
    ai::CommandManager::Execute("CommandBlockCreate(global, made)");
    ResPtr made("global.made");
    ai::CommandBlockAddCommand(made, "Log(made)");
    ai::CommandBlockAddCommand(made, ("Label(" + std::string(300, 'L') + ")").c_str());
    ai::CommandBlockStart(made);
    EXPECT_EQ((Lines{"made"}), TakeLog());
    EXPECT_EQ((Lines{"Log(made)"}), List(*made.Cast<CommandBlock>()));
    EXPECT_THROW(ai::CommandManager::Execute("CommandBlockCreate(global.none, x)"), oxa::Exception);
    EXPECT_THROW(ai::CommandBlockStart(lastNode), oxa::Exception);
}

TEST_F(CommandBlockTest, OutsideABlockSleepWaitAndJumpFail)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"Sleep(10)", "Cannot use CommandBlockSleep outside the scope of a command block"},
        {"SleepRandom(10, 20)", "Cannot use CommandBlockSleep outside the scope of a command block"},
        {"CommandBlockSleep(10)", "Cannot use CommandBlockSleep outside the scope of a command block"},
        {"Jump(A)", "Cannot use GoTo outside the scope of a command block"},
        {"JumpRandom2(A, B)", "Cannot use GoTo outside the scope of a command block"},
        {"WaitTestSignal()", "Cannot use a Wait outside the scope of a command block"},
    };
    for (const Case& c : cases) {
        try {
            ai::CommandManager::Execute(c.line);
            ADD_FAILURE() << c.line;
        } catch (const ai::CommandException& error) {
            EXPECT_NE(nullptr, std::strstr(error.GetReason(), c.reason)) << error.GetReason();
        }
    }
}

TEST_F(CommandBlockTest, RandomChoicesFollowTheReseededGenerator)
{
    for (const char* name : {"a", "b", "c"})
        Script(name, std::string("Log(") + name + ")\r\n");
    auto draw = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            ai::CommandManager::Execute("CommandBlockRandom3(global.a, global.b, global.c)");
        return TakeLog();
    };
    ai::Util::RandNum().Randomize(1234);
    const Lines first = draw(20);
    ai::Util::RandNum().Randomize(1234);
    EXPECT_EQ(first, draw(20));

    std::map<std::string, uint32_t> counts;
    for (const std::string& pick : draw(3000))
        ++counts[pick];
    for (const char* name : {"a", "b", "c"})
        EXPECT_NEAR(1000, counts[name], 150) << name;

    CommandBlock* jumps = Script("jumps", "JumpRandom2(A, B)\r\nLabel(A)\r\nLog(A)\r\nJump(E)\r\n"
                                          "Label(B)\r\nLog(B)\r\nLabel(E)\r\n");
    counts.clear();
    for (int i = 0; i < 400; ++i)
        jumps->Start();
    for (const std::string& pick : TakeLog())
        ++counts[pick];
    EXPECT_NEAR(200, counts["A"], 60);
    EXPECT_NEAR(200, counts["B"], 60);
    // A wrong block fails whichever would have been chosen.
    EXPECT_THROW(ai::CommandManager::Execute("CommandBlockRandom2(global.a, global.none)"), oxa::Exception);
}

TEST_F(CommandBlockTest, SleepRandomWaitsBetweenItsBounds)
{
    CommandBlock* block = Script("nap", "SleepRandom(500, 300)\r\nLog(woke)\r\n");
    for (int run = 0; run < 10; ++run) {
        block->Start();
        const uint32_t frames = FramesUntilLog(10, 100);
        // Fired on the first frame past the wait, then one frame more.
        EXPECT_GE(frames, 31u);
        EXPECT_LE(frames, 52u);
        TakeLog();
    }
}

TEST_F(CommandBlockTest, NestedStartsRestartsAndStopsWithinARun)
{
    Script("inner", "Log(inner)\r\n");
    CommandBlock* outer = Script("outer", "Log(before)\r\nCommandBlockStart(global.inner)\r\nLog(after)\r\n");
    outer->Start();
    EXPECT_EQ((Lines{"before", "inner", "after"}), TakeLog());

    // A block that stops itself goes on with its next commands.
    CommandBlock* stops = Script("stops", "CommandBlockStop(global.stops)\r\nLog(still)\r\n");
    Watch(*stops);
    stops->Start();
    EXPECT_EQ((Lines{"start stops", "stop stops", "still"}), TakeLog());

    // A restart runs the whole script nested; the outer run goes on from
    // where the nested one left the position: the end.
    auto* once = new tavik::VariableResource();
    once->SetName("once");
    once->InitValue(ozm_base::Any(true));
    Manager()->GetGlobalContext()->AddResource(once);
    CommandBlock* again =
        Script("again", "Log(top)\r\nJumpIf(global.once, Restart)\r\nJump(End)\r\nLabel(Restart)\r\n"
                        "VariableBoolSet(global.once, false)\r\nCommandBlockStart(global.again)\r\nLog(tail)\r\n"
                        "Label(End)\r\n");
    again->Start();
    EXPECT_EQ((Lines{"top", "top"}), TakeLog());
}

TEST_F(CommandBlockTest, AFailingCommandEndsTheRunAndKeepsThePosition)
{
    CommandBlock* direct = Script("direct", "Log(one)\r\nFail(broken)\r\nLog(two)\r\n");
    EXPECT_THROW(direct->Start(), oxa::Exception);
    EXPECT_EQ((Lines{"one"}), TakeLog());
    EXPECT_TRUE(direct->IsRunning());
    EXPECT_EQ(nullptr, CommandBlock::GetCurrentCommandBlock());

    // Resumed by the frame, the failure is reported, never thrown into the
    // engine; the block keeps its place and running mark.
    CommandBlock* resumed = Script("resumed", "Sleep(10)\r\nFail(late)\r\nLog(never)\r\n");
    resumed->Start();
    EXPECT_NO_THROW(FramesUntilLog(20, 3));
    EXPECT_TRUE(m_Capture.Contains("The command block \"resumed\" failed in \"Fail(late)\""));
    EXPECT_TRUE(m_Capture.Contains("late"));
    EXPECT_TRUE(resumed->IsRunning());
    EXPECT_FALSE(resumed->IsWaiting());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CommandBlockTest, ABlockClearedOrDeletedByItsOwnCommandEndsItsRun)
{
    CommandBlock* cleared = Script("cleared", "Log(one)\r\nClearBlock(global.cleared)\r\nLog(two)\r\n");
    Watch(*cleared);
    cleared->Start();
    EXPECT_EQ((Lines{"start cleared", "one", "stop cleared"}), TakeLog());
    EXPECT_EQ(0u, cleared->GetCommandCount());

    // Deleted inside a nested run of itself: both runs end.
    auto* first = new tavik::VariableResource();
    first->SetName("first");
    first->InitValue(ozm_base::Any(true));
    Manager()->GetGlobalContext()->AddResource(first);
    Script("doomed", "JumpIf(global.first, Nest)\r\nDeleteBlock(global.doomed)\r\nLog(gone)\r\nLabel(Nest)\r\n"
                     "VariableBoolSet(global.first, false)\r\nCommandBlockStart(global.doomed)\r\nLog(after)\r\n");
    ai::CommandManager::Execute("CommandBlockStart(global.doomed)");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(ResPtr::ResourceExist("global.doomed"));

    // Deleted by a command that then fails, in a run the frame resumed: the
    // report reads nothing of the block.
    Script("late", "Sleep(10)\r\nDeleteAndFail(global.late)\r\n");
    ai::CommandManager::Execute("CommandBlockStart(global.late)");
    EXPECT_NO_THROW(FramesUntilLog(20, 3));
    EXPECT_TRUE(m_Capture.Contains("The command block \"\" failed in \"\": gone and failed"));
    EXPECT_FALSE(ResPtr::ResourceExist("global.late"));
}

// The binary record of a block: the resource fields, a line count, lines.
std::string Record(const std::string& name, const std::vector<std::string>& lines, uint32_t count)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.Begin();
        tavik::Resource named;
        named.SetName(name.c_str());
        named.Serialize(writer);
        writer.Serialize(count);
        for (const std::string& line : lines) {
            ozm_base::EncryptedString stored(line.c_str());
            writer.Begin();
            stored.Serialize(writer);
            writer.End();
        }
        writer.End();
    });
}

std::unique_ptr<tavik::Resource> ReadRecord(const std::string& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    return std::unique_ptr<tavik::Resource>(CommandBlock::SerializeResource(reader));
}

TEST_F(CommandBlockTest, BinaryRecordsAddTheirLinesAtQualityValueZeroOnly)
{
    const Lines lines{"; a comment", "Label(Top)", "Log(stored)", "Log(second)", "Label(End)"};
    std::unique_ptr<tavik::Resource> read = ReadRecord(Record("stored", lines, 5));
    auto* block = static_cast<CommandBlock*>(read.get());
    EXPECT_STREQ("stored", block->GetName());
    EXPECT_EQ((Lines{"Label(Top)", "Log(stored)", "Log(second)"}), List(*block));
    block->Start();
    EXPECT_EQ((Lines{"stored", "second"}), TakeLog());

    // Written back, it reads the same, the end label included.
    const std::string written = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.Begin();
        block->Serialize(writer);
        writer.End();
    });
    std::unique_ptr<tavik::Resource> again = ReadRecord(written);
    auto* copy = static_cast<CommandBlock*>(again.get());
    EXPECT_EQ(List(*block), List(*copy));
    EXPECT_NO_THROW(copy->GoToLabel("End"));

    // Frozen by the quality database: read and dropped, runs straight to
    // its end.
    m_Data.WriteText("common/quality.dsc", "entry(\"frozen\", 1, 1, 1)\n");
    Manager()->GetGlobalContext()->Unload();
    Manager()->LoadStartUpContexts();
    std::unique_ptr<tavik::Resource> frozen = ReadRecord(Record("frozen", lines, 5));
    ASSERT_EQ(CommandBlock::QUALITY_VALUE_DISABLED, frozen->GetQualityValue());
    auto* empty = static_cast<CommandBlock*>(frozen.get());
    EXPECT_EQ(0u, empty->GetCommandCount());
    empty->Start();
    EXPECT_FALSE(empty->IsRunning());
}

TEST_F(CommandBlockTest, AStoredLineLeftOutIsNamedByItsNumber)
{
    std::unique_ptr<tavik::Resource> read =
        ReadRecord(Record("stored", {"Log(a)", "LookAt(0, 180, 2", "WaitTestSignal()", "Log(b)"}, 4));
    EXPECT_TRUE(m_Capture.Contains("leaves out its stored line 2, \"LookAt(0, 180, 2\"")) << m_Capture.Text();
    static_cast<CommandBlock*>(read.get())->Start();
    EXPECT_EQ((Lines{"a", "b"}), TakeLog());
}

TEST_F(CommandBlockTest, ARecordWhoseCountOverrunsItsBytesFailsCleanly)
{
    for (const uint32_t count : {6u, 0x40000000u, 0xFFFFFFFFu})
        EXPECT_THROW(ReadRecord(Record("cut", {"Log(a)"}, count)), oxa::Exception) << count;
}

TEST_F(CommandBlockTest, DebuggerBreakWithoutDebuggerWarns)
{
    ai::CommandBlockDebuggerBreak();
    EXPECT_TRUE(m_Capture.Contains("none is attached"));
}

} // namespace
} // namespace ai_test
