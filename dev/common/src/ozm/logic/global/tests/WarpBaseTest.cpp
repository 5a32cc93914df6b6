/*
 * Takes ai::AiWarpBase through loading, activation and deactivation and checks what each step does
 * to the warp effect reached through the tavik::OrvoModuleBase singleton. The fixture makes
 * squares to warp, Load feeds the object its init text, and the assertions read the shared effect.
 * The object does not own that effect, so geometries added by others and the enabled flag are part
 * of what is checked.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiWarpBase.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/WarpEffect.h>

namespace ai_logic_test {
namespace {

// A world class over the base, switching the effect as its own logic would.
class TestWarp : public ai::AiWarpBase {
public:
    void Warp(bool on) { on ? EnableWarpEffect() : DisableWarpEffect(); }
};

class WarpBaseTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        m_First = Square("first");
        m_Third = Square("third");
        m_Other = Square("other");
    }
    void Load(TestWarp& warp, const std::string& init)
    {
        // The text written as warp.ai is read back as /gamedata/warp.ai, so the two names must
        // change together.
        m_Data.WriteText("warp.ai", init);
        ai::InitStruct file("/gamedata/warp.ai");
        warp.OnLoadInitStruct(file);
    }
    static tavik::WarpEffect& Effect() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetWarpEffect(); }

    BlendGeometry* m_First = nullptr;
    BlendGeometry* m_Third = nullptr;
    BlendGeometry* m_Other = nullptr;
};

TEST_F(WarpBaseTest, ResolvedGeometriesAreWarpedAndHiddenAndAllLeaveTogether)
{
    TestWarp warp;
    Load(warp, "m_geo.size(u32, 3)\n"
               "m_geo.item[0].m_geometry(string, global.first)\n"
               "m_geo.item[1].m_geometry(string, global.missing)\n"
               "m_geo.item[2].m_geometry(string, global.third)\n");
    warp.OnActivate();
    // Three items are listed, but global.missing resolves to nothing, so the count is 2.
    EXPECT_EQ(2u, Effect().GetGeometryCount());
    EXPECT_FALSE(m_First->IsVisible());
    EXPECT_FALSE(m_Third->IsVisible());
    EXPECT_TRUE(m_Other->IsVisible());
    EXPECT_FALSE(Effect().IsEnabled()) << "the derived class switches it";

    warp.Warp(true);
    EXPECT_TRUE(Effect().IsEnabled());
    ai::ResPtr other("global.other");
    ai::AfxWarpAddGeometry(other);
    warp.OnDesactivate();
    EXPECT_EQ(0u, Effect().GetGeometryCount()) << "another object's geometry goes too";
    EXPECT_FALSE(Effect().IsEnabled());
}

TEST_F(WarpBaseTest, WithoutGeometriesDeactivationLeavesTheEffectAlone)
{
    TestWarp warp;
    Load(warp, "m_geo.size(u32, 0)\n");
    warp.OnActivate();
    warp.Warp(true);
    warp.OnDesactivate();
    EXPECT_TRUE(Effect().IsEnabled());
    // Deactivation left the singleton's effect on, so the test switches it off itself.
    warp.Warp(false);
    EXPECT_FALSE(Effect().IsEnabled());
}

} // namespace
} // namespace ai_logic_test
