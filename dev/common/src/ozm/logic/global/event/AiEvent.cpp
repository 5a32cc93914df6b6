#include <ozm_ai_global/AiEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiEvent::Create() { return CreateLogic<AiEvent>(); }

void AiEvent::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_geo", m_geo, ResPtr("NULL"));
    init.ReadMember("m_cmd_enter", m_cmd_enter, ResPtr("NULL"));
    init.ReadMember("m_cmd_leave", m_cmd_leave, ResPtr("NULL"));
    init.ReadMember("m_cmd_click", m_cmd_click, ResPtr("NULL"));
}

void AiEvent::OnObjectEnter(tavik::Resource*)
{
    DisableConnection(GeometryGetSignalCursorEnter(m_geo), this, &AiEvent::OnObjectEnter);
}

void AiEvent::OnObjectLeave(tavik::Resource*)
{
    DisableConnection(GeometryGetSignalCursorLeave(m_geo), this, &AiEvent::OnObjectLeave);
}

void AiEvent::OnObjectClick(tavik::Resource*, bool& handled, bool& stop)
{
    DisableConnection(GeometryGetSignalCursorClick(m_geo), this, &AiEvent::OnObjectClick);
    // Taken: no hotspot behind this one and no widget gets the click.
    handled = true;
    stop = true;
}

} // namespace ai
