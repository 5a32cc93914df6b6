#include <ozm_aisdk/Command.h>

#include <cstdio>

namespace ai {

oxa::BasicString CompiledCommand::NO_RETURN;

CommandException::CommandException(const char* reason)
{
    std::snprintf(GetBegin(), GetSize(), "CommandException:\nReason: %s.", reason);
}

CommandException::CommandException(const char* reason, const char* source)
{
    std::snprintf(GetBegin(), GetSize(), "CommandException:\nReason: %s\nWhile compiling string \"%s\".", reason,
                  source);
}

CommandException::CommandException(const char* reason, const char* source, const char* command)
{
    std::snprintf(GetBegin(), GetSize(), "CommandException:\nReason: %s\nFor command %s.\nWhile compiling string \"%s\".",
                  reason, command, source);
}

} // namespace ai
