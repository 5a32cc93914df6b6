#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A fire the hand's carried particle works with: over the fire the cursor
// shows a source to pick from, unless a particle is already in the hand,
// and while one is carried the fire's hotspot is off so that the particle is
// not dropped back into it. Its three particle systems are prepared idle,
// to be fed one particle at a time by the classes built on it.
class AiFire : public Ai {
public:
    static constexpr uint32_t kSystems = 3;
    // The hand's state over a fire.
    static constexpr uint32_t kFireCursorState = 9;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFireEnter(tavik::Resource* hotspot);
    void OnFireLeave(tavik::Resource* hotspot);
    void OnFireClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnDoFrame(uint32_t delta, uint32_t frame);

    ResPtr& GetParticleSystem(uint32_t index) { return m_particleSystem[index]; }
    ResPtr& GetFireHotspot() { return m_fireHotspot; }

protected:
    ResPtr m_particleSystem[kSystems];
    // Read with the others so that the keys after it stay in place; the fire
    // draws nothing itself.
    ResPtr m_renderer[kSystems];
    ResPtr m_fireHotspot;
};

} // namespace ai
