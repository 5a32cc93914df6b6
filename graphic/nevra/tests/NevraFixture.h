#pragma once

// The rendering core started over the recording back end and the scene graph
// started once; the class-wide init count is put back after each test.

#include <nevra/Module.h>

#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>

namespace nevra_test {

class NevraFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        m_savedCount = nevra::GetInitCount();
        nevra::Init();
    }
    void TearDown() override
    {
        nevra::SetInitCount(m_savedCount);
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        orvo_recording::Recorder::Get().Reset();
    }

    static oxa::Matrix44 Translation(float x, float y, float z)
    {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        m.SetTranslation(oxa::Vector3(x, y, z));
        return m;
    }
    static void ExpectTranslation(const oxa::Matrix44& m, float x, float y, float z)
    {
        EXPECT_FLOAT_EQ(m.m[3], x);
        EXPECT_FLOAT_EQ(m.m[7], y);
        EXPECT_FLOAT_EQ(m.m[11], z);
    }

private:
    int32_t m_savedCount = 0;
};

} // namespace nevra_test
