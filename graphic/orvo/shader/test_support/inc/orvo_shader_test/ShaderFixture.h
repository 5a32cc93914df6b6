#pragma once

// The GoogleTest face of ShaderTestBed: a fresh bed for every test.

#include <orvo_shader_test/ShaderTestBed.h>

#include <gtest/gtest.h>

#include <memory>

namespace orvo_shader_test {

class ShaderFixture : public ::testing::Test {
protected:
    // Tests that read names, defaults or sections of the parameter lists
    // call this before their first effect is made.
    void KeepOptionalInfo(bool keep = true) { orvo::ParameterList::KeepInfo(keep); }

    void SetUp() override { m_bed = std::make_unique<ShaderTestBed>(); }
    void TearDown() override { m_bed.reset(); }

    ShaderTestBed& Bed() { return *m_bed; }
    static orvo_recording::Recorder& Log() { return ShaderTestBed::Log(); }
    static orvo::Configuration& Config() { return ShaderTestBed::Config(); }

    std::unique_ptr<ShaderTestBed> m_bed;
};

} // namespace orvo_shader_test
