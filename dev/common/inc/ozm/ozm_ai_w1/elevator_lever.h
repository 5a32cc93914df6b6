#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The base of world 1's lever nodes: a lever video on a panel state that
// follows a cursor rail frame by frame. Reaching the rail's last vertex
// counts as a pull and lets go of the cursor; the subclass's own released
// handler then sees the flag and calls OnLeverPulled.
class elevator_lever : public Ai {
public:
    ~elevator_lever() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The subclass's reaction to a pulled lever.
    virtual void OnLeverPulled() = 0;

    bool IsLeverPulled() const { return m_leverPulled; }

    // A locked lever moves only a tenth of its travel and cannot be pulled;
    // unlocking gives the whole travel and the pull back.
    void LockLever();
    void UnlockLever();

protected:
    // A lever let go short of a pull: unless it is at rest, its video plays
    // back to frame 1 with the hotspot off, so that it cannot be grabbed half
    // way; the subclass's lever-end handler switches the hotspot on again.
    void SlideLeverBack();

    void OnRailGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    float m_railSensitivity = 0.5f;
    bool m_leverPulled = false;
};

} // namespace ai
