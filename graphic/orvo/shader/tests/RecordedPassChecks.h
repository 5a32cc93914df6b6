#pragma once

// What the tests of the recorded passes share: the lights a scene would
// activate, the sign that the default effect was drawn instead, and the
// check of a pass's blend.

#include <orvo_shader_test/ShaderTestBed.h>

#include <orvo/Effect.h>
#include <orvo/Light.h>
#include <orvo/ParameterRenderEnum.h>

#include <gtest/gtest.h>

#include <vector>

namespace orvo_shader_test {

// Two standard lights, as the scene would activate them.
inline orvo::Effect::LightVector TwoLights()
{
    return {ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID),
            ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID)};
}

// The default effect's stage gives a constant grey, which no effect here
// records.
inline bool DrawsTheDefaultEffect(const PassReader& reader)
{
    const std::vector<RecordedPass> passes = reader.Passes();
    return passes.size() == 1 && passes[0].stages.size() == 1 &&
           passes[0].stages[0]->GetColorArg(1) == orvo::TEXTUREARGUMENT_CONSTANT;
}

inline void ExpectBlend(const RecordedPass& pass, orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDOP op,
                        orvo::_OUTPUTBLENDARG dst)
{
    EXPECT_EQ(pass.render->GetOutputBlendSrc(), src);
    EXPECT_EQ(pass.render->GetOutputBlendOp(), op);
    EXPECT_EQ(pass.render->GetOutputBlendDst(), dst);
}

} // namespace orvo_shader_test
