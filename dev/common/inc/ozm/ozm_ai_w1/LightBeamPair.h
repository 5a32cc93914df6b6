#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace ai {

class AiGeometryFader;

// A glow fader of zone 9 found by name, with the alpha limits it held when
// it was found. Shown, it gets them back (maximum first); hidden, both
// limits go to 0. A name that finds no fader is reported when it is looked
// up, and the glow is left alone from then on.
class GlowFader {
public:
    void Find(const oxa::BasicString& name);
    void Show(bool on);

    bool IsFound() const { return m_fader != nullptr; }
    float SavedMin() const { return m_min; }
    float SavedMax() const { return m_max; }

private:
    AiGeometryFader* m_fader = nullptr;
    float m_min = 0.0f;
    float m_max = 0.0f;
};

// The two beams a desk lamp of zone 9 throws at the fireplace, each a
// geometry with a glow fader. A lamp switched on shows both, gives the
// faders their limits back and starts the lamp's laser sound block; a lamp
// switched off hides both and puts the limits to 0. A missing fader skips
// that beam's fading; its geometry is still shown or hidden.
class LightBeamPair {
public:
    ResPtr geometries[2];
    oxa::BasicString faderNames[2];
    ResPtr startBlock;

    // Finds both faders and saves their limits.
    void FindFaders();
    void Show(bool on);

    float SavedMin(int beam) const { return m_faders[beam].SavedMin(); }
    float SavedMax(int beam) const { return m_faders[beam].SavedMax(); }

private:
    GlowFader m_faders[2];
};

// A lamp's beam seen from the other nodes of zone 9: the beam geometry
// shown or hidden, its glow geometry blended fully in or out, and the
// glow's fader given its limits back or put to 0.
class FadedBeam {
public:
    ResPtr geometries[2];
    oxa::BasicString faderName;

    // Finds the fader and saves its limits.
    void FindFader() { m_fader.Find(faderName); }
    void Show(bool on);

    const GlowFader& Fader() const { return m_fader; }

private:
    GlowFader m_fader;
};

} // namespace ai
