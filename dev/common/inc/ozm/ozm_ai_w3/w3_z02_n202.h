#pragma once

#include <ozm_ai_w3/OwnedFader.h>

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// The glow board of the rock-ship puzzle: shortly after the player arrives
// two cables plug in, and the board lights what the puzzle's variables held
// at the arrival: a row of conductors per console that is on, up to its
// power, and, with the breaker fixed and any power present, the fuse, the
// instrument and the selector's glow.
class w3_z02_n202 : public Ai {
public:
    static constexpr uint32_t kGardenConductors = 4;
    static constexpr uint32_t kConductors = 7;
    static constexpr uint32_t kCables = 2;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnCablePlugged(tavik::Resource* video);
    void OnStartFrame(uint32_t elapsed, uint32_t frame);
    void OnStartTimer(Timer& timer);

    // The lit geometries of each row: garden, docking, nearest, fuse,
    // instrument, elevator, figurines.
    enum Row : uint32_t { GARDEN, DOCKING, NEAREST, FUSE, INSTRUMENT, ELEVATOR, FIGURINES, ROWS };
    const w3::OwnedFader& GetFader(Row row) const { return m_faders[row]; }

    // The geometries the nearest row lights for a power level; -1 leaves
    // the row as it is.
    static int32_t NearestLit(int8_t power);

private:
    // Fades a row to `lit`, held to the geometries it has.
    void Light(Row row, uint32_t lit);
    void LightPowerRow(Row row, int8_t power);

    ResPtr m_glowGardenConductor[kGardenConductors];
    ResPtr m_glowGardenCables;
    ResPtr m_gardenPower_variable;
    ResPtr m_gardenConsoleOn_variable;
    ResPtr m_glowDockingConductor[kConductors];
    ResPtr m_glowDockingCables;
    ResPtr m_dockingPower_variable;
    ResPtr m_dockingConsoleOn_variable;
    ResPtr m_glowNearestConductor[kConductors];
    ResPtr m_glowNearestCables;
    ResPtr m_nearestPower_variable;
    ResPtr m_nearestConsoleOn_variable;
    ResPtr m_glowFuse;
    ResPtr m_cable_panel[kCables];
    ResPtr m_cable_panel_state[kCables];
    ResPtr m_fuseState_variable;
    ResPtr m_glowMusicalInstrument;
    ResPtr m_glowElevator;
    ResPtr m_glowFigurines;
    ResPtr m_selectorState_variable;
    uint32_t m_timeToStart = 500;
    uint32_t m_speeds[ROWS] = {300, 300, 300, 300, 300, 300, 300};

    w3::OwnedFader m_faders[ROWS];
    int8_t m_gardenPower = 0;
    int8_t m_dockingPower = 0;
    int8_t m_nearestPower = 0;
    bool m_gardenOn = false;
    bool m_dockingOn = false;
    bool m_nearestOn = false;
    bool m_fuseOk = false;
    bool m_selector = false;
    Timer m_startTimer{1000};
    uint32_t m_frameCounter = 0;
};

} // namespace ai
