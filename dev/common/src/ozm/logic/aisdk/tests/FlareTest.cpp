/*
 * Checks how a scaling factor reaches the sprites of a flare, either directly or through an
 * interpolator that keeps driving it. Commands run as script text and direct function calls are
 * mixed, and the result is read from the flare's own elements. Interpolators are moved by forcing
 * their value, so no frame has to pass between a change and its check.
 */
#include "world/BlockWorld.h"
#include "world/Raised.h"

#include <ozm_aisdk/Flare.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/InterpolatorLinear.h>

#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

class FlareTest : public BlockWorld {
protected:
    void SetUp() override
    {
        // Node setup comes before the world is built, and TearDown mirrors it by releasing the
        // world first.
        tavik::Node::Init();
        BlockWorld::SetUp();
        ai::RegisterCommandsFlare();
        ai::RegisterCommandsInterpolator();
        tavik::Context* global = Manager()->GetGlobalContext();
        m_Flare = new tavik::FlareResource();
        m_Flare->SetName("sun");
        // The two sprites start with different values, so equal scales later show that the factor
        // replaces what was there instead of multiplying it.
        m_Flare->AddElement(nullptr, 1.0f, 0.2f);
        m_Flare->AddElement(nullptr, -0.5f, 0.1f);
        global->AddResource(m_Flare);
        for (const char* name : {"ramp", "pulse"}) {
            auto* interpolator = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000);
            interpolator->SetName(name);
            global->AddResource(interpolator);
        }
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        tavik::Node::DeInit();
    }
    std::vector<float> Scales() const
    {
        std::vector<float> scales;
        for (const tavik::FlareResource::TextureParams& element : m_Flare->GetElements())
            scales.push_back(element.m_Scale);
        return scales;
    }
    static void Force(const char* interpolator, float value)
    {
        ResPtr handle(interpolator);
        ozm_base::Any any(value);
        ai::InterpolatorForceValue(handle, any);
    }
    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }

    tavik::FlareResource* m_Flare = nullptr;
};

TEST_F(FlareTest, EverySpriteTakesTheFactorGivenOrDrivenByTheLastInterpolator)
{
    Run("FlareSetScalingFactor(global.sun, 1.5)");
    EXPECT_EQ((std::vector<float>{1.5f, 1.5f}), Scales());

    Run("FlareSetScalingFactorInterpolator(global.sun, 1, 3, global.ramp)");
    EXPECT_EQ((std::vector<float>{1.5f, 1.5f}), Scales()) << "nothing moves before the interpolator does";
    // The forced value is mapped onto the range given to the command: 1 + 0.5 * (3 - 1) = 2.
    Force("global.ramp", 0.5f);
    EXPECT_EQ((std::vector<float>{2.0f, 2.0f}), Scales());

    // A second interpolator replaces the first.
    ResPtr flare("global.sun");
    ResPtr pulse("global.pulse");
    // The range may run downwards and below zero: at 0.25 it gives 0 + 0.25 * (-2 - 0) = -0.5.
    ai::FlareSetScalingFactorInterpolator(flare, 0.0f, -2.0f, pulse);
    // Were the ramp still connected, its value of 1 would push both sprites to 3.
    Force("global.ramp", 1.0f);
    EXPECT_EQ((std::vector<float>{2.0f, 2.0f}), Scales());
    Force("global.pulse", 0.25f);
    EXPECT_EQ((std::vector<float>{-0.5f, -0.5f}), Scales());
    EXPECT_EQ(tavik::FlareResource::GetStaticType(), ai::FlareResourceClass());
}

TEST_F(FlareTest, HandlesOfTheWrongClassChangeNothing)
{
    Run("FlareSetScalingFactor(global.sun, 2)");
    // The wrong handle is in turn the flare, the interpolator and the flare again, this last time
    // with a valid interpolator beside it.
    for (const char* command : {"FlareSetScalingFactor(global.ramp, 3)",
                                "FlareSetScalingFactorInterpolator(global.sun, 0, 1, global.sun)",
                                "FlareSetScalingFactorInterpolator(global.ramp, 0, 1, global.ramp)"}) {
        EXPECT_TRUE(IsCastError(Raised([&] { Run(command); }))) << command;
    }
    // Moving the ramp after the failures shows that no refused command left a connection that
    // changes the flare.
    Force("global.ramp", 1.0f);
    EXPECT_EQ((std::vector<float>{2.0f, 2.0f}), Scales());
}

} // namespace
} // namespace ai_test
