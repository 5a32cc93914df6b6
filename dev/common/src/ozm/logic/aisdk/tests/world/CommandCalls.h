#pragma once

#include <ozm_aisdk/CommandManager.h>

#include <base/Exception.h>

#include <functional>
#include <string>

namespace ai_test {

// A command line run through the command manager: its result text.
inline std::string RunCommand(const std::string& command)
{
    oxa::BasicString result;
    ai::CommandManager::Execute(command.c_str(), result);
    return result.c_str();
}

// The message of the error the call raises, or "no failure".
inline std::string Failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return "no failure";
}

} // namespace ai_test
