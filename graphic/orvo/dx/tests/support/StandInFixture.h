#pragma once

#include <orvo_dx/platform/d3d9/Module.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo_dx::test {

// The calls of the device's log that start with `prefix`, in order.
inline std::vector<std::string> LoggedCalls(const IDirect3DDevice9& device, const std::string& prefix)
{
    std::vector<std::string> calls;
    for (const std::string& call : device.GetLog())
        if (call.rfind(prefix, 0) == 0)
            calls.push_back(call);
    return calls;
}

// Starts every test on the stand-in's default script with no Direct3D
// object held, and fails a test that leaves a stand-in object alive.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReleaseDirect3D();
        standin::Reset();
        ASSERT_EQ(standin::GetLiveObjectCount(), 0u);
    }

    void TearDown() override
    {
        ReleaseDirect3D();
        EXPECT_EQ(standin::GetLiveObjectCount(), 0u) << "a stand-in object is still alive";
        standin::Reset();
    }
};

} // namespace orvo_dx::test
