/*
 * Starts command blocks for a widget button, with a second set of commands for the disabled state.
 * The connections are made by the helper shared with the plain widget event, and each handler
 * passes its pair of commands to StartFor, which picks one by the button's state at that moment.
 */
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

Ai* AiWidgetButtonEvent::Create() { return CreateLogic<AiWidgetButtonEvent>(); }

void AiWidgetButtonEvent::OnLoadInitStruct(InitStruct& init)
{
    AiEvent::OnLoadInitStruct(init);
    init.ReadMember("m_cmd_enterDisable", m_cmd_enterDisable, ResPtr("NULL"));
    init.ReadMember("m_cmd_leaveDisable", m_cmd_leaveDisable, ResPtr("NULL"));
    init.ReadMember("m_cmd_clickDisable", m_cmd_clickDisable, ResPtr("NULL"));
}

// Only the normal commands decide what is connected: an event without one is not heard, even if
// its disabled command exists.
void AiWidgetButtonEvent::OnActivate() { ConnectWidgetEvents(*this, m_geo, m_cmd_enter, m_cmd_leave, m_cmd_click); }

// A flashing button counts as enabled even in the disabled state. The normal command needs no
// check, as its event was connected only if it was present, while the disabled one is optional.
void AiWidgetButtonEvent::StartFor(ResPtr& normal, ResPtr& disabled)
{
    if (WidgetButtonGetState(m_geo) != BUTTON_STATE_DISABLED || WidgetButtonIsFlashing(m_geo))
        CommandBlockStart(normal);
    else if (disabled.Exist())
        CommandBlockStart(disabled);
}

void AiWidgetButtonEvent::OnObjectEnter(tavik::Resource*) { StartFor(m_cmd_enter, m_cmd_enterDisable); }

void AiWidgetButtonEvent::OnObjectLeave(tavik::Resource*) { StartFor(m_cmd_leave, m_cmd_leaveDisable); }

void AiWidgetButtonEvent::OnObjectClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The click is taken whichever command is chosen, so a disabled button without a command still
    // keeps it from going further.
    handled = true;
    stop = true;
    StartFor(m_cmd_click, m_cmd_clickDisable);
}

} // namespace ai
