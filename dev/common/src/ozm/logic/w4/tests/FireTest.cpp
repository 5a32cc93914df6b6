/*
 * Runs ai::AiFire in a live bench: a node with a hotspot and the fire logic is described and
 * entered, then driven by frames, cursor signals and clicks. The state shared between test and
 * fire is the pick type of the carried particle, which the tests set through Carry() and the fire
 * reads or changes. EnterFire() comes first in each test, because the fire can be looked up once
 * its node is described and entered.
 */
#include "FireBench.h"

#include <ozm_ai_w4/AiFire.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/UserData.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Pick = ai::AiCarryParticle::PickType;

constexpr const char* kFireNode = "w4_z02_n040";

KeyTable FireNodeKeys() { return ai_bench::FireKeys(kFireNode); }

bool FireOn() { return FireBench::HotspotOn(kFireNode); }

class FireTest : public FireBench {
protected:
    ai::AiFire& EnterFire()
    {
        ContextTable node(kFireNode);
        // The child name "fire" must match the m_fireHotspot key, which FireKeys() builds as the
        // node name plus ".fire"; FireOn() and the clicks use the same path.
        node.Add("fire", "geometry").Add("logic", "ai", {{"class", "AiFire"}, {"init", InitFile(FireNodeKeys()).Text()}});
        Describe(node);
        Enter(kFireNode);
        return Logic<ai::AiFire>(std::string(kFireNode) + ".logic");
    }
};

TEST_F(FireTest, ReadsItsKeysInOrderAndLeavesItsSystemsIdle)
{
    ai::AiFire& fire = EnterFire();
    for (uint32_t i = 0; i < ai::AiFire::kSystems; ++i) {
        EXPECT_FALSE(ai::ParticleSystemIsRunning(fire.GetParticleSystem(i))) << i;
        EXPECT_EQ(0u, ai::ParticleSystemGetCurPartCount(fire.GetParticleSystem(i))) << i;
    }
    // Created after the node was entered, so that the comparison covers the explicit second read
    // of the same text.
    KeyLog log;
    ReadInit(fire, InitFile(FireNodeKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(FireNodeKeys()));
}

TEST_F(FireTest, EnterAndLeaveOfferTheFireUnlessAParticleIsCarried)
{
    ai::AiFire& fire = EnterFire();
    // The hand shows the fire's state over the hotspot.
    const auto* data = static_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(fire.GetFireHotspot()));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(ai::AiFire::kFireCursorState, data->GetContextualCursorState());
    struct Case {
        Pick before;
        bool enter;
        Pick after;
    };
    const Case cases[] = {
        {Pick::PICK_TYPE_NONE, true, Pick::PICK_TYPE_READY},    {Pick::PICK_TYPE_READY, false, Pick::PICK_TYPE_NONE},
        {Pick::PICK_TYPE_CARRIED, true, Pick::PICK_TYPE_CARRIED}, {Pick::PICK_TYPE_CARRIED, false, Pick::PICK_TYPE_CARRIED},
    };
    for (const Case& c : cases) {
        // Each row sets its own starting state, so no row depends on the result of the one before.
        Carry().SetPickType(c.before);
        ResPtr& hotspot = fire.GetFireHotspot();
        (c.enter ? ai::GeometryGetSignalCursorEnter(hotspot) : ai::GeometryGetSignalCursorLeave(hotspot))
            .Emit(hotspot.GetPtr());
        EXPECT_EQ(c.after, Carry().GetPickType()) << c.before << (c.enter ? " enter" : " leave");
    }
}

TEST_F(FireTest, TheHotspotIsOffFromTheFrameAfterAParticleIsCarried)
{
    EnterFire();
    Step();
    EXPECT_TRUE(FireOn());
    Carry().SetPickType(Pick::PICK_TYPE_CARRIED);
    // Setting the pick type does not touch the hotspot by itself; the switch happens in the next
    // step.
    EXPECT_TRUE(FireOn());
    Step();
    EXPECT_FALSE(FireOn());
    Carry().SetPickType(Pick::PICK_TYPE_NONE);
    Step();
    EXPECT_TRUE(FireOn());
    // The click is taken: the carried particle's service does the picking.
    const ClickResult click = ClickDirect(std::string(kFireNode) + ".fire");
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
}

TEST_F(FireTest, DeactivationStopsTheFrameAndCursorHandlersButKeepsTheClick)
{
    ai::AiFire& fire = EnterFire();
    // Called directly, so the node stays current and Step() still runs frames on it.
    fire.OnDesactivate();
    Carry().SetPickType(Pick::PICK_TYPE_CARRIED);
    Step();
    EXPECT_TRUE(FireOn()) << "no per-frame switching";
    // From PICK_TYPE_NONE a connected enter handler would give PICK_TYPE_READY, so an unchanged
    // value shows that the handler is off.
    Carry().SetPickType(Pick::PICK_TYPE_NONE);
    ai::GeometryGetSignalCursorEnter(fire.GetFireHotspot()).Emit(fire.GetFireHotspot().GetPtr());
    EXPECT_EQ(Pick::PICK_TYPE_NONE, Carry().GetPickType());
    EXPECT_TRUE(ClickDirect(std::string(kFireNode) + ".fire").handled);
}

} // namespace
} // namespace ai_bench
