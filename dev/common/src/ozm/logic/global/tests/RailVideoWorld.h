#pragma once

// The panel world with two rails in front of the camera: "global.lever"
// and "global.knob", for the tests that switch between them.

#include "world/Listener.h"
#include "world/PanelVideoWorld.h"
#include "world/Rails.h"

#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/RailResource.h>

namespace ai_logic_test {

class RailVideoWorld : public PanelVideoWorld {
protected:
    void SetUp() override
    {
        PanelVideoWorld::SetUp();
        ai::RegisterCommandsCursor();
        m_Lever = ai_test::AddRail(*this, "lever");
        m_Knob = ai_test::AddRail(*this, "knob");
        ASSERT_NE(nullptr, m_Lever);
        ASSERT_NE(nullptr, m_Knob);
    }

    tavik::RailResource* m_Lever = nullptr;
    tavik::RailResource* m_Knob = nullptr;
    ai::ResPtr m_LeverHandle{"global.lever"};
    ai::ResPtr m_KnobHandle{"global.knob"};
};

} // namespace ai_logic_test
