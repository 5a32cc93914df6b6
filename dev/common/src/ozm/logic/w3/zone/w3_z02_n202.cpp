/*
 * Lights the glow geometry of a node in rows, according to power and switches held in global
 * variables. Activation reads those variables once, sets the cables unplugged and gives each row a
 * fader at zero. The second frame starts a timer, the timer plays the cable videos, and the last
 * frame of the first video calls OnCablePlugged, which picks the rows to light. The values are not
 * read again, so a variable that changes during the stay shows on the next activation.
 */
#include <ozm_ai_w3/w3_z02_n202.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>
#include <span>

namespace ai {

namespace {

constexpr uint32_t kZ02N202FrameLevel = 5;
constexpr uint32_t kUnplugged = 1;
// Every row fades its geometries' vertex alpha.
constexpr uint32_t kFadeMethod = 1;

struct NearestStep {
    int8_t power;
    uint32_t lit;
};
// Matched exactly and not as thresholds: 21 lights four geometries, while 20 or 22 finds no entry
// at all. The order of the entries has no effect on the result.
constexpr NearestStep kNearestSteps[] = {{34, 8}, {29, 7}, {26, 6}, {24, 5}, {21, 4}, {18, 3}, {15, 2}};

} // namespace

Ai* w3_z02_n202::Create() { return CreateLogic<w3_z02_n202>(); }

// Gives the number of geometries to light for a power: 0 for a power of zero or less, and -1 for a
// power the table does not hold, on which the caller leaves the row alone.
int32_t w3_z02_n202::NearestLit(int8_t power)
{
    if (power <= 0)
        return 0;
    for (const NearestStep& step : kNearestSteps)
        if (step.power == power)
            return static_cast<int32_t>(step.lit);
    return -1;
}

void w3_z02_n202::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_glowGardenConductor", m_glowGardenConductor, "w3_z02_n202.p_glow_garden_01");
    init.ReadMember("m_glowGardenCables", m_glowGardenCables, ResPtr("w3_z02_n202.glow_garden_cables"));
    init.ReadMember("m_gardenPower_variable", m_gardenPower_variable,
                    ResPtr("global.state.rockship_puzzle.n230_power"));
    init.ReadMember("m_gardenConsoleOn_variable", m_gardenConsoleOn_variable,
                    ResPtr("global.state.rockship_puzzle.n230_console_is_on"));
    InitReadArray(init, "m_glowDockingConductor", m_glowDockingConductor, "w3_z02_n202.glow_docking_01");
    init.ReadMember("m_glowDockingCables", m_glowDockingCables, ResPtr("w3_z02_n202.glow_docking_cables"));
    init.ReadMember("m_dockingPower_variable", m_dockingPower_variable,
                    ResPtr("global.state.rockship_puzzle.n070_power"));
    init.ReadMember("m_dockingConsoleOn_variable", m_dockingConsoleOn_variable,
                    ResPtr("global.state.rockship_puzzle.n070_console_is_on"));
    InitReadArray(init, "m_glowNearestConductor", m_glowNearestConductor, "w3_z02_n202.15_glow_book");
    init.ReadMember("m_glowNearestCables", m_glowNearestCables, ResPtr("w3_z02_n202.glow_nearest_cables"));
    // By default this row and the docking row read the same power and console variables, so one
    // console drives both but through different rules: NearestLit here, LightPowerRow there.
    init.ReadMember("m_nearestPower_variable", m_nearestPower_variable,
                    ResPtr("global.state.rockship_puzzle.n070_power"));
    init.ReadMember("m_nearestConsoleOn_variable", m_nearestConsoleOn_variable,
                    ResPtr("global.state.rockship_puzzle.n070_console_is_on"));
    init.ReadMember("m_glowFuse", m_glowFuse, ResPtr("w3_z02_n202.glow_fuse"));
    InitReadArray(init, "m_cable_panel", m_cable_panel, "w3_z02_n202.p_cable");
    InitReadArray(init, "m_cable_panel_state", m_cable_panel_state, "w3_z02_n202.p_cable.states.p_cable_branche_f");
    init.ReadMember("m_fuseState_variable", m_fuseState_variable, ResPtr("global.state.rockship_puzzle.breaker_ok"));
    init.ReadMember("m_glowMusicalInstrument", m_glowMusicalInstrument,
                    ResPtr("w3_z02_n202.glow_musical_instrument"));
    init.ReadMember("m_glowElevator", m_glowElevator, ResPtr("w3_z02_n202.glow_selecteur_ascenseur"));
    init.ReadMember("m_glowFigurines", m_glowFigurines, ResPtr("w3_z02_n202.glow_selecteur_figurines"));
    init.ReadMember("m_selectorState_variable", m_selectorState_variable,
                    ResPtr("global.state.rockship_puzzle.selecteur_position"));
    init.ReadMember("m_timeToStart", m_timeToStart, 500u);
    // These names follow the order of the rows array in OnActivate, because m_speeds[r] is given
    // to the fader of rows[r]. Move one and the other has to move with it.
    const char* speeds[ROWS] = {"m_garden_fade_speed",   "m_docking_fade_speed", "m_nearest_fade_speed",
                                "m_fuse_fade_speed",     "m_muse_fade_speed",    "m_elevator_fade_speed",
                                "m_figurines_fade_speed"};
    for (uint32_t row = 0; row < ROWS; ++row)
        init.ReadMember(speeds[row], m_speeds[row], 300u);
}

void w3_z02_n202::OnActivate()
{
    VariableGetValue(m_gardenPower_variable, m_gardenPower);
    VariableGetValue(m_dockingPower_variable, m_dockingPower);
    VariableGetValue(m_nearestPower_variable, m_nearestPower);
    VariableGetValue(m_gardenConsoleOn_variable, m_gardenOn);
    VariableGetValue(m_dockingConsoleOn_variable, m_dockingOn);
    VariableGetValue(m_nearestConsoleOn_variable, m_nearestOn);
    VariableGetValue(m_fuseState_variable, m_fuseOk);
    VariableGetValue(m_selectorState_variable, m_selector);

    for (uint32_t i = 0; i < kCables; ++i)
        PanelSetStateWithKeyFrame(m_cable_panel[i], m_cable_panel_state[i], kUnplugged);
    // The videos of the first two cables start together, but the first alone reports its end, so
    // the rows light once.
    Connect(VideoGetSignalLastFrame(m_cable_panel_state[0]), this, &w3_z02_n202::OnCablePlugged);

    // Each row's geometries, the cables first.
    const auto row = [](ResPtr& cables, std::span<ResPtr> conductors) {
        // Holds pointers to the members. The cables come first because a fader level counts
        // geometries from the front, so they are lit before any conductor.
        std::vector<ResPtr*> geometries{&cables};
        for (ResPtr& conductor : conductors)
            geometries.push_back(&conductor);
        return geometries;
    };
    std::vector<ResPtr*> rows[ROWS] = {row(m_glowGardenCables, m_glowGardenConductor),
                                       row(m_glowDockingCables, m_glowDockingConductor),
                                       row(m_glowNearestCables, m_glowNearestConductor),
                                       {&m_glowFuse},
                                       {&m_glowMusicalInstrument},
                                       {&m_glowElevator},
                                       {&m_glowFigurines}};
    for (uint32_t r = 0; r < ROWS; ++r) {
        SequenceFader& fader = m_faders[r].Make(kFadeMethod);
        for (ResPtr* geometry : rows[r])
            fader.AddGeometry(*geometry);
        fader.SetTo(0);
        fader.SetGeometryFadingSpeed(m_speeds[r]);
    }

    Connect(EngineGetSignalDoFrame(), this, &w3_z02_n202::OnStartFrame, kZ02N202FrameLevel);
    Connect(m_startTimer, this, &w3_z02_n202::OnStartTimer);
    m_startTimer.SetTick(m_timeToStart);
    m_frameCounter = 0;
}

void w3_z02_n202::OnDesactivate()
{
    // A timer left running could still start the cable videos after the node is gone.
    m_startTimer.Stop();
    for (w3::OwnedFader& fader : m_faders)
        fader.Clear();
}

void w3_z02_n202::OnStartFrame(uint32_t, uint32_t)
{
    // The first frame after the arrival only counts; the second starts the
    // delay.
    if (m_frameCounter != 0) {
        // Cut off here so that later frames neither restart the timer nor come back to this
        // branch.
        DisableConnection(EngineGetSignalDoFrame(), this, &w3_z02_n202::OnStartFrame);
        m_startTimer.Start();
        AfxDepthOfFieldDisable();
    }
    ++m_frameCounter;
}

void w3_z02_n202::OnStartTimer(Timer&)
{
    m_startTimer.Stop();
    VideoPlay(m_cable_panel_state[0]);
    VideoPlay(m_cable_panel_state[1]);
}

// Asks a row for a number of lit geometries, cut to what the row has: 8 asked of a fader with 5
// gives 5. A row without a fader is skipped.
void w3_z02_n202::Light(Row row, uint32_t lit)
{
    if (SequenceFader* const fader = m_faders[row].Get())
        fader->FadeTo(std::min(lit, fader->GetGeometryCount()));
}

// Counts the cables as one geometry on top of the conductors, hence the added one: power 3 asks
// for 4, the cables and three conductors. Zero or negative power asks for 0.
void w3_z02_n202::LightPowerRow(Row row, int8_t power)
{
    // The cables light with the first unit of power.
    Light(row, power > 0 ? static_cast<uint32_t>(power) + 1u : 0u);
}

void w3_z02_n202::OnCablePlugged(tavik::Resource*)
{
    // The sum is taken in int, so three int8_t values cannot overflow it.
    if (m_fuseOk && m_gardenPower + m_nearestPower + m_dockingPower > 0) {
        Light(FUSE, 1);
        Light(INSTRUMENT, 1);
        // One of the two is lit and the other stays at the zero set in OnActivate.
        Light(m_selector ? FIGURINES : ELEVATOR, 1);
    }
    if (m_gardenOn)
        LightPowerRow(GARDEN, m_gardenPower);
    if (m_dockingOn)
        LightPowerRow(DOCKING, m_dockingPower);
    if (m_nearestOn) {
        const int32_t lit = NearestLit(m_nearestPower);
        // The sign has to be tested before the cast: -1 would turn into 4294967295 and Light would
        // cut that to the full row.
        if (lit >= 0)
            Light(NEAREST, static_cast<uint32_t>(lit));
    }
}

} // namespace ai
