#pragma once

#include "Raised.h"

#include <ozm_aisdk/CommandManager.h>

#include <string>

namespace ai_test {

// A command line run through the command manager: its result text.
inline std::string RunCommand(const std::string& command)
{
    oxa::BasicString result;
    ai::CommandManager::Execute(command.c_str(), result);
    return result.c_str();
}

} // namespace ai_test
