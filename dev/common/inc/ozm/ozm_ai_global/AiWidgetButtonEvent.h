#pragma once

#include <ozm_ai_global/AiEvent.h>

namespace ai {

// The events of a button widget, with blocks of their own for a button in
// its disabled state (a flashing button counts as enabled).
class AiWidgetButtonEvent : public AiEvent {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnObjectEnter(tavik::Resource* object) override;
    void OnObjectLeave(tavik::Resource* object) override;
    void OnObjectClick(tavik::Resource* object, bool& handled, bool& stop) override;

private:
    // Starts `normal`, or `disabled` when the button is disabled and it
    // exists.
    void StartFor(ResPtr& normal, ResPtr& disabled);

    ResPtr m_cmd_enterDisable;
    ResPtr m_cmd_leaveDisable;
    ResPtr m_cmd_clickDisable;
};

} // namespace ai
