#pragma once

#include <ozm_ai_global/AiEvent.h>

#include <base/SlotHolder.h>

#include <cstdint>

namespace ai {

// The events of a hotspot geometry. Each configured event's handler is
// switched off from the event until its command block stops, so a second
// click (enter, leave) is not taken while the block runs; scripts switch
// each event off and on.
class AiGeometricEvent : public AiEvent {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;

    void OnObjectEnter(tavik::Resource* object) override;
    void OnObjectLeave(tavik::Resource* object) override;
    void OnObjectClick(tavik::Resource* object, bool& handled, bool& stop) override;

    // An event switched on is handled again from now on, also while its
    // block runs; one switched off stays off when its block stops.
    void EnableOnClick();
    void EnableOnEnter();
    void EnableOnLeave();
    void EnableAll();
    void DisableOnClick();
    void DisableOnEnter();
    void DisableOnLeave();
    void DisableAll();

    bool IsClickEnabled() const { return m_click; }
    bool IsEnterEnabled() const { return m_enter; }
    bool IsLeaveEnabled() const { return m_leave; }

private:
    enum class Event : uint8_t { Enter, Leave, Click };

    void OnCommandBlockStopEnter(tavik::Resource* block);
    void OnCommandBlockStopLeave(tavik::Resource* block);
    void OnCommandBlockStopClick(tavik::Resource* block);

    // The event's connection to the geometry's cursor signal, switched on
    // or off in place; the one held, or null.
    void SwitchConnection(Event event, bool enable);
    oxa::SlotHolder::SlotInterface* FindConnection(Event event);
    bool& Flag(Event event);
    void Enable(Event event);
    void Disable(Event event);

    bool m_click = false;
    bool m_enter = false;
    bool m_leave = false;
};

} // namespace ai
