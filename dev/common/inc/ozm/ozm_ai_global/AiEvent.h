#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// The base of the pointer events: a geometry or widget and the command
// blocks to start when the cursor enters it, leaves it or clicks it. Its
// handlers only switch their own connection off and take a click; it
// connects nothing itself, so an "AiEvent" entry never reacts.
class AiEvent : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void OnObjectEnter(tavik::Resource* object);
    virtual void OnObjectLeave(tavik::Resource* object);
    virtual void OnObjectClick(tavik::Resource* object, bool& handled, bool& stop);

    ResPtr& GetObject() { return m_geo; }

    // Whether the member's handle names a resource that is there. One that
    // names a resource that is not (a misspelt name in the init file) is
    // told once a game for the object and member (however often its node is
    // entered), naming both, and its event stays
    // unconnected; "NULL" is no name and is told of by no one.
    bool IsPresent(ResPtr& handle, const char* member);

protected:
    ResPtr m_geo;
    ResPtr m_cmd_enter;
    ResPtr m_cmd_leave;
    ResPtr m_cmd_click;
};

} // namespace ai
