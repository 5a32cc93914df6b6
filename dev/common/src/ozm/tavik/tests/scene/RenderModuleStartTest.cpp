/*
 * Checks that the module singleton starts out without a device, and destroys the singleton before
 * the test ends.
 */
#include <ozm_tavik/OrvoModuleBase.h>

#include <gtest/gtest.h>

namespace {

TEST(RenderModuleStartTest, NoDeviceDrawsNothing)
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetDevice(), nullptr);
    tavik::OrvoModuleBase::DestroySingletonInstance();
}

} // namespace
