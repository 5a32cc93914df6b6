#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

namespace tavik {
class Resource;
}

namespace ai {

class AiUserControls;

// A short full-screen moment that world logic stages: the view turns toward
// a point, then a video plays on a panel, with the player's controls held
// meanwhile. Built in code with its parameters and started with Do.
class AiFullscreen : public Ai {
public:
    using FinishedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static Ai* Create();

    AiFullscreen();
    // Turns toward `target` at `speed` before the video. The two unnamed
    // floats are kept and never read.
    AiFullscreen(const char* name, const oxa::Vector3& target, float speed, float, float, ResPtr panel, ResPtr video);
    // Keeps the target resource but turns nothing: only the controls are
    // held.
    AiFullscreen(const char* name, const ResPtr& target, float speed, float, float, ResPtr panel, ResPtr video);

    // Starting over is the same as Do.
    void OnDesactivate() override { Do(); }

    void Do();

    // Emitted once the video has played.
    FinishedSignal m_finished;

private:
    void EndLookAt(const oxa::BasicString& name);
    void OnVideoLastFrame(tavik::Resource* resource);

    bool m_lookAtPoint = false;
    // A copy, so that the caller's text need not outlive the object.
    oxa::BasicString m_lookAtName;
    oxa::Vector3 m_targetPoint{0.0f, 0.0f, 0.0f};
    ResPtr m_targetResource;
    float m_speed = 0.0f;
    float m_unused1 = 0.0f;
    float m_unused2 = 0.0f;
    ResPtr m_panel;
    ResPtr m_video;
    AiUserControls* m_userControls = nullptr;
};

} // namespace ai
