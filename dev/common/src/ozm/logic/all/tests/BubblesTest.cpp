/*
 * Checks how bubbles turn to the camera and how the glow node inside them turns towards the sun.
 * The first test calls the static OrientGlow with hand-made matrices, so it needs neither a scene
 * nor a particle engine. The fixture tests build the bubble scene, load an AiBubbles logic whose
 * keys name that scene, step the bench and read the matrices back from the renderer's slots. They
 * work through raw node pointers into the renderer, so the scene has to be made before a node is
 * entered or a slot is read.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "BubbleScene.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_all/AiBubbles.h>
#include <ozm_ai_all/Init.h>

#include <ozm_aisdk/Billboarding.h>

#include <nevra/Node.h>

#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ai_bench {
namespace {

using ai::AiBubbles;
using oxa::Matrix44;
using oxa::Vector3;

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.14159274f;

// The tolerance is absolute and small because the cosine of a float quarter turn is not exactly
// zero, while a wrong turn of even 0.009 radians still has to fail.
void ExpectMatrixNear(const Matrix44& expected, const Matrix44& actual, const std::string& what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(expected(row, column), actual(row, column), 1e-5f)
                << what << " [" << row << "][" << column << "]";
}

// The turn by the angle about +Y (negative: about -Y).
Matrix44 AboutY(float angle)
{
    // A positive angle carries +Z towards +X: the third column becomes (sin, 0, cos), which is (1,
    // 0, 0) at a quarter turn.
    Matrix44 m = Matrix44::Identity;
    m(0, 0) = std::cos(angle);
    m(0, 2) = std::sin(angle);
    m(2, 0) = -std::sin(angle);
    m(2, 2) = std::cos(angle);
    return m;
}

TEST(BubbleGlowTest, TheGlowTurnsAboutTheVerticalTowardsTheSun)
{
    struct Case {
        const char* what;
        Vector3 sun;
        // The turn that brings the glow's +Z onto the horizontal direction of the sun; identity
        // where the sun is ahead or has no horizontal direction.
        Matrix44 expected;
    };
    // With the billboard at the identity the sun's direction from the
    // particle at the origin is its direction in the billboard's frame.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, Matrix44::Identity},
        {"behind", {0, 0, -5}, AboutY(kPi)},
        {"right", {3, 0, 0}, AboutY(kHalfPi)},
        {"left", {-3, 0, 0}, AboutY(-kHalfPi)},
        {"ahead and above: only the horizontal part counts", {0, 1, 1}, Matrix44::Identity},
        {"straight above", {0, 4, 0}, Matrix44::Identity},
        {"at the particle", {0, 0, 0}, Matrix44::Identity},
        {"a turn of 0.01 radians or less", {std::sin(0.009f), 0, std::cos(0.009f)}, Matrix44::Identity},
        {"half right", {1, 0, 1}, AboutY(kHalfPi / 2)},
    };
    for (const Case& c : cases) {
        oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
        // The glow starts turned and shifted by 7 along x, yet no expected matrix holds a shift.
        // OrientGlow therefore has to replace the whole local matrix, also where the answer is the
        // identity, and not multiply onto the old one.
        Matrix44 moved = AboutY(0.3f);
        moved(0, 3) = 7.0f;
        glow->SetLocalMatrix(moved);
        AiBubbles::OrientGlow(*glow, c.sun, Vector3(0, 0, 0), Matrix44::Identity);
        ExpectMatrixNear(c.expected, *glow->GetLocalMatrix(), c.what);
    }
    // The billboard's frame: a billboard turned a quarter about +Y sees a
    // sun on +X straight ahead; the particle's position counts.
    oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
    // The sun minus the particle is (3, 0, 0). The billboard's own +Z is world +X, so in its frame
    // that is (0, 0, 3), straight ahead.
    AiBubbles::OrientGlow(*glow, Vector3(4, 0, 0), Vector3(1, 0, 0), AboutY(kHalfPi));
    ExpectMatrixNear(Matrix44::Identity, *glow->GetLocalMatrix(), "turned billboard");
    // Here the difference is (0, 0, 4). The billboard's own +X is world -Z, so the sun lies at
    // (-4, 0, 0) in its frame, which is the "left" case above.
    AiBubbles::OrientGlow(*glow, Vector3(1, 0, 4), Vector3(1, 0, 0), AboutY(kHalfPi));
    ExpectMatrixNear(AboutY(-kHalfPi), *glow->GetLocalMatrix(), "turned billboard, sun on +Z");
}

constexpr const char* kBubblesNode = "w3_z05_n020";
constexpr uint32_t kSlots = 3;

// Bubbles of "global.bubbles", a system of three slots that makes no
// particles itself, drawn as copies of the square "global.bubble" with a
// glow node "glow" under it.
class BubblesTest : public Bench {
protected:
    void SetUp() override
    {
        // The engine comes first because the scene creates a real particle system in it.
        ai_logic_test::StartParticleEngine();
        Bench::SetUp();
        MakeStandardGlobal(*this, kBubblesNode);
        ai::InitAi_all();
        m_scene = ai_all_test::MakeBubbleScene(*this, kSlots);
        // The renderer stays null when the model's node was not found; stopping here keeps the
        // tests from reading slots through a null pointer.
        ASSERT_NE(nullptr, m_scene.renderer);
        m_renderer = m_scene.renderer;
    }
    void TearDown() override
    {
        // The reverse of SetUp: the bench goes down while the particle engine still runs.
        Bench::TearDown();
        ai_logic_test::StopParticleEngine();
    }

    AiBubbles& EnterNode(const std::string& glowName, const Vector3& sun)
    {
        const KeyTable keys = m_scene.Keys(glowName, sun);
        Describe(
            ContextTable(kBubblesNode).Add("bubbles", "ai", {{"class", "AiBubbles"}, {"init", InitFile(keys).Text()}}));
        Enter(kBubblesNode);
        return Logic<AiBubbles>(std::string(kBubblesNode) + ".bubbles");
    }
    nevra::Node* Slot(uint32_t i) const { return m_renderer->GetParticleGeometry(i); }
    // From the slot down: the bubble's copy, which takes the billboard, then the plain holder
    // node, then the glow, as MakeBubbleScene nests them.
    nevra::Node* Glow(uint32_t i) const { return Slot(i)->GetChild(0)->GetChild(0)->GetChild(0); }
    void PutAt(uint32_t i, const Vector3& at) const
    {
        // Replaces the slot's whole matrix, so a former turn is lost as well; the position sits in
        // the fourth column.
        Matrix44 m = Matrix44::Identity;
        m(0, 3) = at.x;
        m(1, 3) = at.y;
        m(2, 3) = at.z;
        Slot(i)->SetLocalMatrix(m);
    }

    ai_all_test::BubbleScene m_scene;
    selk_renderer::RendererOrvoGeometry* m_renderer = nullptr;
};

TEST_F(BubblesTest, EveryBubbleFacesTheCameraAndItsGlowTheSun)
{
    const Vector3 sun(0, 0, 20);
    AiBubbles& bubbles = EnterNode("glow", sun);
    EXPECT_EQ(sun, bubbles.GetSunPosition());
    ASSERT_EQ(kSlots, m_renderer->GetChildrenCount());
    // Every slot is visited, live or not.
    const Vector3 places[kSlots] = {{3, 0, 10}, {-4, 1, 10}, {0, 2, -6}};
    for (uint32_t i = 0; i < kSlots; ++i) {
        PutAt(i, places[i]);
        // A turn that the step has to overwrite. Without it a glow that was never visited could
        // pass unnoticed.
        Glow(i)->SetLocalMatrix(AboutY(0.7f));
    }
    Step(16);
    for (uint32_t i = 0; i < kSlots; ++i) {
        // The billboard the bubble's own step takes, worked again on a copy.
        oxa::RefPtr<nevra::Node> copy(nevra::Node::Create());
        Matrix44 billboard = Matrix44::Identity;
        ai::BillboardingSpherical(copy.Get(), Slot(i)->GetLocalMatrix(), billboard);
        ExpectMatrixNear(*copy->GetLocalMatrix(), *Slot(i)->GetChild(0)->GetLocalMatrix(),
                         "billboard " + std::to_string(i));
        oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
        // Uses the billboard just worked out, since the glow's turn is relative to the bubble that
        // carries it.
        AiBubbles::OrientGlow(*glow, sun, places[i], billboard);
        ExpectMatrixNear(*glow->GetLocalMatrix(), *Glow(i)->GetLocalMatrix(), "glow " + std::to_string(i));
        EXPECT_NE(AboutY(0.7f), *Glow(i)->GetLocalMatrix()) << i;
    }
}

TEST_F(BubblesTest, BubblesWithoutAGlowAreLeftAndDeactivationStopsTheUpdate)
{
    AiBubbles& bubbles = EnterNode("no_such_glow", Vector3(5, 0, 0));
    PutAt(0, Vector3(0, 0, 10));
    // The glow node exists, but the key names another one, so this turn has to survive the step
    // exactly, hence the comparison without tolerance.
    Glow(0)->SetLocalMatrix(AboutY(0.7f));
    Step(16);
    EXPECT_EQ(AboutY(0.7f), *Glow(0)->GetLocalMatrix());
    EXPECT_NE(Matrix44::Identity, *Slot(0)->GetChild(0)->GetLocalMatrix()) << "the bubble still faces the camera";

    bubbles.OnDesactivate();
    // Undoes the billboard by hand, so that a write by a logic still updating would show after the
    // next step.
    Slot(0)->GetChild(0)->SetLocalMatrix(Matrix44::Identity);
    Step(16);
    EXPECT_EQ(Matrix44::Identity, *Slot(0)->GetChild(0)->GetLocalMatrix());
    bubbles.OnActivate();
    Step(16);
    EXPECT_NE(Matrix44::Identity, *Slot(0)->GetChild(0)->GetLocalMatrix()) << "enabled again";
}

} // namespace
} // namespace ai_bench
