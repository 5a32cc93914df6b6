#include <ozm_ai_global/AiGenericContextEnter.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiGenericContextEnter::Create() { return CreateLogic<AiGenericContextEnter>(); }

void AiGenericContextEnter::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_cmd_enter", m_cmd_enter, ResPtr("NULL"));
}

void AiGenericContextEnter::OnActivate()
{
    if (m_cmd_enter.Exist())
        CommandBlockStart(m_cmd_enter);
}

} // namespace ai
