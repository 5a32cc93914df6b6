/*
 * Follows a gamma setting down to the rendering device by reading the log of a recording back end.
 * The same call is made twice, before and after the module receives a device, so the device is
 * what makes the difference. Setup and cleanup are written out in the test because it works on
 * process-wide singletons and a global mount.
 */
#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/FileManager.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

// Called at both ends of the test, so it starts with a module that has no device and leaves no
// singleton behind.
void DestroyRendering()
{
    tavik::OrvoModuleBase::DestroySingletonInstance();
    tavik::Camera::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
}

// The gamma goes to the rendering module's device, which here is the
// recording back end's.
TEST(GammaTest, TheValuesReachTheRenderingDeviceUnchanged)
{
    Log().Reset();
    oxa::QueryDevice::SetSilent(true);
    DestroyRendering();
    float ramp[256] = {};

    // Before the module has a device nothing is asked of the platform.
    ai::EngineSetGamma(1.5f, 0.5f, 0.25f, ramp);
    EXPECT_TRUE(Log().GetCallsStartingWith("Device::SetGamma").empty());

    oxa::test::TempFolder program;
    oxa::FileManager& files = oxa::FileManager::Instance();
    // The mount point is moved to a temporary folder before the module initialises, and unmounted
    // again before that folder object goes out of scope.
    files.Unmount("/ozmdir/");
    files.Mount("/ozmdir/", program.Virtual().c_str());
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
    ASSERT_TRUE(module->InitDeviceIndependent());
    oxa::RefPtr<orvo::Device> device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
    ASSERT_TRUE(module->InitDeviceDependent(device.Get()));

    ai::EngineSetGamma(1.5f, 0.5f, 0.25f, ramp);
    // Comparing the whole list checks the count as well as the values: exactly one call, with no
    // factor altered.
    EXPECT_EQ(Log().GetCallsStartingWith("Device::SetGamma"), (std::vector<std::string>{"Device::SetGamma 1.5 0.5 0.25"}));

    // Takes things down in reverse order: the module lets go of the device before the test drops
    // its own reference.
    module->DeInitDeviceDependent();
    device.Reset();
    module->DeInitDeviceIndependent();
    // Initialisation is counted, so shutdown repeats until the count is back to zero.
    while (orvo::GetInitCount() > 0)
        orvo::Shutdown();
    DestroyRendering();
    files.Unmount("/ozmdir/");
    Log().Reset();
}

} // namespace
