/*
 * Gives command lines the means to steer blocks: start one of several, jump to a label, sleep, or
 * create a new block. Jumps and sleeps act on the block whose command is executing at that moment,
 * while the start commands act on handles passed as arguments. A jump only sets the block's
 * position, which its Execute loop reads on the next turn. A sleep leaves a sleeper in the block,
 * which that loop checks as soon as the command returns. The registration at the end binds these
 * functions to the names used in command lines.
 */
#include "platform/Debugger.h"

#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>

#include <algorithm>
#include <array>

namespace ai {

namespace {

constexpr const char* kGoToOutside = "Cannot use GoTo outside the scope of a command block";

// The current block is set only while one of its commands executes, so a call made while the block
// merely waits in a sleeper raises too. When a command starts another block, that inner block is
// the current one until its Execute returns.
CommandBlock& Running(const char* reason)
{
    CommandBlock* const block = CommandBlock::GetCurrentCommandBlock();
    if (block == nullptr)
        throw CommandException(reason);
    return *block;
}

// The index of one of `count` candidates drawn from the shared generator;
// `count` itself (no candidate) when the draw is exactly 1.
uint32_t DrawIndex(uint32_t count)
{
    // With a count of 4, a draw of 0.6 gives 2.4, cut to index 2. Callers must compare the result
    // with the count before using it as an index.
    const double r = Util::RandNum().Random();
    return static_cast<uint32_t>(r * count);
}

// Every block is cast before the choice, so that a wrong name fails even
// when it would not have been chosen.
template <size_t N>
void StartOneOf(const std::array<ResPtr*, N>& handles)
{
    std::array<CommandBlock*, N> blocks{};
    for (size_t i = 0; i < N; ++i)
        blocks[i] = handles[i]->template Cast<CommandBlock>();
    const uint32_t chosen = DrawIndex(N);
    // Start runs the chosen block at once, inside the calling command, until it ends or waits; a
    // block already running is stopped and begins again at its first command.
    if (chosen < N)
        blocks[chosen]->Start();
}

// Unlike the handles of StartOneOf, the labels are not checked beforehand: a missing label raises
// only when it is the one drawn. Without a candidate the block goes on with its next command.
template <size_t N>
void JumpToOneOf(const std::array<const char*, N>& labels)
{
    CommandBlock& block = Running(kGoToOutside);
    const uint32_t chosen = DrawIndex(N);
    if (chosen < N)
        block.GoToLabel(labels[chosen]);
}

// A label holds the number of commands added before it, so a jump to one placed after three
// commands sets the position to 3. A label behind the last command ends the run. Jumps that loop
// back give up the frame only where a sleeper in the loop has to wait.
void Jump(const char* label) { Running(kGoToOutside).GoToLabel(label); }

void JumpIf(ResPtr& variable, const char* label)
{
    // Fetched before the variable is read, so that use outside a block raises whatever the
    // variable holds.
    CommandBlock& block = Running(kGoToOutside);
    if (VariableBoolGet(variable))
        block.GoToLabel(label);
}

void JumpIfElse(ResPtr& variable, const char* whenTrue, const char* whenFalse)
{
    CommandBlock& block = Running(kGoToOutside);
    // Only the label taken is looked up; a misspelt one on the other side stays unnoticed until
    // its turn comes.
    block.GoToLabel(VariableBoolGet(variable) ? whenTrue : whenFalse);
}

void JumpIfElseLastNode(uint32_t world, uint32_t zone, uint32_t node, const char* whenSame, const char* otherwise)
{
    CommandBlock& block = Running(kGoToOutside);
    uint32_t lastWorld = 0;
    uint32_t lastZone = 0;
    uint32_t lastNode = 0;
    ContextGetLastNode(lastWorld, lastZone, lastNode);
    // World, zone and node must all match; one difference is enough for the second label.
    const bool same = lastWorld == world && lastZone == zone && lastNode == node;
    block.GoToLabel(same ? whenSame : otherwise);
}

// Both bounds are upper bounds; a value or bound that is not a number fails
// the comparison and takes the second label.
template <class T>
void JumpIfElseBetween(ResPtr& variable, T first, T second, const char* whenWithin, const char* otherwise)
{
    CommandBlock& block = Running(kGoToOutside);
    T value{};
    VariableGetValue(variable, value);
    block.GoToLabel(value <= first && value <= second ? whenWithin : otherwise);
}

// These plain functions give MakeCommand one fixed signature for each value type. The type of the
// bounds also selects the type in which the variable is read.
void JumpIfElseU32U32(ResPtr& v, uint32_t a, uint32_t b, const char* l1, const char* l2)
{
    JumpIfElseBetween(v, a, b, l1, l2);
}
void JumpIfElseS32S32(ResPtr& v, int32_t a, int32_t b, const char* l1, const char* l2)
{
    JumpIfElseBetween(v, a, b, l1, l2);
}
void JumpIfElseU8U8(ResPtr& v, uint8_t a, uint8_t b, const char* l1, const char* l2)
{
    JumpIfElseBetween(v, a, b, l1, l2);
}
void JumpIfElseS8S8(ResPtr& v, int8_t a, int8_t b, const char* l1, const char* l2)
{
    JumpIfElseBetween(v, a, b, l1, l2);
}
void JumpIfElseF32F32(ResPtr& v, float a, float b, const char* l1, const char* l2)
{
    JumpIfElseBetween(v, a, b, l1, l2);
}

void JumpRandom2(const char* a, const char* b) { JumpToOneOf<2>({a, b}); }
void JumpRandom3(const char* a, const char* b, const char* c) { JumpToOneOf<3>({a, b, c}); }
void JumpRandom4(const char* a, const char* b, const char* c, const char* d) { JumpToOneOf<4>({a, b, c, d}); }
void JumpRandom5(const char* a, const char* b, const char* c, const char* d, const char* e)
{
    JumpToOneOf<5>({a, b, c, d, e});
}

void SleepRandom(uint32_t first, uint32_t second)
{
    // Ordering the bounds lets them be given either way round and keeps the unsigned subtraction
    // below from wrapping.
    const uint32_t low = std::min(first, second);
    const uint32_t high = std::max(first, second);
    // Below 1 the product stays under the span; at exactly 1 it is the span.
    const double r = Util::RandNum().Random();
    // For bounds 500 and 200 a draw of 0.5 gives 200 + 150 = 350 milliseconds; equal bounds give
    // exactly that time.
    CommandBlockSleep(low + static_cast<uint32_t>(r * static_cast<double>(high - low)));
}

void CommandBlockCreate(ResPtr& parent, const char* name)
{
    tavik::Resource* const holder = parent.GetPtr();
    std::unique_ptr<CommandBlock> block(new CommandBlock());
    block->SetName(name);
    // The parent holds the block only when AddResource returns true; otherwise, or if a call
    // throws, the unique_ptr deletes it.
    if (holder->AddResource(block.get()))
        block.release();
}

} // namespace

void CommandBlockIf(ResPtr& variable, ResPtr& block)
{
    // Cast before the test, so a wrong handle fails even while the variable is false.
    CommandBlock* const target = block.Cast<CommandBlock>();
    if (VariableBoolGet(variable))
        target->Start();
}

void CommandBlockIfNot(ResPtr& variable, ResPtr& block)
{
    CommandBlock* const target = block.Cast<CommandBlock>();
    if (!VariableBoolGet(variable))
        target->Start();
}

void CommandBlockIfElse(ResPtr& variable, ResPtr& whenTrue, ResPtr& whenFalse)
{
    // Both handles are cast although only one block starts, so an error in either shows on the
    // first call.
    CommandBlock* const first = whenTrue.Cast<CommandBlock>();
    CommandBlock* const second = whenFalse.Cast<CommandBlock>();
    (VariableBoolGet(variable) ? first : second)->Start();
}

void CommandBlockRandom2(ResPtr& a, ResPtr& b) { StartOneOf<2>({&a, &b}); }
void CommandBlockRandom3(ResPtr& a, ResPtr& b, ResPtr& c) { StartOneOf<3>({&a, &b, &c}); }
void CommandBlockRandom4(ResPtr& a, ResPtr& b, ResPtr& c, ResPtr& d) { StartOneOf<4>({&a, &b, &c, &d}); }
void CommandBlockRandom5(ResPtr& a, ResPtr& b, ResPtr& c, ResPtr& d, ResPtr& e)
{
    StartOneOf<5>({&a, &b, &c, &d, &e});
}

void CommandBlockDebuggerBreak()
{
    // Without a debugger the trap would end the program.
    if (platform::IsDebuggerAttached())
        platform::BreakIntoDebugger();
    else
        AI_WARNING("A command block asked for a debugger, but none is attached.");
}

// Lines are compiled when they are added to a block, and one that does not compile is left out
// with a warning, so this must run before any block that uses these commands is loaded.
void RegisterCommandsCommandBlock()
{
    CommandBlock::RegisterLoader();
    CommandManager::AddCommand(MakeCommand("CommandBlockStart", &CommandBlockStart));
    CommandManager::AddCommand(MakeCommand("CommandBlockStop", &CommandBlockStop));
    CommandManager::AddCommand(MakeCommand("CommandBlockClear", &CommandBlockClear));
    CommandManager::AddCommand(MakeCommand("CommandBlockSleep", &CommandBlockSleep));
    CommandManager::AddCommand(MakeCommand("CommandBlockCreate", &CommandBlockCreate));
    CommandManager::AddCommand(MakeCommand("CommandBlockIf", &CommandBlockIf));
    CommandManager::AddCommand(MakeCommand("CommandBlockIfNot", &CommandBlockIfNot));
    CommandManager::AddCommand(MakeCommand("CommandBlockIfElse", &CommandBlockIfElse));
    CommandManager::AddCommand(MakeCommand("CommandBlockRandom2", &CommandBlockRandom2));
    CommandManager::AddCommand(MakeCommand("CommandBlockRandom3", &CommandBlockRandom3));
    CommandManager::AddCommand(MakeCommand("CommandBlockRandom4", &CommandBlockRandom4));
    CommandManager::AddCommand(MakeCommand("CommandBlockRandom5", &CommandBlockRandom5));
    CommandManager::AddCommand(MakeCommand("CommandBlockDebuggerBreak", &CommandBlockDebuggerBreak));
    CommandManager::AddCommand(MakeCommand("Jump", &Jump));
    CommandManager::AddCommand(MakeCommand("JumpIf", &JumpIf));
    CommandManager::AddCommand(MakeCommand("JumpIfElse", &JumpIfElse));
    CommandManager::AddCommand(MakeCommand("JumpIfElseLastNode", &JumpIfElseLastNode));
    CommandManager::AddCommand(MakeCommand("JumpIfElseU32U32", &JumpIfElseU32U32));
    CommandManager::AddCommand(MakeCommand("JumpIfElseS32S32", &JumpIfElseS32S32));
    CommandManager::AddCommand(MakeCommand("JumpIfElseU8U8", &JumpIfElseU8U8));
    CommandManager::AddCommand(MakeCommand("JumpIfElseS8S8", &JumpIfElseS8S8));
    CommandManager::AddCommand(MakeCommand("JumpIfElseF32F32", &JumpIfElseF32F32));
    CommandManager::AddCommand(MakeCommand("JumpRandom2", &JumpRandom2));
    CommandManager::AddCommand(MakeCommand("JumpRandom3", &JumpRandom3));
    CommandManager::AddCommand(MakeCommand("JumpRandom4", &JumpRandom4));
    CommandManager::AddCommand(MakeCommand("JumpRandom5", &JumpRandom5));
    // A second name for the function already registered as CommandBlockSleep.
    CommandManager::AddCommand(MakeCommand("Sleep", &CommandBlockSleep));
    CommandManager::AddCommand(MakeCommand("SleepRandom", &SleepRandom));
}

} // namespace ai
