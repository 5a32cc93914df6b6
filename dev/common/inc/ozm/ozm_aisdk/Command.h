#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Exception.h>
#include <base/Interface.h>

#include <cstdint>

namespace ai {

// The error of the command language. Its text is the exception's buffer, so a
// message is cut at 4095 characters, and the reason it formats at 255.
struct CommandException : public oxa::Exception {
    // "CommandException:\nReason: <reason>."
    explicit CommandException(const char* reason);
    // "... Reason: <reason>\nWhile compiling string \"<source>\"."
    CommandException(const char* reason, const char* source);
    // "... Reason: <reason>\nFor command <command>.\nWhile compiling ..."
    CommandException(const char* reason, const char* source, const char* command);
};

// One command call ready to run: the converted arguments and the function to
// call, independent of the registered command it was compiled from.
struct CompiledCommand : public oxa::Interface {
    OXA_GENERAL_ALLOCATION_OPERATORS

    CompiledCommand() = default;
    CompiledCommand(const CompiledCommand&) = default;
    CompiledCommand& operator=(const CompiledCommand&) = default;
    ~CompiledCommand() override = default;

    // Calls the function; when it gives a value and `result` is not
    // NO_RETURN, writes the value into `result` as text.
    virtual void Execute(oxa::BasicString& result) = 0;

    // The result string of a caller that wants no result, recognised by its
    // address.
    static oxa::BasicString NO_RETURN;

    // The whole text the command was compiled from.
    oxa::BasicString m_SourceText;
};

// One registered command: its name and the number of arguments every call
// gives.
struct Command : public oxa::Interface {
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The compiler collects at most this many argument texts per call.
    static constexpr uint32_t kMaxArguments = 8;

    Command(const char* name, uint32_t argumentCount) : m_Name(name), m_ArgumentCount(argumentCount) {}
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;
    ~Command() override = default;

    // Converts the argument texts (exactly m_ArgumentCount of them) into a
    // new compiled command the caller owns; a text its type refuses raises a
    // CommandException.
    virtual CompiledCommand* Compile(const oxa::BasicString* arguments) const = 0;

    oxa::BasicString m_Name;
    uint32_t m_ArgumentCount;
};

} // namespace ai
