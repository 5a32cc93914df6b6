#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// The prison door from outside: shut, it only rattles when clicked and the
// way to node 040 stays closed; open, it is shown open. The cell's side
// writes the door's state.
class w3_z05_n030 : public Ai {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;

    void OnDoorClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnDoorVideoEnd(tavik::Resource* video);

private:
    // [0] and [1] the shut door's panels, [2] the open door.
    ResPtr m_prisondoor_panel[3];
    ResPtr m_prisondoor_panel_state[3];
    ResPtr m_h_to_w3_z05_n040;
    ResPtr m_door_opened_variable;
    bool m_door_opened = false;
};

} // namespace ai
