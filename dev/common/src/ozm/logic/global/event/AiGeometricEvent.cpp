/*
 * Starts command blocks when the cursor enters, leaves or clicks a geometry, and keeps an event
 * from firing again while its block runs. A handler first switches its connection off through the
 * base class, then starts the block; the block's stop signal switches the connection back on. The
 * flags m_enter, m_leave and m_click say whether an event is wanted, apart from whether its
 * connection is enabled at the moment, and the stop handlers consult them. Enable and Disable
 * change flag and connection together.
 */
#include <ozm_ai_global/AiGeometricEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/GeometryResource.h>

namespace ai {

Ai* AiGeometricEvent::Create() { return CreateLogic<AiGeometricEvent>(); }

void AiGeometricEvent::OnActivate()
{
    AiEvent::OnActivate();
    // Cleared first, so that an event whose geometry or command is missing stays marked as off
    // after a new activation.
    m_click = false;
    m_enter = false;
    m_leave = false;
    // Every handle is looked at, so that each misspelt name is told.
    const bool geometry = IsPresent(m_geo, "m_geo");
    const bool enter = IsPresent(m_cmd_enter, "m_cmd_enter");
    const bool leave = IsPresent(m_cmd_leave, "m_cmd_leave");
    const bool click = IsPresent(m_cmd_click, "m_cmd_click");
    if (!geometry)
        return;
    // The event handlers through the base's virtual slots, so that the
    // bookkeeping and the overrides share one connection key.
    AiEvent* const event = this;
    if (enter) {
        Connect(GeometryGetSignalCursorEnter(m_geo), event, &AiEvent::OnObjectEnter, 0);
        // The stop signal is what makes the event available again: without this connection it
        // would fire once and stay off.
        Connect(CommandBlockGetSignalStop(m_cmd_enter), this, &AiGeometricEvent::OnCommandBlockStopEnter, 0);
        m_enter = true;
    }
    if (leave) {
        Connect(GeometryGetSignalCursorLeave(m_geo), event, &AiEvent::OnObjectLeave, 0);
        Connect(CommandBlockGetSignalStop(m_cmd_leave), this, &AiGeometricEvent::OnCommandBlockStopLeave, 0);
        m_leave = true;
    }
    if (click) {
        Connect(GeometryGetSignalCursorClick(m_geo), event, &AiEvent::OnObjectClick, 5);
        Connect(CommandBlockGetSignalStop(m_cmd_click), this, &AiGeometricEvent::OnCommandBlockStopClick, 0);
        m_click = true;
    }
}

// The base call must come before the start. If the block stopped during the start call, its stop
// handler would enable the connection, and disabling it afterwards would leave the event off.
void AiGeometricEvent::OnObjectEnter(tavik::Resource* object)
{
    AiEvent::OnObjectEnter(object);
    CommandBlockStart(m_cmd_enter);
}

void AiGeometricEvent::OnObjectLeave(tavik::Resource* object)
{
    AiEvent::OnObjectLeave(object);
    CommandBlockStart(m_cmd_leave);
}

void AiGeometricEvent::OnObjectClick(tavik::Resource* object, bool& handled, bool& stop)
{
    AiEvent::OnObjectClick(object, handled, stop);
    CommandBlockStart(m_cmd_click);
}

// The flag may have been cleared while the block ran; the event then stays off instead of coming
// back with the stop.
void AiGeometricEvent::OnCommandBlockStopEnter(tavik::Resource*)
{
    if (m_enter)
        SwitchConnection(Event::Enter, true);
}

void AiGeometricEvent::OnCommandBlockStopLeave(tavik::Resource*)
{
    if (m_leave)
        SwitchConnection(Event::Leave, true);
}

void AiGeometricEvent::OnCommandBlockStopClick(tavik::Resource*)
{
    if (!m_click)
        return;
    // Looking the click signal up makes the geometry a hotspot again: a
    // block that switched its own hotspot off leaves it off.
    const bool wasEnabled = GeometryIsEnable(m_geo);
    SwitchConnection(Event::Click, true);
    if (!wasEnabled)
        GeometryEnable(m_geo, false);
}

// Changes the connection only and leaves the flag to the callers. The signal, the AiEvent pointer
// and the AiEvent handler must be the same three used in OnActivate, as they identify the
// connection.
void AiGeometricEvent::SwitchConnection(Event event, bool enable)
{
    AiEvent* const self = this;
    switch (event) {
    case Event::Enter: {
        auto& signal = GeometryGetSignalCursorEnter(m_geo);
        enable ? EnableConnection(signal, self, &AiEvent::OnObjectEnter)
               : DisableConnection(signal, self, &AiEvent::OnObjectEnter);
        break;
    }
    case Event::Leave: {
        auto& signal = GeometryGetSignalCursorLeave(m_geo);
        enable ? EnableConnection(signal, self, &AiEvent::OnObjectLeave)
               : DisableConnection(signal, self, &AiEvent::OnObjectLeave);
        break;
    }
    case Event::Click: {
        auto& signal = GeometryGetSignalCursorClick(m_geo);
        enable ? EnableConnection(signal, self, &AiEvent::OnObjectClick)
               : DisableConnection(signal, self, &AiEvent::OnObjectClick);
        break;
    }
    }
}

namespace {
// The held connection of an event, read through the geometry itself: the
// SDK's lookups would make it a hotspot on the way.
template <class Signal, class Handler>
oxa::SlotHolder::SlotInterface* Held(oxa::SlotHolder& registry, Signal& signal, AiEvent* event, Handler handler)
{
    // The parameter type turns the caller's pointer into an AiEvent pointer, which matches the one
    // used when connecting.
    return registry.Find(signal, event, handler);
}
} // namespace

// Returns a reference, so that Enable and Disable can write the flag through it. Click leaves the
// switch and takes the final return, which also gives the function a result on every path.
bool& AiGeometricEvent::Flag(Event event)
{
    switch (event) {
    case Event::Enter:
        return m_enter;
    case Event::Leave:
        return m_leave;
    case Event::Click:
        break;
    }
    return m_click;
}

// Returns null when the geometry is absent, is of another class or has no such connection. The
// class is checked before the cast, since the signals are read straight from the geometry.
oxa::SlotHolder::SlotInterface* AiGeometricEvent::FindConnection(Event event)
{
    if (!m_geo.Exist() || !m_geo.IsInstanceOf(GeometryClass()))
        return nullptr;
    auto* geometry = m_geo.Cast<tavik::GeometryResource>();
    oxa::SlotHolder::SlotInterface* held = nullptr;
    switch (event) {
    case Event::Enter:
        held = Held(GetRegistry(), geometry->GetSignalCursorEnter(), this, &AiEvent::OnObjectEnter);
        break;
    case Event::Leave:
        held = Held(GetRegistry(), geometry->GetSignalCursorLeave(), this, &AiEvent::OnObjectLeave);
        break;
    case Event::Click:
        held = Held(GetRegistry(), geometry->GetSignalClick(), this, &AiEvent::OnObjectClick);
        break;
    }
    return held;
}

// A connection never made only changes the flag; an enabled one stays
// where it is in its signal.
void AiGeometricEvent::Enable(Event event)
{
    bool& flag = Flag(event);
    oxa::SlotHolder::SlotInterface* const held = FindConnection(event);
    // A set flag with a disabled connection is the state while the event's block runs. That case
    // goes on, so the event is enabled at once and can fire before the block stops.
    if (flag && (!held || held->IsEnabled()))
        return;
    if (held)
        SwitchConnection(event, true);
    flag = true;
}

// Clearing the flag matters even if the connection is already off: while the block runs, it is
// what keeps the stop handler from enabling the event again.
void AiGeometricEvent::Disable(Event event)
{
    bool& flag = Flag(event);
    if (!flag)
        return;
    if (FindConnection(event))
        SwitchConnection(event, false);
    flag = false;
}

void AiGeometricEvent::EnableOnClick() { Enable(Event::Click); }
void AiGeometricEvent::EnableOnEnter() { Enable(Event::Enter); }
void AiGeometricEvent::EnableOnLeave() { Enable(Event::Leave); }

// An event that had no command at activation gets its flag set but no connection, so it still does
// not fire.
void AiGeometricEvent::EnableAll()
{
    EnableOnClick();
    EnableOnLeave();
    EnableOnEnter();
}

void AiGeometricEvent::DisableOnClick() { Disable(Event::Click); }
void AiGeometricEvent::DisableOnEnter() { Disable(Event::Enter); }
void AiGeometricEvent::DisableOnLeave() { Disable(Event::Leave); }

// The connections to the blocks' stop signals remain; their handlers find the flags cleared and do
// nothing.
void AiGeometricEvent::DisableAll()
{
    DisableOnClick();
    DisableOnEnter();
    DisableOnLeave();
}

} // namespace ai
