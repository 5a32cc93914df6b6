#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai {

// Starts one command block each time its context is activated.
class AiGenericContextEnter : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_cmd_enter;
};

} // namespace ai
