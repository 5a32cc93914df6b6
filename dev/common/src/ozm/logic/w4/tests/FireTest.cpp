#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/GlobalServices.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_w4/AiFire.h>
#include <ozm_ai_w4/Init.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleSystemManager.h>
#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Pick = ai::AiCarryParticle::PickType;

constexpr const char* kNode = "w4_z02_n040";

KeyTable FireKeys()
{
    return {{"m_particleSystem[0]", "string", "global.fire0"}, {"m_particleSystem[1]", "string", "global.fire1"},
            {"m_particleSystem[2]", "string", "global.fire2"}, {"m_renderer[0]", "string", "unused0"},
            {"m_renderer[1]", "string", "unused1"},            {"m_renderer[2]", "string", "unused2"},
            {"m_fireHotspot", "string", std::string(kNode) + ".fire"}};
}

// A world-4 node with fires: the effects engine runs under the bench, and
// the hand's carried particle is a service of the global context.
class FireBench : public Bench {
protected:
    void SetUp() override
    {
        ai_logic_test::StartParticleEngine();
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
        for (const char* name : {"fire0", "fire1", "fire2"})
            System(name, 4);
        ai_logic_test::AddGlobalService(*this, ai::AiCarryParticle::Create(), "carry_particle", "");
        Describe(ContextTable("w4_z02_n020"));
    }
    void TearDown() override
    {
        Bench::TearDown();
        ai_logic_test::StopParticleEngine();
    }
    // "global.<name>": a system of `count` particles that makes none itself.
    void System(const char* name, uint32_t count)
    {
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(
                selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(count);
        system->SetGenerationRate(0.0f);
        static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer())->SetParticlesChildOfRenderer(false);
        auto* resource = new tavik::GeometryParticleSystem();
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
    }
    static ai::AiCarryParticle& Carry() { return ai::AiCarryParticle::GetInstance(); }
    static bool HotspotOn()
    {
        ResPtr hotspot((std::string(kNode) + ".fire").c_str());
        return ai::GeometryIsEnable(hotspot);
    }
};

class FireTest : public FireBench {
protected:
    ai::AiFire& EnterFire()
    {
        ContextTable node(kNode);
        node.Add("fire", "geometry").Add("logic", "ai", {{"class", "AiFire"}, {"init", InitFile(FireKeys()).Text()}});
        Describe(node);
        Enter(kNode);
        return Logic<ai::AiFire>(std::string(kNode) + ".logic");
    }
};

TEST_F(FireTest, ReadsItsKeysInOrderAndLeavesItsSystemsIdle)
{
    ai::AiFire& fire = EnterFire();
    for (uint32_t i = 0; i < ai::AiFire::kSystems; ++i) {
        EXPECT_FALSE(ai::ParticleSystemIsRunning(fire.GetParticleSystem(i))) << i;
        EXPECT_EQ(0u, ai::ParticleSystemGetCurPartCount(fire.GetParticleSystem(i))) << i;
    }
    KeyLog log;
    ReadInit(fire, InitFile(FireKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(FireKeys()));
}

TEST_F(FireTest, EnterAndLeaveOfferTheFireUnlessAParticleIsCarried)
{
    ai::AiFire& fire = EnterFire();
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
    EXPECT_TRUE(HotspotOn());
    Carry().SetPickType(Pick::PICK_TYPE_CARRIED);
    EXPECT_TRUE(HotspotOn());
    Step();
    EXPECT_FALSE(HotspotOn());
    Carry().SetPickType(Pick::PICK_TYPE_NONE);
    Step();
    EXPECT_TRUE(HotspotOn());
    // The click is taken: the carried particle's service does the picking.
    const ClickResult click = ClickDirect(std::string(kNode) + ".fire");
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
}

TEST_F(FireTest, DeactivationStopsTheFrameAndCursorHandlersButKeepsTheClick)
{
    ai::AiFire& fire = EnterFire();
    fire.OnDesactivate();
    Carry().SetPickType(Pick::PICK_TYPE_CARRIED);
    Step();
    EXPECT_TRUE(HotspotOn()) << "no per-frame switching";
    Carry().SetPickType(Pick::PICK_TYPE_NONE);
    ai::GeometryGetSignalCursorEnter(fire.GetFireHotspot()).Emit(fire.GetFireHotspot().GetPtr());
    EXPECT_EQ(Pick::PICK_TYPE_NONE, Carry().GetPickType());
    EXPECT_TRUE(ClickDirect(std::string(kNode) + ".fire").handled);
}

} // namespace
} // namespace ai_bench
