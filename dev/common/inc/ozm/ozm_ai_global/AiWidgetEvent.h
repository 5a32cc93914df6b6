#pragma once

#include <ozm_ai_global/AiEvent.h>

namespace ai {

// The events of a 2D widget. Nothing is switched off: a click while the
// block runs starts it anew.
class AiWidgetEvent : public AiEvent {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;

    void OnObjectEnter(tavik::Resource* object) override;
    void OnObjectLeave(tavik::Resource* object) override;
    void OnObjectClick(tavik::Resource* object, bool& handled, bool& stop) override;
};

// Connects the event's handlers to the widget's signals: enter and leave at
// level 0, the click at level 1, each only when its block exists.
void ConnectWidgetEvents(AiEvent& event, ResPtr& widget, ResPtr& enter, ResPtr& leave, ResPtr& click);

} // namespace ai
