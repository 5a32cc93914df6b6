/*
 * Checks how the pollen logic turns the grain copies of a particle system and what happens when
 * one grain is picked into the hand. SetUp builds the particle system and its copies under global
 * names, and Start adds the two logic objects whose init text refers to them by those names before
 * it enters the node. The tests then read the results from the outside: the texture matrices and
 * rotation speeds of the skins, and the node trees under the particles and the hand. A skin in
 * m_Skins has the same index as the copy it belongs to.
 */
#include "world/HandParticleWorld.h"

#include <ozm_ai_tavik/AiPickParticle.h>
#include <ozm_ai_tavik/AiPollen.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TextureEffectResource.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <nevra/Node.h>

#include <base/RandomUniform.h>
#include <base/RefPtr.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiPollen;
using ai::ResPtr;
using tavik::TextureEffectBaseResource;

// A multi-geometry whose copies the test makes.
class TestMultiGeometry : public tavik::MultiGeometry {
public:
    // Both calls are made for a copy: one enters it as a resource of the multi-geometry, the other
    // puts it among the copies that the tests fetch by index with GetClone.
    void Hold(tavik::Resource* clone)
    {
        AddResource(clone);
        AddClone(clone);
    }
};

std::string PollenInit(float minSpeed, float maxSpeed)
{
    // The names must match what SetUp creates: "skin" is the instance name given to the effect,
    // while the picking object lives in the entered node's own context, not in global.
    return "m_particleSystem(string, global.pollen)\n"
           "m_renderer(string, global.pollen.renderer)\n"
           "m_multiGeometry(string, global.grains)\n"
           "m_pollenMaterial(string, skin)\n"
           "m_minRotateSpeed(f32, " + std::to_string(minSpeed) + ")\n"
           "m_maxRotateSpeed(f32, " + std::to_string(maxSpeed) + ")\n"
           "m_aiPickParticle(string, w6_z01_n021.pick)\n";
}

// The pollen system "global.pollen" of three particles, drawn with the
// three copies of "global.grains", each a square with a child node and a
// two-stage material "skin"; the picked particles of the same system.
class PollenTest : public HandParticleWorld {
protected:
    void SetUp() override
    {
        HandParticleWorld::SetUp();
        ai::InitAi_tavik();
        System("pollen", 3);
        m_Grains = Add(new TestMultiGeometry(), "grains");
        for (int i = 0; i < 3; ++i) {
            BlendGeometry* grain = Square(("grain" + std::to_string(i)).c_str(), 0.0f);
            // The square leaves the global context before it is renamed to "0", "1" or "2" and
            // handed to m_Grains, which holds it from then on.
            Manager()->GetGlobalContext()->RemoveResource(grain);
            grain->SetName(std::to_string(i).c_str());
            oxa::Matrix44 place = oxa::Matrix44::Identity;
            // Copy i stands at x = 3 + i and y = 5, so copy 1 starts at (4, 5). The offset is
            // deliberately not zero, so that its removal by the pollen logic can be seen.
            place.m[3] = 3.0f + static_cast<float>(i);
            place.m[7] = 5.0f;
            grain->GetNode()->SetLocalMatrix(place);
            grain->GetNode()->AddChild(nevra::Node::Create());
            oxa::RefPtr<orvo::Effect> effect(
                static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_2Texture::Create()));
            effect->SetInstanceName("skin");
            auto* skin = static_cast<TextureEffectBaseResource*>(tavik::PixelEffectResource::CreateForEffect(effect.Get()));
            grain->AddResource(skin);
            m_Skins.push_back(skin);
            m_Grains->Hold(grain);
        }
    }
    AiPollen& Start(float minSpeed, float maxSpeed)
    {
        // The pollen's init text names the picking object, so both are added before Enter; Object
        // finds the pollen only once the node has been entered.
        AddLogic("AiPickParticle", "pick",
                 "guidePuzzleType(u32, 1)\nm_particleSystem(string, global.pollen)\n"
                 "m_renderer(string, global.pollen.renderer)\n");
        AddLogic("AiPollen", "pollen", PollenInit(minSpeed, maxSpeed));
        Enter();
        return Object<AiPollen>("pollen");
    }
    static oxa::Matrix44 TexCoords(const TextureEffectBaseResource* skin)
    {
        oxa::Matrix44 matrix;
        skin->GetTexCoordMatrix(0, matrix);
        return matrix;
    }

    TestMultiGeometry* m_Grains = nullptr;
    std::vector<TextureEffectBaseResource*> m_Skins;
};

void ExpectSame(const oxa::Matrix44& expected, const oxa::Matrix44& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], 1e-5f) << i;
}

TEST_F(PollenTest, EveryGrainOfOneActivationTurnsAlikeFromTheThreeDrawsOfTheFrameSeed)
{
    // A minimum above the maximum is taken as given.
    Start(30.0f, 10.0f);
    ResPtr pollen("global.pollen");
    EXPECT_TRUE(ai::ParticleSystemIsRunning(pollen));
    // Replays the random draws with a second generator seeded by the same frame number, so no
    // frame may pass between Start and this point. A first draw of 0.7 gives the sign -1 and a
    // speed between -30 and -10; 0.3 gives a speed between 30 and 10.
    oxa::RandomUniform expected(1);
    expected.Randomize(ai::EngineGetCurrentFrameNumber());
    const float sign = expected.Random(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f;
    // The result is dropped, but the draw must stay: it moves the generator on, and without it the
    // speed below would come from the wrong number.
    expected.Random(0.0f, 360.0f);
    const float speed = expected.Random(sign * 30.0f, sign * 10.0f);
    ResPtr renderer("global.pollen.renderer");
    for (size_t i = 0; i < m_Skins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(speed, m_Skins[i]->GetUvUpdateSpeed(0)->m_RotateSpeed, 1e-4f);
        ExpectSame(TexCoords(m_Skins[0]), TexCoords(m_Skins[i]));
        // Each copy now draws particle i.
        ResPtr grain(m_Grains->GetClone(static_cast<uint32_t>(i)));
        nevra::Node* particle = ai::PSRendererGeometryGetGeometryNode(renderer, static_cast<uint32_t>(i));
        // The child is read on the next check, so a wrong count has to end the test here.
        ASSERT_EQ(1u, particle->GetChildrenCount());
        EXPECT_EQ(ai::NevraNodeGetNode(grain), particle->GetChild(0));
    }
}

TEST_F(PollenTest, TheGrainsAreTurnedToTheCamera)
{
    Start(1.0f, 1.0f);
    ResPtr renderer("global.pollen.renderer");
    nevra::Node* particle = ai::PSRendererGeometryGetGeometryNode(renderer, 1);
    oxa::Matrix44 place = oxa::Matrix44::Identity;
    place.m[3] = 3.0f;
    place.m[7] = 5.0f;
    particle->SetLocalMatrix(place);
    nevra::Node* grain = particle->GetChild(0);
    AiPollen& pollen = Object<AiPollen>("pollen");
    // Called directly, without running a frame, so that only the turning to the camera acts on the
    // grain.
    pollen.Billboarding();
    // The grain keeps no translation of its own and faces the viewer.
    const oxa::Matrix44& turned = *grain->GetLocalMatrix();
    EXPECT_NEAR(0.0f, turned.m[3], 1e-5f);
    // An unturned matrix has 1 in its first element; a clear difference from 1 shows that a
    // rotation was written.
    EXPECT_GT(std::fabs(turned.m[0] - 1.0f), 1e-3f);
}

TEST_F(PollenTest, APickedGrainGoesIntoTheHandAsTheLastCopyTurnedAsItWasAndNoLongerTurning)
{
    Start(20.0f, 40.0f);
    Frame(500); // the grains turn on
    oxa::RefPtr<nevra::Node> hand(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> before(nevra::Node::Create());
    hand->AddChild(before.Get());
    auto& pick = Object<ai::AiPickParticle>("pick");
    // Copied before the signal is sent, as the pick is expected to carry this matrix over to the
    // last copy.
    const oxa::Matrix44 picked = TexCoords(m_Skins[1]);
    // Particle 1 of three is picked, yet the grain that ends in the hand is copy 2, the last one.
    pick.GetSignalParticlePicked().Emit(1, hand.Get());
    ResPtr last(m_Grains->GetClone(2));
    ASSERT_EQ(1u, hand->GetChildrenCount());
    // What the hand held is gone; the grain, still hanging under its
    // particle, is hung there as the scene graph's copy.
    EXPECT_NE(before.Get(), hand->GetChild(0));
    EXPECT_TRUE(ai::GeometryIsVisible(last));
    ExpectSame(picked, TexCoords(m_Skins[2]));
    EXPECT_EQ(0.0f, m_Skins[2]->GetUvUpdateSpeed(0)->m_RotateSpeed);
    // An index past the copies or no node changes nothing.
    AiPollen& pollen = Object<AiPollen>("pollen");
    // There are three copies, so 7 is out of range; the second call has a valid index but no node
    // to hang the grain under. The hand's child count must stay at one after both.
    pollen.OnParticlePicked(7, hand.Get());
    pollen.OnParticlePicked(0, nullptr);
    EXPECT_EQ(1u, hand->GetChildrenCount());
}

} // namespace
} // namespace ai_logic_test
