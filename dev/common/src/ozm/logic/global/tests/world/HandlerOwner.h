#pragma once

// The owner that a menu would be for one of its widget handlers: it reads the
// handler's keys in the scope "m_handler" of its own init file and activates
// the handler from its own activation.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai_logic_test {

template <class Handler>
class HandlerOwner : public ai::Ai {
public:
    void OnLoadInitStruct(ai::InitStruct& init) override
    {
        init.PushScope("m_handler");
        m_handler.Serialize(init);
        init.PopScope();
    }
    void OnActivate() override { m_handler.OnActivate(); }

    Handler m_handler;
};

} // namespace ai_logic_test
