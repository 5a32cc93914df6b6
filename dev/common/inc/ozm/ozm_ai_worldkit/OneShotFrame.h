#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Engine.h>

#include <cstdint>

namespace ai {

// A step that runs on the next engine frame only (a node's first-frame
// set-up). Arming connects it through the owner's registry, so a pause of
// the owner holds it back, or enables it again when it has run; the step
// disables its connection before it runs, so it runs once per arming.
// A copy is unarmed.
class OneShotFrame {
public:
    OneShotFrame() = default;
    OneShotFrame(const OneShotFrame&) {}
    OneShotFrame& operator=(const OneShotFrame&) { return *this; }

    template <auto Step, class Owner>
    void Arm(Owner& owner, uint32_t level = 0)
    {
        m_Owner = &owner;
        m_Call = [](Ai& object) { (static_cast<Owner&>(object).*Step)(); };
        owner.Connect(EngineGetSignalDoFrame(), this, &OneShotFrame::OnFrame, level);
    }
    // The armed step does not run.
    void Cancel()
    {
        if (m_Owner)
            m_Owner->DisableConnection(EngineGetSignalDoFrame(), this, &OneShotFrame::OnFrame);
    }

private:
    void OnFrame(uint32_t, uint32_t)
    {
        m_Owner->DisableConnection(EngineGetSignalDoFrame(), this, &OneShotFrame::OnFrame);
        m_Call(*m_Owner);
    }

    Ai* m_Owner = nullptr;
    void (*m_Call)(Ai&) = nullptr;
};

} // namespace ai
