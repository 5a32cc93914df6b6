#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include "CommandFile.h"

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>
#include <base/String.h>
#include <base/SystemBase.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ai {

CommandManager* CommandManager::ms_SingletonInstance = nullptr;

namespace {

// The working buffers of completion and of a file's lines.
constexpr size_t kLineBuffer = 1024;

// Destroys the manager at exit.
struct ExitDestruction {
    ~ExitDestruction() { CommandManager::DestroySingletonInstance(); }
};

bool IsIdentifierCharacter(char c)
{
    return oxa::SystemBase::IsAlphaNum(c) || c == '.' || c == '_' || c == '-';
}

// A reason formatted into the language's 256-byte buffer: a longer one is
// cut there on purpose, the texts it quotes (a whole nested error, the rest
// of a line) being of any length.
__attribute__((format(printf, 2, 3))) void FormatReason(char (&reason)[256], const char* format, ...)
{
    va_list values;
    va_start(values, format);
    std::vsnprintf(reason, sizeof(reason), format, values);
    va_end(values);
}

// How deep nested calls and files run from files may go. A script line of
// at most 1023 characters holds at most 339 nested calls ("A(" and ")" for
// each), so none is refused; a longer text that nests deeper (or a file that
// runs itself) would otherwise run out of stack.
constexpr uint32_t kMaxNesting = 512;

// Counts one level of nesting for its lifetime; refuses one level too many.
class NestingLevel {
public:
    NestingLevel()
    {
        if (ms_Depth >= kMaxNesting)
            throw CommandException("Too many nested calls.");
        ++ms_Depth;
    }
    ~NestingLevel() { --ms_Depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    // Commands run on the main thread only.
    static inline uint32_t ms_Depth = 0;
};

void RunFileCommand(const char* path)
{
    CommandManager::ExecuteFile(path);
}

} // namespace

bool CommandManager::NameOrder::operator()(const char* a, const char* b) const
{
    return StringCompare(a, b) < 0;
}

CommandManager* CommandManager::GetSingletonInstance()
{
    if (ms_SingletonInstance != nullptr)
        return ms_SingletonInstance;
    return CreateSingletonInstance();
}

CommandManager* CommandManager::CreateSingletonInstance()
{
    // The lock is made before the exit hook, so it outlives it.
    oxa::CriticalSection* const section = oxa::InstanceManager::GetCriticalSection();
    static ExitDestruction atExit;
    oxa::ScopedLock lock(section);
    if (ms_SingletonInstance == nullptr)
        ms_SingletonInstance = new CommandManager;
    return ms_SingletonInstance;
}

void CommandManager::DestroySingletonInstance()
{
    oxa::ScopedLock lock(oxa::InstanceManager::GetCriticalSection());
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

CommandManager::CommandManager()
{
    DoAddCommand(MakeCommand("ExecuteFile", &RunFileCommand));
}

CommandManager::~CommandManager()
{
    for (auto& [name, command] : m_Commands)
        delete command;
    m_Commands.clear();
}

void CommandManager::AddCommand(Command* command)
{
    GetSingletonInstance()->DoAddCommand(command);
}

CompiledCommand* CommandManager::Compile(const char* text)
{
    return GetSingletonInstance()->DoCompile(text);
}

void CommandManager::Execute(const char* text, oxa::BasicString& result)
{
    GetSingletonInstance()->DoExecute(text, result);
}

void CommandManager::Execute(const char* text)
{
    oxa::BasicString discarded;
    GetSingletonInstance()->DoExecute(text, discarded);
}

void CommandManager::ExecuteFile(const char* path)
{
    GetSingletonInstance()->DoExecuteFile(path);
}

void CommandManager::AutoComplete(const char* text, oxa::Vector<oxa::BasicString>& completions)
{
    GetSingletonInstance()->DoAutoComplete(text, completions);
}

const Command* CommandManager::Find(const char* name)
{
    const CommandTable& commands = GetSingletonInstance()->m_Commands;
    const auto found = commands.find(name);
    return found != commands.end() ? found->second : nullptr;
}

void CommandManager::DoAddCommand(Command* command)
{
    if (command == nullptr)
        return;
    // The first registration of a name stays in force.
    if (m_Commands.count(command->m_Name.c_str()) != 0) {
        delete command;
        return;
    }
    m_Commands.emplace(command->m_Name.c_str(), command);
}

CompiledCommand* CommandManager::DoCompile(const char* text) const
{
    return CompileWithHandler(text, &StackCommandExecuterError);
}

void CommandManager::DoExecute(const char* text, oxa::BasicString& result) const
{
    ParseAndExecute(text, result);
}

void CommandManager::ParseAndExecute(const char* text, oxa::BasicString& result) const
{
    CompiledCommand* const compiled = CompileWithHandler(text, &StackCommandExecuterCall);
    try {
        compiled->Execute(result);
    } catch (...) {
        delete compiled;
        throw;
    }
    delete compiled;
}

const char* CommandManager::IsString(const char* position)
{
    if (*position != '"')
        return position;
    const char* const close = std::strchr(position + 1, '"');
    return close != nullptr ? close + 1 : position;
}

const char* CommandManager::IsArgumentList(const char* position)
{
    if (*position != '(')
        return position;
    // Every parenthesis counts up to the end of the text, quoted ones too.
    int depth = 0;
    for (const char* cursor = position; *cursor != '\0'; ++cursor) {
        if (*cursor == '(')
            ++depth;
        else if (*cursor == ')' && --depth == 0)
            return cursor + 1;
    }
    return position;
}

const char* CommandManager::IsIdentifier(const char* position)
{
    const char* cursor = position;
    while (IsIdentifierCharacter(*cursor))
        ++cursor;
    return cursor;
}

void CommandManager::SkipCar(const char*& position, char character)
{
    while (*position == character)
        ++position;
}

CompiledCommand* CommandManager::CompileWithHandler(const char* text, NestedCallHandler handler) const
{
    oxa::BasicString arguments[Command::kMaxArguments];
    char reason[256];
    const char* position = text;

    SkipCar(position, ' ');
    const char* const nameEnd = IsIdentifier(position);
    if (nameEnd == position)
        throw CommandException("Invalid command.", text);
    const oxa::BasicString name(position, nameEnd);
    const auto found = m_Commands.find(name.c_str());
    if (found == m_Commands.end()) {
        FormatReason(reason, "Cannot find command: \"%s\".", name.c_str());
        throw CommandException(reason, text);
    }
    const Command& command = *found->second;
    const char* const commandName = command.m_Name.c_str();

    position = nameEnd;
    SkipCar(position, ' ');
    if (IsArgumentList(position) == position)
        throw CommandException("Argument error, bracet don't match.", text, commandName);
    ++position;
    SkipCar(position, ' ');

    uint32_t index = 0;
    while (*position != ')') {
        // More texts than any command takes: the count check below reports
        // it, and nothing is kept past the slots.
        oxa::BasicString ignored;
        oxa::BasicString& argument = index < Command::kMaxArguments ? arguments[index] : ignored;
        const char* const identifierEnd = IsIdentifier(position);
        if (identifierEnd != position) {
            argument.assign(position, identifierEnd);
            position = identifierEnd;
            SkipCar(position, ' ');
            if (*position == '(') {
                const char* const callEnd = IsArgumentList(position);
                if (callEnd == position)
                    throw CommandException("Argument error, bracet don't match.", text);
                argument.append(position, callEnd);
                const oxa::BasicString call = argument;
                try {
                    handler(call.c_str(), argument);
                } catch (const CommandException& failure) {
                    FormatReason(reason, "%s\nCommand as stack argument error.", failure.GetReason());
                    throw CommandException(reason, text, commandName);
                }
                // The result must read as an argument: an identifier or a
                // whole quoted string, past its leading spaces.
                const char* value = argument.c_str();
                SkipCar(value, ' ');
                if (!IsIdentifierCharacter(*value) && IsString(value) == value) {
                    FormatReason(reason, "Invalid return value when calling function in argument %u : value = %s",
                                 index + 1, value);
                    throw CommandException(reason, text, commandName);
                }
                position = callEnd;
            }
        } else if (const char* const stringEnd = IsString(position); stringEnd != position) {
            argument.assign(position + 1, stringEnd - 1);
            position = stringEnd;
        } else {
            FormatReason(reason, "Invalid Argument:  %s.", position);
            throw CommandException(reason, text, commandName);
        }
        SkipCar(position, ' ');
        if (*position == ',') {
            ++position;
            SkipCar(position, ' ');
        } else if (*position != ')') {
            FormatReason(reason, "Invalid Argument, ',' requiert after argument %u.", index + 1);
            throw CommandException(reason, text, commandName);
        }
        ++index;
    }

    if (index != command.m_ArgumentCount) {
        FormatReason(reason, "Requiert %u argment(s), not %u.", command.m_ArgumentCount, index);
        throw CommandException(reason, text, commandName);
    }
    CompiledCommand* compiled = nullptr;
    try {
        compiled = command.Compile(arguments);
    } catch (const CommandException& failure) {
        throw CommandException(failure.GetReason(), text, commandName);
    }
    compiled->m_SourceText = text;
    return compiled;
}

void CommandManager::StackCommandExecuterError(const char* call, oxa::BasicString&)
{
    char reason[256];
    FormatReason(reason, "Argument error, PreCompiled command cannot have argument command stack:\n %s", call);
    throw CommandException(reason);
}

void CommandManager::StackCommandExecuterCall(const char* call, oxa::BasicString& argument)
{
    const NestingLevel level;
    GetSingletonInstance()->ParseAndExecute(call, argument);
}

void CommandManager::DoExecuteFile(const char* path) const
{
    const NestingLevel level;
    const oxa::Vector<char> bytes = ReadCommandFile(path);
    // A line feed ends a line, which runs at once even when empty; every
    // other byte belongs to the line. A line that does not fit the line
    // buffer is refused, never cut.
    oxa::BasicString line;
    auto run = [&] {
        if (line.size() >= kLineBuffer) {
            char reason[256];
            FormatReason(reason, "A line of more than %u characters cannot be run", unsigned(kLineBuffer - 1));
            throw CommandException(reason, line.substr(0, 64).c_str());
        }
        Execute(line.c_str());
    };
    for (const char byte : bytes) {
        if (byte == '\n') {
            run();
            line.clear();
        } else if (line.size() < kLineBuffer) {
            line.push_back(byte);
        }
    }
    if (!line.empty())
        run();
}

void CommandManager::DoAutoComplete(const char* text, oxa::Vector<oxa::BasicString>& completions) const
{
    const char* position = text;
    SkipCar(position, ' ');
    const char* const end = IsIdentifier(position);
    if (end == position)
        return;
    for (const char* rest = end; *rest != '\0'; ++rest)
        if (*rest != ' ' && *rest != '(')
            return;
    // Names that do not fit the working buffer complete to nothing.
    const auto length = static_cast<size_t>(end - position);
    if (length >= kLineBuffer)
        return;
    char typed[kLineBuffer];
    std::memcpy(typed, position, length);
    typed[length] = '\0';
    oxa::SystemBase::ToLowerCase(typed);

    char candidate[kLineBuffer];
    char entry[kLineBuffer + 8];
    for (const auto& [name, command] : m_Commands) {
        if (command->m_Name.size() >= kLineBuffer)
            continue;
        std::memcpy(candidate, name, command->m_Name.size() + 1);
        oxa::SystemBase::ToLowerCase(candidate);
        if (std::strncmp(candidate, typed, length) != 0)
            continue;
        std::snprintf(entry, sizeof(entry), "%s %s ", name, command->m_ArgumentCount != 0 ? "(" : "()");
        completions.emplace_back(entry);
    }
}

} // namespace ai
