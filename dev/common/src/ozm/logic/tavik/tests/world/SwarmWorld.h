/*
 * Starts the animation libraries, the logic world and the effects engine in that order, then
 * builds the model; the helpers pass the global context on to the swarm_test functions.
 */
#pragma once

// The logic test world with a swarm's makings (world/SwarmScene.h) in its
// global context: the model "global.figure" and its clip
// "global.figure.fly", groups and systems made by the test.

#include "world/LogicWorld.h"
#include "world/SwarmScene.h"

#include <string>

namespace ai_logic_test {

using swarm_test::MemoryPanel;

class SwarmWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        swarm_test::StartAnimation();
        LogicWorld::SetUp();
        swarm_test::StartEffects();
        m_Model = swarm_test::Figure(Global());
        // The cast is unchecked: the name must be the one Figure() gives its clip.
        m_Clip = static_cast<tavik::VolmClip*>(m_Model->FindResourceInHolder("fly"));
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        swarm_test::StopEffects();
    }

    static tavik::Context& Global() { return *Manager()->GetGlobalContext(); }
    // The actors come from m_Model whatever modelPath says; the path only goes into the group's
    // serializer data.
    tavik::VolmMultiActor* Group(const char* name, uint32_t count, const char* modelPath = "global.figure")
    {
        return swarm_test::Group(Global(), m_Model, name, count, modelPath);
    }
    static tavik::GeometryParticleSystem* System(const char* name, uint32_t maximum, bool scaled = false)
    {
        return swarm_test::System(Global(), name, maximum, scaled);
    }
    // Writes straight into the particle arrays, so index must be below the system's maximum;
    // without a scale array, scale is ignored.
    static void Place(tavik::GeometryParticleSystem& system, uint32_t index, const oxa::Vector3& position,
                      const oxa::Vector3& scale = oxa::Vector3(1.0f, 1.0f, 1.0f))
    {
        swarm_test::Place(system, index, position, scale);
    }

    static MemoryPanel* Panel(const char* name, uint32_t layer) { return swarm_test::Panel(Global(), name, layer); }

    tavik::VolmModel* m_Model = nullptr;
    tavik::VolmClip* m_Clip = nullptr;
};

} // namespace ai_logic_test
