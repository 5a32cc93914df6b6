#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace ai {

class AiGeometryFader;

// The two beams a desk lamp of zone 9 throws, each a geometry with a glow
// fader. The faders' alpha limits are saved when they are found; a lamp
// switched on gives them back and starts the lamp's laser sound block, a lamp
// switched off puts both limits to 0. A fader name that finds no fader is
// reported when it is looked up and that beam's fading is skipped; its
// geometry is still shown or hidden.
class LightBeamPair {
public:
    ResPtr geometries[2];
    oxa::BasicString faderNames[2];
    ResPtr startBlock;

    // Finds both faders and saves their limits.
    void FindFaders();
    void Show(bool on);

    float SavedMin(int beam) const { return m_min[beam]; }
    float SavedMax(int beam) const { return m_max[beam]; }

private:
    AiGeometryFader* m_faders[2] = {nullptr, nullptr};
    float m_min[2] = {0.0f, 0.0f};
    float m_max[2] = {0.0f, 0.0f};
};

} // namespace ai
