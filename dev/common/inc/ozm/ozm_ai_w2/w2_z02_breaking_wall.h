#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A wall of zone 2 that breaks the first time the cursor reaches it (or the
// hotspot behind it, when there is one) and stays broken.
class w2_z02_breaking_wall : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsWallBroken() const { return m_wallBroken; }

private:
    void UpdateWall();
    void OnWallCursorEnter(tavik::Resource* geometry);

    ResPtr m_wall_panel;
    ResPtr m_wall_panel_video;
    ResPtr m_wall_panel_video_kf;
    ResPtr m_wall_broken_variable;
    bool m_wallBroken = false;
    ResPtr m_h_to_w2_z02_n013;
};

// An electric crackle replayed after random intervals while the object
// lives: its timer pauses with the context and a new activation restarts
// the same timer.
class w2_z02_electricsnd : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint32_t GetPeriod() const { return m_timer.GetTick(); }

private:
    void OnElectricTimer(Timer& timer);

    ResPtr m_electric_sound;
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    oxa::RandomUniform m_random{0};
    float m_max_timer_length = 1000.0f;
    float m_min_timer_length = 500.0f;
};

// Node 100 of zone 2: no logic of its own.
class w2_z02_n100 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
};

} // namespace ai
