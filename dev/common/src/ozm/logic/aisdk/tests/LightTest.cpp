/*
 * Checks how a light set's intensity is scaled by a connected interpolator and signalled as packed
 * colours, and how a light joins its layer and follows a light set. The fixture fills the global
 * context and records each intensity signal of the "sun" set as a line of text, which a test takes
 * and compares. Calls go partly through command text and partly straight to the ai functions; both
 * act on the same resources, so one can read what the other set. A refused argument shows as an
 * oxa::Exception coming out of Run().
 */
#include "world/Listener.h"
#include "world/SceneWorld.h"

#include <ozm_aisdk/Light.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/NevraNode.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/Node.h>

#include <nevra/Node.h>

#include <base/Vector2.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Lines = std::vector<std::string>;

// Light sets "sun" and "moon", the light "lamp" and interpolators of a
// float, a vector3 and a vector2 value, in the global context.
class LightTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        ai::RegisterCommandsLight();
        ai::RegisterCommandsLightset();
        Add(new tavik::LightsetResource(), "sun");
        Add(new tavik::LightsetResource(), "moon");
        auto* lamp = new tavik::LightResource();
        // As a loaded light is: on the light layer.
        lamp->SetLayerNodeType(tavik::Node::LAYER_NODE_LIGHT);
        Add(lamp, "lamp");
        // Start and end values are equal, so the factors the tests expect do not depend on how far
        // the interpolator has run.
        Add(new tavik::InterpolatorLinear<float>(0.5f, 0.5f, 1000), "half");
        Add(new tavik::InterpolatorLinear<oxa::Vector3>(oxa::Vector3(0.5f, 0.25f, 1.0f),
                                                        oxa::Vector3(0.5f, 0.25f, 1.0f), 1000),
            "tint");
        Add(new tavik::InterpolatorLinear<oxa::Vector2>(oxa::Vector2(0.1f, 0.1f), oxa::Vector2(0.1f, 0.1f), 1000),
            "flat");
        ai::LightsetGetSignalIntensityChanged(m_Sun).Connect(m_Heard);
    }
    oxa::Vector4 Current()
    {
        oxa::Vector4 current;
        ai::LightsetGetCurrentIntensity(m_Sun, current);
        return current;
    }
    // Empties the record while returning it, so each expectation sees just the signals since the
    // last take.
    Lines TakeHeard()
    {
        Lines lines;
        lines.swap(m_Lines);
        return lines;
    }

    // The handles are built with the fixture, before SetUp() adds the resources they name.
    ResPtr m_Sun{"global.sun"};
    ResPtr m_Lamp{"global.lamp"};
    Lines m_Lines;
    // Declared after m_Lines, which its callback fills, so it is destroyed first.
    FunctionListener<tavik::Resource*, uint32_t, uint32_t> m_Heard{
        [this](tavik::Resource* set, uint32_t current, uint32_t complement) {
            char line[64];
            // Two colours of eight digits and two spaces take 18 characters, which leaves 45 for
            // the name; a longer line is cut to the buffer.
            std::snprintf(line, sizeof line, "%s %08" PRIX32 " %08" PRIX32, set->GetName(), current, complement);
            m_Lines.emplace_back(line);
        }};
};

void ExpectVector(const oxa::Vector4& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(x, v.x);
    EXPECT_FLOAT_EQ(y, v.y);
    EXPECT_FLOAT_EQ(z, v.z);
    EXPECT_FLOAT_EQ(1.0f, v.w);
}

TEST_F(LightTest, IntensityIsSignalledAsPackedColoursAndItsComplement)
{
    Run("LightsetSetIntensity(global.sun, 1, 0.5, 0)");
    // Red fills the top byte, then green and blue, and the lowest byte is 0. A half is 127.5, cut
    // to 7F. The complement also has 7F there: it is 1 - 0.5 packed anew, not FF - 7F, which would
    // be 80.
    EXPECT_EQ((Lines{"sun FF7F0000 007FFF00"}), TakeHeard());
    const oxa::Vector3& intensity = ai::LightsetGetIntensity(m_Sun);
    EXPECT_EQ(oxa::Vector3(1.0f, 0.5f, 0.0f), intensity);
    ExpectVector(Current(), 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(ai::LightsetClass(), m_Sun.GetClass());
    EXPECT_THROW(Run("LightsetSetIntensity(global.lamp, 1, 1, 1)"), oxa::Exception);
}

TEST_F(LightTest, InterpolatorValuesScaleTheIntensity)
{
    ai::LightsetSetIntensity(m_Sun, 1.0f, 1.0f, 1.0f);
    // Drops whatever this first intensity signalled, so that the next take holds the signal of the
    // connection alone.
    TakeHeard();
    EXPECT_EQ("false", Run("LightsetIsConnected(global.sun)"));

    // A float scales all three channels, at once.
    Run("LightsetConnect(global.sun, global.half)");
    ExpectVector(Current(), 0.5f, 0.5f, 0.5f);
    EXPECT_EQ((Lines{"sun 7F7F7F00 7F7F7F00"}), TakeHeard());
    EXPECT_EQ("true", Run("LightsetIsConnected(global.sun)"));
    ResPtr connected;
    ai::LightsetGetInterpolator(m_Sun, connected);
    EXPECT_TRUE(connected.IsResolved());
    EXPECT_STREQ("global.half", connected.GetName());

    // A vector3 scales each channel; then the intensity changes under it.
    Run("LightsetConnect(global.sun, global.tint)");
    // The new interpolator replaces the old factors instead of adding to them: green is 0.25, not
    // 0.5 * 0.25.
    ExpectVector(Current(), 0.5f, 0.25f, 1.0f);
    Run("LightsetSetIntensity(global.sun, 0.5, 1, 0.5)");
    // Per channel: 0.5 * 0.5, 1 * 0.25 and 0.5 * 1.
    ExpectVector(Current(), 0.25f, 0.25f, 0.5f);
    TakeHeard();

    // A value of another kind leaves the factors as they were.
    Run("LightsetConnect(global.sun, global.flat)");
    // Had the 0.1 of "flat" been used, red would be 0.05.
    ExpectVector(Current(), 0.25f, 0.25f, 0.5f);

    EXPECT_THROW(Run("LightsetConnect(global.sun, global.moon)"), oxa::Exception);
    EXPECT_EQ("true", Run("LightsetIsConnected(global.sun)")) << "a refused interpolator leaves the connection";
    Run("LightsetDisconnect(global.sun)");
    EXPECT_EQ("false", Run("LightsetIsConnected(global.sun)"));
    ResPtr none("global.half");
    // The handle starts out naming a real resource, so the check below proves that the call
    // cleared it.
    ai::LightsetGetInterpolator(m_Sun, none);
    EXPECT_FALSE(none.IsResolved());
}

TEST_F(LightTest, ClockCommandsReachTheConnectedInterpolatorOnly)
{
    // Without an interpolator nothing happens.
    for (const char* command : {"LightsetPlay", "LightsetPause", "LightsetStop"})
        Run(std::string(command) + "(global.sun)");
    Run("LightsetLoop(global.sun, true)");

    ResPtr handle("global.tint");
    ai::LightsetConnect(m_Sun, handle);
    // Points at the very object the commands should reach, so its flags show whether they arrived.
    auto* tint = handle.Cast<tavik::Interpolator>();
    Run("LightsetPlay(global.sun)");
    EXPECT_TRUE(tint->Playing());
    Run("LightsetPause(global.sun)");
    EXPECT_TRUE(tint->Paused());
    // Pause is a toggle: a second one resumes.
    Run("LightsetPause(global.sun)");
    EXPECT_FALSE(tint->Paused());
    Run("LightsetLoop(global.sun, true)");
    EXPECT_TRUE(tint->Loop());
    Run("LightsetStop(global.sun)");
    EXPECT_FALSE(tint->Playing());
}

TEST_F(LightTest, LightsHangOnTheirLayerAndFollowALightset)
{
    nevra::Node* const node = ai::NevraNodeGetNode(m_Lamp);
    ASSERT_NE(nullptr, node);
    Run("LightEnable(global.lamp, true)");
    EXPECT_NE(nullptr, node->GetFather());
    Run("LightEnable(global.lamp, true)");
    // Enabling twice is allowed and leaves the light hanging.
    EXPECT_NE(nullptr, node->GetFather());
    Run("LightEnable(global.lamp, false)");
    EXPECT_EQ(nullptr, node->GetFather());

    auto* lamp = m_Lamp.Cast<tavik::LightResource>();
    Run("LightConnectToLightset(global.lamp, global.sun)");
    EXPECT_TRUE(lamp->IsConnectedToLightset());
    EXPECT_THROW(Run("LightConnectToLightset(global.lamp, global.half)"), oxa::Exception);
    // A refused light set leaves the former connection in place.
    EXPECT_TRUE(lamp->IsConnectedToLightset());
    Run("LightDisconnectFromLightset(global.lamp)");
    EXPECT_FALSE(lamp->IsConnectedToLightset());
    EXPECT_THROW(Run("LightEnable(global.sun, true)"), oxa::Exception);
}

} // namespace
} // namespace ai_test
