/*
 * Keeps an ordered list of commands and a compiled form of it; each edit drops the compiled form,
 * and Compile builds it again.
 */
#include <orvo/CommandList.h>

namespace orvo {

void CommandList::AddCommand(Command* command)
{
    m_commands.emplace_back(command);
    DropCompiled();
}

void CommandList::RemoveLastCommand()
{
    if (!m_commands.empty())
        m_commands.pop_back();
    DropCompiled();
}

void CommandList::Clear()
{
    m_commands.clear();
    // Clearing alone would keep the capacity.
    m_commands.shrink_to_fit();
    DropCompiled();
}

void CommandList::DropCompiled()
{
    m_compiled.Reset();
    m_reads.Clear();
}

void CommandList::Compile()
{
    const std::size_t count = m_commands.size();
    m_compiled = CommandListImp::Create();
    for (std::size_t i = 0; i < count; ++i)
        if (CommandImp* imp = m_commands[i]->GetImp()) // none only when memory ran out
            m_compiled->AddCommandImp(imp);
    // The reads are gathered last, once the compiled list holds its commands.
    m_reads.Clear();
    m_compiled->AddReplayReads(m_reads);
}

} // namespace orvo
