/*
 * Starts a command block when a widget is entered, left or clicked, and holds the connection
 * helper shared with the button event. The handlers do not call the base versions, so the
 * connections stay enabled and a block can be started again by the next event.
 */
#include <ozm_ai_global/AiWidgetEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

Ai* AiWidgetEvent::Create() { return CreateLogic<AiWidgetEvent>(); }

// Connects only the events whose command exists, and none if the widget is missing. The handlers
// are named through AiEvent, so one helper serves different event classes and the virtual call
// reaches each class's own override.
void ConnectWidgetEvents(AiEvent& event, ResPtr& widget, ResPtr& enter, ResPtr& leave, ResPtr& click)
{
    // Every handle is looked at, so that each misspelt name is told.
    const bool present = event.IsPresent(widget, "m_geo");
    const bool entered = event.IsPresent(enter, "m_cmd_enter");
    const bool left = event.IsPresent(leave, "m_cmd_leave");
    const bool clicked = event.IsPresent(click, "m_cmd_click");
    if (!present)
        return;
    if (entered)
        event.Connect(WidgetGetSignalEnter(widget), &event, &AiEvent::OnObjectEnter, 0);
    if (left)
        event.Connect(WidgetGetSignalLeave(widget), &event, &AiEvent::OnObjectLeave, 0);
    if (clicked)
        event.Connect(WidgetGetSignalClick(widget), &event, &AiEvent::OnObjectClick, 1);
}

void AiWidgetEvent::OnActivate() { ConnectWidgetEvents(*this, m_geo, m_cmd_enter, m_cmd_leave, m_cmd_click); }

void AiWidgetEvent::OnObjectEnter(tavik::Resource*) { CommandBlockStart(m_cmd_enter); }

void AiWidgetEvent::OnObjectLeave(tavik::Resource*) { CommandBlockStart(m_cmd_leave); }

// Both flags are set so that the click is not passed on. Nothing is switched off here, so a second
// click starts the block again even if the first has not finished.
void AiWidgetEvent::OnObjectClick(tavik::Resource*, bool& handled, bool& stop)
{
    CommandBlockStart(m_cmd_click);
    handled = true;
    stop = true;
}

} // namespace ai
