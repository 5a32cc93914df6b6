#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai {

// Runs a node's command blocks as a flashback starts and as it ends.
class AiAmuletCmd : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnFlashback();
    void OnEndFlashback();

    ResPtr m_beginAmulet{"nodename.begin_amulet"};
    ResPtr m_endAmulet{"nodename.end_amulet"};
};

} // namespace ai
