#pragma once

#include <ozm_aisdk/Command.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <map>

namespace ai {

// The table of registered commands, the compiler of a call text
// `Name(argument, ...)`, direct execution with a text result, files of
// command lines and completion of command names. A singleton made on first
// use; every operation is static.
class CommandManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Registers `command`, which the manager then owns; a second command of
    // a name already registered is deleted at once (the first one stays).
    static void AddCommand(Command* command);
    // Compiles `text` with nested calls refused; the caller owns the result.
    static CompiledCommand* Compile(const char* text);
    // Compiles `text` with nested calls run at once, runs it with `result`.
    static void Execute(const char* text, oxa::BasicString& result);
    static void Execute(const char* text);
    // Runs every line of a file; the first failing line ends it.
    static void ExecuteFile(const char* path);
    // Appends to `completions` "<Name> ( " or "<Name> () " for each command
    // whose name begins, in any case, with the name `text` starts with.
    static void AutoComplete(const char* text, oxa::Vector<oxa::BasicString>& completions);

    // The registered command of `name`, or null (exact, case-sensitive).
    static const Command* Find(const char* name);

    static CommandManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static CommandManager* GetSingletonInstance();
    static CommandManager* CreateSingletonInstance();
    // Deletes every command and the manager (exit, tests).
    static void DestroySingletonInstance();

    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

private:
    // Runs a nested call found in an argument; leaves its result in
    // `argument`.
    using NestedCallHandler = void (*)(const char* call, oxa::BasicString& argument);

    struct NameOrder {
        bool operator()(const char* a, const char* b) const;
    };
    using CommandTable =
        std::map<const char*, Command*, NameOrder,
                 oxa::ContainerAllocatorGeneralAlloc<std::pair<const char* const, Command*>>>;

    CommandManager();
    ~CommandManager();

    void DoAddCommand(Command* command);
    CompiledCommand* DoCompile(const char* text) const;
    void DoExecute(const char* text, oxa::BasicString& result) const;
    void DoExecuteFile(const char* path) const;
    void DoAutoComplete(const char* text, oxa::Vector<oxa::BasicString>& completions) const;

    void ParseAndExecute(const char* text, oxa::BasicString& result) const;
    CompiledCommand* CompileWithHandler(const char* text, NestedCallHandler handler) const;

    // Each scanner returns where its construct ends, or `position` when the
    // construct is not there.
    static const char* IsString(const char* position);
    static const char* IsArgumentList(const char* position);
    static const char* IsIdentifier(const char* position);
    static void SkipCar(const char*& position, char character);

    static void StackCommandExecuterError(const char* call, oxa::BasicString& argument);
    static void StackCommandExecuterCall(const char* call, oxa::BasicString& argument);

    CommandTable m_Commands;

    static CommandManager* ms_SingletonInstance;
};

} // namespace ai
