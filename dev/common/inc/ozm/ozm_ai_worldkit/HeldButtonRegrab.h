#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A lever whose hotspot comes back on when its video ends may still have
// the player's button down on it: the press that started the move is long
// gone, so no click would arrive. Armed when the video ends, this looks on
// the second frame after: a hotspot that is enabled, under the cursor,
// with mouse button 0 down, is handled by the node's click handler as if
// it had been clicked. Arming connects through the owner's registry; the
// look runs once per arming. A copy is unarmed.
class HeldButtonRegrab {
public:
    HeldButtonRegrab() = default;
    HeldButtonRegrab(const HeldButtonRegrab&) {}
    HeldButtonRegrab& operator=(const HeldButtonRegrab&) { return *this; }

    template <auto Click, class Owner>
    void Arm(Owner& owner, ResPtr& hotspot)
    {
        m_Owner = &owner;
        m_Hotspot = &hotspot;
        m_Frames = 0;
        m_Click = [](Ai& object, tavik::Resource* resource, bool& handled, bool& stop) {
            (static_cast<Owner&>(object).*Click)(resource, handled, stop);
        };
        owner.Connect(EngineGetSignalDoFrame(), this, &HeldButtonRegrab::OnFrame);
        owner.EnableConnection(EngineGetSignalDoFrame(), this, &HeldButtonRegrab::OnFrame);
    }
    void Cancel();

private:
    void OnFrame(uint32_t, uint32_t);

    Ai* m_Owner = nullptr;
    ResPtr* m_Hotspot = nullptr;
    uint32_t m_Frames = 0;
    void (*m_Click)(Ai&, tavik::Resource*, bool&, bool&) = nullptr;
};

} // namespace ai
