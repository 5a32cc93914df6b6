/*
 * Follows lights from creation to destruction through the slots they hold on the device. Running a
 * light command adds it to the current draw, and EndLightPass closes that draw, switching off
 * lights that the previous draw used and this one did not. The slot table is shared by all lights
 * and outlives a single draw, so the tests clear the call log between steps and look at what a
 * step adds. The remaining tests cover device reset and a rebuilt slot table.
 */
#include "CommandFixture.h"

#include <base/RefPtr.h>

#include <cmath>

namespace orvo_dx::test {
namespace {

using LightsTest = CommandFixture;

oxa::RefPtr<orvo_api::CommandLight> MakeLight(uint32_t type = orvo_api::CommandLight::LIGHT_POINT)
{
    return oxa::RefPtr<orvo_api::CommandLight>(orvo_api::CommandLight::Create(type));
}

uint32_t SlotOf(const orvo_api::CommandLight& light)
{
    // The slot is known to the derived command and not to its public interface. The downcast
    // relies on Create having built a LightCommand.
    return static_cast<const LightCommand&>(light).GetSlot();
}

// The stand-in device keeps every light index apart, the low ones a
// renderer hands out and any far beyond them alike.
TEST_F(LightsTest, TheDeviceKeepsEachLightIndexApart)
{
    IDirect3DDevice9& device = D3D();
    for (const DWORD index : {DWORD{3}, DWORD{70000}}) {
        D3DLIGHT9 light{};
        // The range carries the index as a marker, so a light stored under the wrong index would
        // show up as a wrong range.
        light.Range = static_cast<float>(index);
        EXPECT_EQ(device.SetLight(index, &light), D3D_OK);
        EXPECT_EQ(device.GetLight(index).Range, static_cast<float>(index));
        EXPECT_FALSE(device.IsLightEnabled(index));
        device.LightEnable(index, TRUE);
        EXPECT_TRUE(device.IsLightEnabled(index));
        EXPECT_EQ(device.GetLight(index + 1).Range, 0.0f); // never set
        EXPECT_FALSE(device.IsLightEnabled(index + 1));
        device.LightEnable(index, FALSE);
        EXPECT_FALSE(device.IsLightEnabled(index));
    }
}

TEST_F(LightsTest, NewLightDescribesWhatTheDeviceTakesForAnUndescribedLight)
{
    struct Case {
        uint32_t type;
        D3DLIGHTTYPE expected;
    };
    // Types without a Direct3D counterpart, here 0 and 9, must fall back to a point light.
    for (const Case& c : {Case{0, D3DLIGHT_POINT}, Case{1, D3DLIGHT_POINT}, Case{2, D3DLIGHT_DIRECTIONAL},
                          Case{3, D3DLIGHT_SPOT}, Case{9, D3DLIGHT_POINT}}) {
        auto light = MakeLight(c.type);
        const D3DLIGHT9 d = static_cast<const LightCommand&>(*light).Describe();
        EXPECT_EQ(d.Type, c.expected) << c.type;
        EXPECT_EQ(d.Diffuse.a, 1.0f);
        EXPECT_EQ(d.Diffuse.r, 0.0f);
        EXPECT_EQ(d.Specular.a, 1.0f);
        EXPECT_EQ(d.Ambient.a, 1.0f);
        EXPECT_EQ(d.Direction.x, 1.0f);
        // This is the square root of the largest finite float, about 1.84e19, the greatest range
        // Direct3D 9 accepts.
        EXPECT_FLOAT_EQ(d.Range, std::sqrt(3.4028235e38f));
        EXPECT_EQ(d.Falloff, 1.0f);
        // With these factors brightness falls as 1 / distance, so a light 4 units away arrives at
        // a quarter. All three at zero would leave nothing to divide by.
        EXPECT_EQ(d.Attenuation0, 0.0f);
        EXPECT_EQ(d.Attenuation1, 1.0f);
        EXPECT_EQ(d.Attenuation2, 0.0f);
        // The cone angles are in radians, 30 degrees inside 45. Direct3D needs the inner angle to
        // be no larger than the outer one.
        EXPECT_FLOAT_EQ(d.Theta, 0.5235988f);
        EXPECT_FLOAT_EQ(d.Phi, 0.7853982f);
    }
}

TEST_F(LightsTest, DrawsSharingALightEnableItOnceAndSendItOnlyWhenChanged)
{
    auto light = MakeLight();
    const uint32_t s = SlotOf(*light);
    // Ending the pass must not switch the light off, or the second and third draws would have to
    // enable it again.
    for (int draw = 0; draw < 3; ++draw) {
        Run(*light);
        orvo_api::EndLightPass(m_device.get());
    }
    EXPECT_EQ(Calls("LightEnable"), std::vector<std::string>{"LightEnable(" + std::to_string(s) + ", TRUE)"});
    EXPECT_EQ(Calls("SetLight").size(), 1u);

    D3D().ClearLog();
    // The colour's alpha is 0 here so that the check below can tell it apart from the light's
    // fixed alpha of 1.
    light->SetDiffuse(oxa::Color(0.5f, 0.25f, 1.0f, 0.0f));
    Run(*light);
    EXPECT_EQ(Calls("SetLight").size(), 1u);
    EXPECT_TRUE(Calls("LightEnable").empty());
    EXPECT_EQ(D3D().GetLight(s).Diffuse.g, 0.25f);
    EXPECT_EQ(D3D().GetLight(s).Diffuse.a, 1.0f) << "a light's alpha is not the colour's";
}

TEST_F(LightsTest, LightLeftOutOfADrawIsDisabledOnceAtTheStartOfThatDraw)
{
    auto a = MakeLight();
    auto b = MakeLight();
    Run(*a);
    Run(*b);
    orvo_api::EndLightPass(m_device.get()); // draw 1: A and B
    D3D().ClearLog();
    // Running B cannot reveal that A is missing, since A might still follow in the same draw. The
    // disable therefore waits for the end of the pass.
    Run(*b);
    EXPECT_TRUE(Calls("LightEnable").empty());
    orvo_api::EndLightPass(m_device.get()); // draw 2: B alone
    EXPECT_EQ(Calls("LightEnable"), std::vector<std::string>{"LightEnable(" + std::to_string(SlotOf(*a)) + ", FALSE)"});
    D3D().ClearLog();
    // A was already switched off for draw 2, so a further draw without it must stay silent.
    Run(*b);
    orvo_api::EndLightPass(m_device.get()); // draw 3: B again
    EXPECT_TRUE(Calls("LightEnable").empty());
    EXPECT_FALSE(D3D().IsLightEnabled(SlotOf(*a)));
    EXPECT_TRUE(D3D().IsLightEnabled(SlotOf(*b)));
}

TEST_F(LightsTest, DestroyedLightDisablesAndFreesItsSlotForTheNextLight)
{
    auto keep = MakeLight();
    auto gone = MakeLight();
    const uint32_t freed = SlotOf(*gone);
    Run(*gone);
    // Drops the last reference, which destroys the light while it is still enabled and part of an
    // unfinished draw.
    gone = nullptr;
    EXPECT_EQ(Calls("LightEnable").back(), "LightEnable(" + std::to_string(freed) + ", FALSE)");
    D3D().ClearLog();
    orvo_api::EndLightPass(m_device.get());
    EXPECT_TRUE(Calls("LightEnable").empty()) << "a freed slot is not disabled a second time";
    // The count stays at 2 because the new light takes the freed slot instead of extending the
    // table.
    auto next = MakeLight();
    EXPECT_EQ(SlotOf(*next), freed);
    EXPECT_EQ(GetLightSlotCount(), 2u);
}

TEST_F(LightsTest, ResetSendsEveryLightAgainAndEnablesThoseOfTheLastDraw)
{
    auto lit = MakeLight();
    // Never run, so the reset has to describe it to the device without enabling it.
    auto unlit = MakeLight();
    Run(*lit);
    orvo_api::EndLightPass(m_device.get());
    D3D().ClearLog();
    m_device->ResetDevice(32, 16);
    EXPECT_EQ(Calls("SetLight"), (std::vector<std::string>{"SetLight(" + std::to_string(SlotOf(*lit)) + ")",
                                                           "SetLight(" + std::to_string(SlotOf(*unlit)) + ")"}));
    EXPECT_EQ(Calls("LightEnable"), std::vector<std::string>{"LightEnable(" + std::to_string(SlotOf(*lit)) + ", TRUE)"});
    D3D().ClearLog();
    // The reset already sent the description, so running the unchanged light must not send it
    // again.
    Run(*lit);
    EXPECT_TRUE(Calls("SetLight").empty());
}

// A new device empties the slot table while lights live on: each must hold
// a slot of the new table, or its destruction frees a slot it never had.
TEST_F(LightsTest, NewDeviceGivesLivingLightsFreshSlotsAndSendsThemAgain)
{
    auto first = MakeLight();
    auto second = MakeLight();
    Run(*first);
    Run(*second);
    orvo_api::ResetLightSlots();
    EXPECT_EQ(GetLightSlotCount(), 2u);
    EXPECT_NE(SlotOf(*first), SlotOf(*second));
    D3D().ClearLog();
    Run(*first);
    Run(*second);
    // Nothing sent before the table was emptied may count as known to the device, so both lights
    // are described and enabled anew although neither changed.
    EXPECT_EQ(Calls("SetLight").size(), 2u);
    EXPECT_EQ(Calls("LightEnable").size(), 2u);
    second = nullptr;
    auto third = MakeLight();
    EXPECT_EQ(GetLightSlotCount(), 2u) << "the freed slot is reused";
}

} // namespace
} // namespace orvo_dx::test
