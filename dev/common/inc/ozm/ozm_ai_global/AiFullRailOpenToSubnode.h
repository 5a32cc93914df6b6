#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A thing opened and closed by one rail over the whole video: let go past
// the middle it snaps open, before it closed. The way into the sub-node is
// enabled while it rests open, and its open-state variable keeps the state
// across visits.
class AiFullRailOpenToSubnode : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsOpened() const { return m_opened; }

private:
    void OnRailClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailStop(tavik::Resource* rail, float position);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);

    ResPtr m_panel;
    ResPtr m_video;
    ResPtr m_subnodeHotspot;
    ResPtr m_railHotspot;
    ResPtr m_rail;
    oxa::BasicString m_subnodeName; // kept from the file, not used
    bool m_isHorizontalGrab = true;
    ResPtr m_open;
    bool m_opened = false;
    ResPtr m_canOpen;
    bool m_canOpenValue = false;
};

} // namespace ai
