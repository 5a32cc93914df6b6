#include "ContextFixture.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/OrientationModifierLookAt.h>

#include <gtest/gtest.h>

namespace {

using DefaultLookAtTest = tavik_test::ContextTest;

// A look-at made without a curve takes the global context's
// "default_look_at", stretched over its own duration.
TEST_F(DefaultLookAtTest, ALookAtWithoutACurveTakesTheGlobalOne)
{
    WriteContext("common/", "curves.dsc\n",
                 {{"curves.dsc", "resource(interpolator, default_look_at, \"/gamedata/common/curve.dsc\")\n"},
                  {"curve.dsc", "{curve kind(u8, 0) type(u8, 0) duration(u32, 500) loop(u8, 0) warp(f32, 1)\n"
                                " modifiers(u8, 0) start(0) end(1)}\n"}});
    Manager()->LoadStartUpContexts();
    auto* curve = static_cast<tavik::Interpolator*>(tavik::Resource::GetResource("global.default_look_at"));
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(curve->IsInstanceOf(tavik::Interpolator::GetStaticType()));
    tavik::Camera::DestroySingletonInstance();
    {
        // A quarter turn at a quarter turn per 2 s: 2 s over the 0.5 s curve.
        tavik::COrientationModifierLookAt lookAt("left", oxa::Vector3(-1.0f, 0.0f, 0.0f), 1.5707964f / 2.0f,
                                                 nullptr);
        EXPECT_NEAR(curve->TimeWarpFactor(), 4.0f, 1e-4f);
        lookAt.Apply(1.0f);
        EXPECT_NEAR(tavik::Camera::GetSingletonInstance()->GetYaw(), 45.0f, 1e-2f);
    }
    EXPECT_EQ(curve->TimeWarpFactor(), 1.0f);
    tavik::Camera::DestroySingletonInstance();
}

} // namespace
