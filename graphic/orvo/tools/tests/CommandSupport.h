/*
 * Filters a task's command list by command type and reads or compares the colours of what it
 * finds, so that a test can check them with plain expectations.
 */
#pragma once

// What a compiled render task recorded: its commands of one kind, in order.

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/RenderTask.h>
#include <orvo_api/Commands.h>

#include <vector>

namespace orvo_tools_test {

template <class C>
std::vector<C*> CommandsOf(const orvo::RenderTask& task)
{
    std::vector<C*> found;
    const orvo::CommandList* list = task.GetCommandList();
    for (std::size_t i = 0; list && i < list->GetCommandCount(); ++i) {
        // A class derived from C matches too. The pointers are the list's own, not copies, and a
        // task without a list gives an empty vector.
        if (auto* command = dynamic_cast<C*>(list->GetCommand(i)))
            found.push_back(command);
    }
    return found;
}

inline oxa::Color Material(const orvo::CommandVertexShader& command,
                           orvo_api::CommandVertexShader::MaterialColor which)
{
    return command.GetVertexShader()->GetMaterial(which);
}

inline bool SameColor(const oxa::Color& a, const oxa::Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace orvo_tools_test
