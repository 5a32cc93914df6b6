/*
 * Checks how a shader keeps the task and the lights it is given. SetActiveLights takes a caller's
 * list with an offset and a count, cuts both down to what the list holds and refers to the list
 * itself, so the list has to stay alive while the shader uses it. ProbeShader hands its task back
 * through DefineShader, which lets the tests see the task from inside a derived shader.
 */
#include "../RenderingFixture.h"

#include <orvo/Light.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Shader.h>

namespace orvo_test {
namespace {

using ShaderTest = RenderingFixture;

// A vertex shader that reports what it was given when asked to describe
// itself.
class ProbeShader : public orvo::VertexShader {
public:
    explicit ProbeShader(orvo::RenderTask* task) : VertexShader(task) {}
    void DefineShader() override { m_described = GetRenderTask(); }

    orvo::RenderTask* m_described = nullptr;
};

class FlatShader : public orvo::PixelShader {
public:
    explicit FlatShader(orvo::RenderTask* task) : PixelShader(task) {}
    void DefineShader() override {}
};

orvo::LightVector MakeLights(uint32_t count)
{
    orvo::LightVector lights;
    for (uint32_t i = 0; i < count; ++i)
        lights.emplace_back(static_cast<orvo::Light*>(
            orvo::ResourceParameterizedFactory::Create(orvo::LightStdOmni::kClassID)));
    return lights;
}

TEST_F(ShaderTest, AShaderWithoutLightsHandlesNone)
{
    // An address with no task behind it; the test itself only compares it.
    auto* task = reinterpret_cast<orvo::RenderTask*>(0x1000);
    ProbeShader shader(task);
    EXPECT_TRUE(shader.GetActiveLights().empty());
    EXPECT_EQ(shader.GetLightOffset(), 0u);
    EXPECT_EQ(shader.GetLightNb(), 0u);
    shader.DefineShader();
    EXPECT_EQ(shader.m_described, task);
    shader.SetRenderTask(nullptr);
    shader.DefineShader();
    EXPECT_EQ(shader.m_described, nullptr);

    // Shaders without lights share one empty list.
    FlatShader other(task);
    EXPECT_EQ(&other.GetActiveLights(), &shader.GetActiveLights());
}

TEST_F(ShaderTest, LightRangesStayInsideTheirList)
{
    const orvo::LightVector lights = MakeLights(5);
    struct Case {
        uint32_t offset, count;
        uint32_t expectedOffset, expectedCount;
    };
    // The offset is limited to the list's size first, then the count to what remains. With five
    // lights, {3, 4} gives offset 3 and count 5 - 3 = 2, while {9, 1} gives offset 5 and count 0.
    // In the last row offset plus count would wrap in 32 bits if they were added before being
    // limited.
    const Case cases[] = {
        {2, orvo::Shader::ALL_LIGHTS, 2, 3},
        {0, orvo::Shader::ALL_LIGHTS, 0, 5},
        {1, 2, 1, 2},
        {3, 4, 3, 2},                         // runs past the end
        {5, orvo::Shader::ALL_LIGHTS, 5, 0},  // starts at the end
        {9, 1, 5, 0},                         // starts past the end
        {0xFFFFFFFFu, 0xFFFFFFFFu, 5, 0},
    };
    // One shader serves all rows, so each call must fully replace the range before it.
    ProbeShader shader(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.count);
        shader.SetActiveLights(lights, c.offset, c.count);
        EXPECT_EQ(&shader.GetActiveLights(), &lights);
        EXPECT_EQ(shader.GetLightOffset(), c.expectedOffset);
        EXPECT_EQ(shader.GetLightNb(), c.expectedCount);
        EXPECT_LE(shader.GetLightOffset() + shader.GetLightNb(), lights.size());
    }

    // Copies take the task and the light range.
    shader.SetActiveLights(lights, 1, 3);
    ProbeShader copy(shader);
    EXPECT_EQ(&copy.GetActiveLights(), &lights);
    EXPECT_EQ(copy.GetLightOffset(), 1u);
    EXPECT_EQ(copy.GetLightNb(), 3u);

    const orvo::LightVector none;
    shader.SetActiveLights(none, 0, orvo::Shader::ALL_LIGHTS);
    EXPECT_EQ(shader.GetLightNb(), 0u);
}

} // namespace
} // namespace orvo_test
