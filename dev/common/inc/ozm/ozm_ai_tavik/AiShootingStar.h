#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/Matrix44.h>
#include <base/RandomUniform.h>

#include <cstdint>

namespace tavik {
class GeometryResource;
}

namespace ai {

// A streak across the sky: the star's texture scrolls step by step while a
// dummy node carrying it is turned to a random angle for each pass, with a
// pause between passes. A pass ends when the scroll has reached -1, so only
// a negative increment ever pauses.
class AiShootingStar : public Ai {
public:
    static Ai* Create();

    AiShootingStar();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void BeginPass();
    // Both timers come here, told apart by the timer given.
    void OnTimer(Timer& timer);

    ResPtr m_star;
    ResPtr m_dummy;
    tavik::GeometryResource* m_dummyGeometry = nullptr;
    oxa::Matrix44 m_savedMatrix;
    oxa::Matrix44 m_workingMatrix;
    oxa::RandomUniform m_random;
    Timer m_stepTimer;
    Timer m_pauseTimer;
    uint32_t m_deltaTime[2] = {50, 50};
    float m_increment = 0.01f;
    float m_total = 0.0f;
};

} // namespace ai
