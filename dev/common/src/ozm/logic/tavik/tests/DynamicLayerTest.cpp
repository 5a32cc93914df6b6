/*
 * Checks how AiPsDynamicLayer moves a particle's geometry node between layers of the current node,
 * into one at birth and into another once the particle is living. The fixture builds the system
 * and the rock. Each test adds the logic from init text, enters the node to activate it, emits,
 * and reads the outcome from fathers and child counts in the scene. Emission has to follow
 * activation, since the handlers are connected there. Some tests call handlers directly to place a
 * rebirth or a deactivation at a chosen moment.
 */
#include "world/ParticleWorld.h"

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <test_support/DebuggerCapture.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiPsDynamicLayer;

// Leaves drawn as copies of a rock, hung in the current node's layers.
class DynamicLayerTest : public ParticleWorld {
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        // The particles must not be children of the renderer: the logic leaves a renderer that
        // owns its particles alone, as the "owned" case below shows.
        m_System = Geometries("leaves", [](selk_partsyslib::PSGenericBase& system) {
            static_cast<selk_renderer::RendererOrvoGeometry*>(system.GetRenderer())->SetParticlesChildOfRenderer(false);
            tavik::IDynamicLayer::Ensure(system);
        });
        m_Rock = Mesh("rock", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    }
    // Without an argument the text has no layer keys at all, and the class falls back on its
    // default of 4 for both.
    std::string Init(const std::string& layers = "") const
    {
        return "m_particleSystem(string, global.leaves)\nm_renderer(string, " +
               std::string(ai::ResPtr(m_System->FindResourceInHolder("renderer")).GetName()) +
               ")\nm_referenceModel(string, global.rock)\n" + layers;
    }
    nevra::Node* Particle(uint32_t index) const
    {
        ai::ResPtr renderer(m_System->FindResourceInHolder("renderer"));
        return ai::PSRendererGeometryGetGeometryNode(renderer, index);
    }
    // The layer is looked up in whichever node is current at the call, so the answer belongs to
    // the node entered last.
    static nevra::Node* Layer(uint32_t index)
    {
        return ai::ContextGetCurrentNode().GetLayerNode(index, tavik::Node::LAYER_NODE_GEOMETRY);
    }
    uint32_t DynamicLayer(uint32_t index) const
    {
        ai::ResPtr system(m_System);
        return ai::ParticleSystemGetDynamicLayer(system, index);
    }
    void Emit(uint32_t count) const
    {
        ai::ResPtr system(m_System);
        ai::ParticleSystemEmit(system, count);
    }
    // Five frames of 50 ms make 250 ms, enough to carry fresh particles from their birth stage
    // into their life stage.
    void Live()
    {
        for (int i = 0; i < 5; ++i)
            Frame(50);
    }

    tavik::GeometryParticleSystem* m_System = nullptr;
    tavik::GeometryResource* m_Rock = nullptr;
};

TEST_F(DynamicLayerTest, ParticlesAreBornInTheBirthLayerAndLiveInTheLifeLayer)
{
    AddLogic("AiPsDynamicLayer", "leaves", Init("m_layerBirth(u32, 2)\nm_layerLife(u32, 3)\n"));
    Enter();
    ai::ResPtr system(m_System);
    EXPECT_TRUE(ai::ParticleSystemIsRunning(system));
    EXPECT_EQ(tavik::Node::LAYER_NODE_NONE, m_Rock->GetLayerNodeType()) << "the model leaves the layers";

    Emit(2);
    ASSERT_NE(nullptr, Particle(1));
    EXPECT_EQ(Layer(2), Particle(0)->GetFather());
    EXPECT_EQ(Layer(2), Particle(1)->GetFather());
    EXPECT_EQ(2u, DynamicLayer(1));

    Live();
    EXPECT_EQ(Layer(3), Particle(0)->GetFather());
    EXPECT_EQ(3u, DynamicLayer(0));
    EXPECT_EQ(0u, Layer(2)->GetChildrenCount()) << "nothing is left in the birth layer";

    // Born again while it hangs in the life layer: it moves back, once.
    Object<AiPsDynamicLayer>("leaves").OnStartBirthTimeOfParticle(0);
    EXPECT_EQ(Layer(2), Particle(0)->GetFather());
    // Only particle 0 was born again, so one of the two stays in layer 3.
    EXPECT_EQ(1u, Layer(3)->GetChildrenCount());
}

TEST_F(DynamicLayerTest, WithBothLayersAtTheirDefaultEachStageHangsTheParticleInLayerFourOnce)
{
    AddLogic("AiPsDynamicLayer", "leaves", Init());
    Enter();
    EXPECT_EQ(4u, Object<AiPsDynamicLayer>("leaves").GetLayerBirth());
    EXPECT_EQ(4u, Object<AiPsDynamicLayer>("leaves").GetLayerLife());
    // Layer 4 may hold other nodes already, hence the count taken before the emission. A rise of
    // exactly 3 after both stages shows that a second move into the same layer does not hang a
    // particle twice.
    const uint32_t before = Layer(4)->GetChildrenCount();
    Emit(3);
    Live();
    EXPECT_EQ(Layer(4), Particle(2)->GetFather());
    EXPECT_EQ(before + 3, Layer(4)->GetChildrenCount());
}

TEST_F(DynamicLayerTest, DeactivatedTheHandlersStopAndARendererOwningItsParticlesNeverConnectsThem)
{
    AddLogic("AiPsDynamicLayer", "leaves", Init("m_layerBirth(u32, 2)\nm_layerLife(u32, 3)\n"));
    Enter();
    Object<AiPsDynamicLayer>("leaves").OnDesactivate();
    Emit(1);
    EXPECT_NE(Layer(2), Particle(0)->GetFather()) << "no handler moves it any more";
    Object<AiPsDynamicLayer>("leaves").OnActivate();
    // The first particle still exists, so the new one gets index 1.
    Emit(1);
    EXPECT_EQ(Layer(2), Particle(1)->GetFather()) << "enabled again";

    // The flag changes before the node is left and entered again, so the new logic already meets a
    // renderer owning its particles when it activates.
    Renderer(*m_System).SetParticlesChildOfRenderer(true);
    m_Logic.clear();
    AddLogic("AiPsDynamicLayer", "owned", Init("m_layerBirth(u32, 2)\nm_layerLife(u32, 3)\n"));
    Leave();
    Enter();
    Emit(1);
    Live();
    EXPECT_EQ(0u, Layer(2)->GetChildrenCount());
    EXPECT_EQ(0u, Layer(3)->GetChildrenCount());
    // No handler was connected, so deactivation has to cope with nothing to disconnect.
    EXPECT_NO_THROW(Object<AiPsDynamicLayer>("owned").OnDesactivate());
}

// A node's resources leave in the order of their names, so the system may
// leave before the logic that runs it: its deactivation then finds no
// renderer and stops quietly, raising and reporting nothing, and leaves the
// node's layers holding what the system hung there (the node's own
// deactivation detaches its layers): particles born and living stay put.
TEST_F(DynamicLayerTest, DeactivatedAfterItsSystemLeftItStopsQuietly)
{
    AddLogic("AiPsDynamicLayer", "leaves", Init("m_layerBirth(u32, 2)\nm_layerLife(u32, 3)\n"));
    Enter();
    // Two particles age into layer 3 before the third is emitted, so both layers are occupied when
    // the system goes.
    Emit(2);
    Live();
    Emit(1);
    ASSERT_EQ(1u, Layer(2)->GetChildrenCount());
    ASSERT_EQ(2u, Layer(3)->GetChildrenCount());
    // Kept to show at the end that the very same node is still in place, which a count alone would
    // not tell.
    nevra::Node* const born = Layer(2)->GetChild(0);
    m_System->Deactivate();
    ASSERT_EQ(nullptr, m_System->GetSelkBaseParticleSystem()) << "the system left";

    // Opened after the system has gone, so that only the text of the logic's own deactivation is
    // captured.
    oxa::test::DebuggerCapture capture;
    EXPECT_NO_THROW(Object<AiPsDynamicLayer>("leaves").OnDesactivate());
    EXPECT_EQ("", capture.Text());
    EXPECT_EQ(1u, Layer(2)->GetChildrenCount());
    EXPECT_EQ(2u, Layer(3)->GetChildrenCount());
    EXPECT_EQ(born, Layer(2)->GetChild(0));
    EXPECT_EQ(Layer(2), born->GetFather());
}

} // namespace
} // namespace ai_logic_test
