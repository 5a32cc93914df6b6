/*
 * Runs the panel particle system on records that the test itself owns and checks birth, fading,
 * forces and the floor. Start hands pointers to the particles and forces to a new system, and
 * UpdateSystem advances age, velocity and position. Fades run on the world's frames instead, so
 * the tests call Wait to let a fade finish and UpdateSystem to age or move a particle.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiPanelParticle.h>

#include <ozm_tavik/PanelResource.h>

#include <memory>

namespace ai_logic_test {
namespace {

using ai::AiPanelParticle;
using ai::ExternForce;
using ai::PanelParticle;

class PanelParticleTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        for (const char* name : {"leaf", "spark"}) {
            Add(new tavik::PanelResource(), name);
            auto particle = std::make_unique<PanelParticle>();
            particle->m_panel = ai::ResPtr((std::string("global.") + name).c_str());
            // Equal bounds leave no room for chance, so a particle lives exactly 5000 ms unless a
            // test sets other bounds before Start.
            particle->m_lifetimeMin = 5000.0f;
            particle->m_lifetimeMax = 5000.0f;
            particle->m_floor = -90.0f;
            m_Particles.push_back(std::move(particle));
        }
    }
    void TearDown() override
    {
        // The system goes first because it was given plain pointers to the particles, and the
        // world goes last because the particles hold handles to its panels.
        m_System.reset();
        m_Particles.clear();
        LogicWorld::TearDown();
    }
    // Every particle born at (x, y), under the forces given.
    void Start(float x, float y, std::vector<ExternForce> forces = {})
    {
        // The forces are stored before their addresses are taken. m_Forces must not grow or shrink
        // while the system is in use, or the pointers it was given would dangle.
        m_Forces = std::move(forces);
        oxa::Vector<PanelParticle*> particles;
        for (auto& particle : m_Particles)
            particles.push_back(particle.get());
        oxa::Vector<ExternForce*> pointers;
        for (ExternForce& force : m_Forces)
            pointers.push_back(&force);
        m_System = std::make_unique<AiPanelParticle>();
        // The birth area has the same corner twice, (x, y, x, y), so a random place inside it is
        // always this point.
        m_System->ResetSystem(static_cast<uint8_t>(particles.size()), particles,
                              static_cast<uint8_t>(pointers.size()), pointers, oxa::Vector4(x, y, x, y));
    }
    // Both random bounds equal the force, so a kind that draws its push between them gives a known
    // result too.
    static ExternForce Force(uint32_t kind, oxa::Vector2 value, oxa::Vector2 centre = {0.0f, 0.0f})
    {
        ExternForce force;
        force.m_kind = kind;
        force.m_position = centre;
        force.m_force = value;
        force.m_randomMin = value;
        force.m_randomMax = value;
        return force;
    }
    PanelParticle& Leaf() { return *m_Particles[0]; }
    // What the fader last gave the panel.
    float LeafAlpha() { return Leaf().m_panel.Cast<tavik::PanelResource>()->GetBlendAlphaValue(); }
    // Waits in whole frames of 50 ms, rounding up. Only the world's frames run here; the particles
    // do not age.
    void Wait(int ms)
    {
        for (; ms > 0; ms -= 50)
            Frame(50);
    }

    std::vector<std::unique_ptr<PanelParticle>> m_Particles;
    std::vector<ExternForce> m_Forces;
    std::unique_ptr<AiPanelParticle> m_System;
};

TEST_F(PanelParticleTest, BirthPlacesNamesAndFadesInAndWithoutForcesNothingMoves)
{
    Start(12.0f, 30.0f);
    Frame(50);
    // One frame of 50 ms out of a fade of 500 ms gives 0.1.
    EXPECT_NEAR(0.1f, LeafAlpha(), 1e-4f) << "fading in";
    EXPECT_EQ("leaf", std::string(Leaf().m_name.c_str()));
    EXPECT_EQ(oxa::Vector2(12.0f, 30.0f), Leaf().m_position);
    EXPECT_FLOAT_EQ(5000.0f, Leaf().m_lifetime);
    EXPECT_TRUE(Leaf().m_fader.IsFading());
    Wait(600);
    EXPECT_FLOAT_EQ(1.0f, LeafAlpha()) << "faded in over half a second";
    for (int i = 0; i < 3; ++i)
        m_System->UpdateSystem(100);
    EXPECT_EQ(oxa::Vector2(12.0f, 30.0f), Leaf().m_position);
    EXPECT_EQ(oxa::Vector2(0.0f, 0.0f), Leaf().m_velocity);
    EXPECT_FLOAT_EQ(300.0f, Leaf().m_age);

    EXPECT_EQ(1, m_System->GetIndex(oxa::BasicString("spark")));
    // An unknown name gives 0, the same index as the first particle, so the result alone does not
    // tell whether the name was found.
    EXPECT_EQ(0, m_System->GetIndex(oxa::BasicString("nothing")));
    m_System->ResetParticle(oxa::BasicString("leaf"));
    EXPECT_FLOAT_EQ(0.0f, Leaf().m_age);
    EXPECT_FLOAT_EQ(300.0f, m_Particles[1]->m_age);
}

TEST_F(PanelParticleTest, EveryForceKindPushesByItsRule)
{
    struct Case {
        ExternForce force;
        oxa::Vector2 velocity;
    };
    // Kinds 1 and 3 weaken with the square of the distance to the centre: two away, {8, -4} / 4 =
    // {2, -1}. At the centre they give nothing, which also avoids dividing by zero. A kind without
    // a rule, such as 7, gives no push.
    const Case cases[] = {
        {Force(0, {2, -4}), {2, -4}},
        {Force(1, {8, -4}, {10, 30}), {2, -1}},  // two away: a quarter
        {Force(1, {8, -4}, {14, 30}), {2, -1}},  // the other side: the same direction
        {Force(1, {8, -4}, {12, 30}), {0, 0}},   // at the centre: nothing
        {Force(2, {3, 5}), {3, 5}},
        {Force(3, {8, 4}, {12, 28}), {2, 1}},
        {Force(3, {8, 4}, {12, 30}), {0, 0}},
        {Force(7, {8, 4}), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.force.m_kind << " at " << c.force.m_position.x);
        Start(12.0f, 30.0f, {c.force});
        m_System->UpdateSystem(16);
        EXPECT_NEAR(c.velocity.x, Leaf().m_velocity.x, 1e-5f);
        EXPECT_NEAR(c.velocity.y, Leaf().m_velocity.y, 1e-5f);
        EXPECT_EQ(oxa::Vector2(12.0f, 30.0f), Leaf().m_position) << "the first step has no velocity yet";
        m_System->UpdateSystem(16);
        // A step moves the particle by the velocity it had before that step, times 0.0001: with a
        // velocity of 2, x goes from 12 to 12.0002 on the second step.
        EXPECT_NEAR(12.0f + c.velocity.x * 0.0001f, Leaf().m_position.x, 1e-5f);
        EXPECT_NEAR(30.0f + c.velocity.y * 0.0001f, Leaf().m_position.y, 1e-5f);
    }
}

TEST_F(PanelParticleTest, TheLastSecondFadesOutAndTheEndOfLifeGivesBirth)
{
    // Set before Start, because the lifetime is drawn at birth. The ages that follow are 400 with
    // 1100 ms left and no fade, 800 with 700 left and the fade out, and 1600, past the end, so a
    // new birth.
    Leaf().m_lifetimeMin = Leaf().m_lifetimeMax = 1500.0f;
    Start(12.0f, 30.0f);
    Wait(600);
    m_System->UpdateSystem(400);
    EXPECT_FLOAT_EQ(1.0f, LeafAlpha());
    m_System->UpdateSystem(400);
    Wait(600);
    EXPECT_FLOAT_EQ(0.0f, LeafAlpha()) << "within a second of the end";
    m_System->UpdateSystem(800);
    EXPECT_FLOAT_EQ(0.0f, Leaf().m_age) << "born again";
    EXPECT_EQ(oxa::Vector2(12.0f, 30.0f), Leaf().m_position);
}

// The start at 30 is three above the floor of 27, so the first step already begins the fade out.
// The second step moves by -100000 * 0.0001 = -10 to 20, below the floor, and the particle is put
// back at its birth place with no velocity.
TEST_F(PanelParticleTest, NearTheFloorThePanelFadesOutAndBelowItIsBornAgain)
{
    Leaf().m_floor = 27.0f;
    Start(12.0f, 30.0f, {Force(0, {0, -100000})});
    Wait(600);
    m_System->UpdateSystem(16);
    Wait(300);
    EXPECT_FLOAT_EQ(0.0f, LeafAlpha()) << "within five degrees of the floor";
    m_System->UpdateSystem(16);
    EXPECT_EQ(oxa::Vector2(12.0f, 30.0f), Leaf().m_position) << "fell below, born again";
    EXPECT_EQ(oxa::Vector2(0.0f, 0.0f), Leaf().m_velocity);
}

TEST_F(PanelParticleTest, CountsBeyondTheListsReachOnlyTheRecordsGiven)
{
    oxa::Vector<PanelParticle*> particles{m_Particles[0].get()};
    ExternForce push = Force(0, {1, 1});
    oxa::Vector<ExternForce*> forces{&push};
    AiPanelParticle system;
    // The counts claim nine particles and four forces while each list holds one. A velocity of
    // exactly (1, 1) shows that the single force was applied once.
    system.ResetSystem(9, particles, 4, forces, oxa::Vector4(1, 2, 1, 2));
    system.UpdateSystem(16);
    EXPECT_EQ(oxa::Vector2(1.0f, 1.0f), Leaf().m_velocity);
    EXPECT_FLOAT_EQ(0.0f, m_Particles[1]->m_age);
}

} // namespace
} // namespace ai_logic_test
