/*
 * Checks that alpha and colour set through the singleton setter reach the effects of a node's own
 * geometric instance and stop there, leaving child nodes untouched. The fixture builds small scene
 * nodes whose levels each get an effect of their own, and stores those effects in creation order.
 * The test then reads results straight from the stored effects by index, without walking the scene
 * again.
 */
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/PSGeometryRendererColorSetter.h>
#include <orvo_shaderlib/Effect_0Tex.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Module.h>
#include <nevra/Node.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/ColorPacked.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using tavik::PSGeometryRendererColorSetter;

class ColorSetterTest : public testing::Test {
protected:
    void SetUp() override
    {
        orvo::Init();
        nevra::Init();
        // A setter left from an earlier test would outlive the libraries it was made under, so
        // each test starts without one.
        PSGeometryRendererColorSetter::DestroySingletonInstance();
    }
    void TearDown() override
    {
        // The setter and the stored effects go first, while the libraries that their objects
        // belong to are still up.
        PSGeometryRendererColorSetter::DestroySingletonInstance();
        m_Effects.clear();
        nevra::Shutdown();
        // Loops until the count is zero, so that several Init calls in one test leave nothing open
        // for the next.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
    }

    // A node whose geometric instance has `levels` levels of one task each,
    // each task with an effect of its own.
    oxa::RefPtr<nevra::Node> MakeParticleNode(uint32_t levels)
    {
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        for (uint32_t l = 0; l < levels; ++l) {
            oxa::RefPtr<orvo_shader::Effect_0Tex> effect =
                static_cast<orvo_shader::Effect_0Tex*>(orvo_shader::Effect_0Tex::Create());
            m_Effects.push_back(effect);
            oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(nullptr, effect.Get(), nullptr);
            nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
            lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f));
            instance->AddLOD(lod);
        }
        oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
        node->SetObject(instance);
        return node;
    }

    static oxa::ColorPacked DiffuseOf(const orvo_shader::Effect_0Tex& effect)
    {
        oxa::ColorPacked colour;
        effect.m_material.m_diffuse.Get(colour);
        return colour;
    }
    static float AlphaOf(orvo_shader::Effect_0Tex& effect)
    {
        // Starts at -1, a value the test never sets, so an alpha that was not written cannot pass
        // for 0.25.
        float alpha = -1.0f;
        tavik::GetEffectAlpha(&effect, alpha);
        return alpha;
    }

    std::vector<oxa::RefPtr<orvo_shader::Effect_0Tex>> m_Effects;
};

// Every level of the node's own instance takes the alpha and the colour
// (red in the high byte, the low byte unused); a child node keeps its own.
TEST_F(ColorSetterTest, EveryLevelOfTheParticleNodeTakesAlphaAndColour)
{
    // The order of these two calls fixes the indices: the particle node's levels take effects 0
    // and 1, the child's single level takes effect 2.
    oxa::RefPtr<nevra::Node> particle = MakeParticleNode(2);
    oxa::RefPtr<nevra::Node> child = MakeParticleNode(1);
    particle->AddChild(child.Get());
    PSGeometryRendererColorSetter* setter = PSGeometryRendererColorSetter::GetSingletonInstance();
    EXPECT_EQ(PSGeometryRendererColorSetter::GetSingletonInstance(), setter);

    // The child's values are read before the setter runs, so the later comparison does not rest on
    // what a new effect's defaults are.
    const float childAlpha = AlphaOf(*m_Effects[2]);
    const oxa::ColorPacked childColour = DiffuseOf(*m_Effects[2]);
    setter->SetAlpha(particle.Get(), 0.25f);
    // The value splits into 0x33 red, 0x66 green and 0x99 blue; the 0xF0 at the end must not show
    // up as alpha, which stays 0.25.
    setter->SetColor(particle.Get(), oxa::ColorPacked(0x336699F0u));
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(AlphaOf(*m_Effects[level]), 0.25f);
        const oxa::ColorPacked colour = DiffuseOf(*m_Effects[level]);
        EXPECT_EQ(colour.GetRed(), 0x33);
        EXPECT_EQ(colour.GetGreen(), 0x66);
        EXPECT_EQ(colour.GetBlue(), 0x99);
    }
    EXPECT_EQ(AlphaOf(*m_Effects[2]), childAlpha);
    EXPECT_EQ(DiffuseOf(*m_Effects[2]).GetValue(), childColour.GetValue());

    // A node without geometry, or none at all, is left alone.
    oxa::RefPtr<nevra::Node> bare = nevra::Node::Create();
    // No expectation follows these calls; the check is that they return.
    setter->SetAlpha(bare.Get(), 0.5f);
    setter->SetColor(nullptr, oxa::ColorPacked(0xFFFFFFFFu));
    setter->SetAlpha(nullptr, 0.5f);
}

} // namespace
