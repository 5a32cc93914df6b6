// Zone 2's breaking wall, its electric crackle and node 100.
#include <ozm_ai_w2/w2_z02_breaking_wall.h>

#include "../core/WholeNumber.h"

#include <ozm_ai_worldkit/Draw.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// --- The breaking wall ---------------------------------------------------------------------

Ai* w2_z02_breaking_wall::Create() { return CreateLogic<w2_z02_breaking_wall>(); }

void w2_z02_breaking_wall::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_wall_panel", m_wall_panel, ResPtr(""));
    init.ReadMember("m_wall_panel_video", m_wall_panel_video, ResPtr(""));
    init.ReadMember("m_wall_panel_video_kf", m_wall_panel_video_kf, ResPtr(""));
    init.ReadMember("m_wall_broken_variable", m_wall_broken_variable, ResPtr(""));
    init.ReadMember("m_h_to_w2_z02_n013", m_h_to_w2_z02_n013, ResPtr(""));
}

void w2_z02_breaking_wall::OnActivate()
{
    // The flag is read once per activation and lives in the member from then on; UpdateWall and
    // the cursor handler work on the member, not on the variable.
    VariableGetValue(m_wall_broken_variable, m_wallBroken);
    UpdateWall();
}

void w2_z02_breaking_wall::UpdateWall()
{
    if (m_wallBroken) {
        // A wall broken on an earlier visit is shown at its key frame at once. Returning here
        // leaves the cursor signals unconnected, so it can't break again.
        PanelSetStateWithKeyFrame(m_wall_panel, m_wall_panel_video, m_wall_panel_video_kf);
        return;
    }
    PanelSetState(m_wall_panel, m_wall_panel_video);
    Connect(GeometryGetSignalCursorEnter(m_wall_panel), this, &w2_z02_breaking_wall::OnWallCursorEnter);
    // The hotspot to node 013 is optional. Where it exists, pointing at it breaks the wall as
    // well, through the same handler.
    if (m_h_to_w2_z02_n013.Exist())
        Connect(GeometryGetSignalCursorEnter(m_h_to_w2_z02_n013), this, &w2_z02_breaking_wall::OnWallCursorEnter);
    GeometrySetCollisionPrecision(m_wall_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
}

// Pointing at the wall is enough; it breaks once.
void w2_z02_breaking_wall::OnWallCursorEnter(tavik::Resource*)
{
    // Both connections go, whichever of the two was entered; otherwise moving from the wall to the
    // hotspot would play the video a second time.
    DisableConnection(GeometryGetSignalCursorEnter(m_wall_panel), this, &w2_z02_breaking_wall::OnWallCursorEnter);
    if (m_h_to_w2_z02_n013.Exist())
        DisableConnection(GeometryGetSignalCursorEnter(m_h_to_w2_z02_n013), this,
                          &w2_z02_breaking_wall::OnWallCursorEnter);
    VideoPlay(m_wall_panel_video);
    // Set as the video starts, not when it ends: a player who leaves halfway finds the wall broken
    // on return.
    m_wallBroken = true;
}

// An unbroken wall is written back as well, which leaves the variable at the value read on
// activation.
void w2_z02_breaking_wall::OnDesactivate() { VariableSetValue(m_wall_broken_variable, m_wallBroken); }

// --- The electric sound --------------------------------------------------------------------

Ai* w2_z02_electricsnd::Create() { return CreateLogic<w2_z02_electricsnd>(); }

void w2_z02_electricsnd::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_electric_sound", m_electric_sound, ResPtr("shared.sound.w2_z02_n010_p_col01_a_cycle"));
    init.ReadMember("m_min_timer_length", m_min_timer_length, 500.0f);
    init.ReadMember("m_max_timer_length", m_max_timer_length, 1000.0f);
}

// Connecting and starting again re-enable the same connection and timer.
void w2_z02_electricsnd::OnActivate()
{
    Connect(m_timer, this, &w2_z02_electricsnd::OnElectricTimer);
    // The first wait uses the length the timer already holds; random lengths are drawn from the
    // first tick on.
    m_timer.Start();
}

void w2_z02_electricsnd::OnElectricTimer(Timer&)
{
    m_timer.Stop();
    // A new length is drawn at each tick, between 500 and 1000 with the default limits, so the
    // crackle has no regular beat. The timer is stopped while its length changes and then started
    // with the new one.
    m_timer.SetTick(w2::WholeOf(DrawRange(m_random, m_min_timer_length, m_max_timer_length)));
    m_timer.Start();
    SoundPlay(m_electric_sound);
}

// --- Node 100 ---------------------------------------------------------------------------

Ai* w2_z02_n100::Create() { return CreateLogic<w2_z02_n100>(); }

} // namespace ai
