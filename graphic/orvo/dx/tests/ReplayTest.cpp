// Replaying a compiled pass allocates nothing and, the second time, sends
// only what must go every replay.

#include "CommandFixture.h"
#include "ReplayScene.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};

} // namespace

// Counts the allocations of this test program while a test asks.
void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace orvo_dx::test {
namespace {

using ReplayTest = CommandFixture;

TEST_F(ReplayTest, ReplayAllocatesNothingAndSendsOnlyThePerReplayValuesTheSecondTime)
{
    m_config->caps.texture.textureOp[orvo::TEXTUREOP_MODULATE] = true;
    oxa::RefPtr<NullPrimitive> primitive(new NullPrimitive);
    oxa::RefPtr<orvo::CommandListImp> scene = MakeReplayScene(primitive.Get());
    scene->Execute(m_device.get());
    D3D().ClearLog();
    scene->Execute(m_device.get());
    // Every replay: the world and texture transforms, the material, the
    // texture factor twice, the constants; the lights, stages and samplers
    // are already in place.
    EXPECT_TRUE(Calls("SetTextureStageState").empty());
    EXPECT_TRUE(Calls("SetSamplerState").empty());
    EXPECT_TRUE(Calls("SetTexture(").empty());
    EXPECT_TRUE(Calls("SetLight").empty());
    EXPECT_TRUE(Calls("LightEnable").empty());
    EXPECT_EQ(Calls("SetRenderState").size(), 2u);
    EXPECT_EQ(Calls("SetPixelShaderConstantF").size(), 1u);
    EXPECT_EQ(Calls("SetVertexShaderConstantF").size(), 2u);

    standin::GetScript().logCalls = false;
    g_allocations = 0;
    g_counting = true;
    for (int replay = 0; replay < 10; ++replay)
        scene->Execute(m_device.get());
    g_counting = false;
    standin::GetScript().logCalls = true;
    EXPECT_EQ(g_allocations.load(), 0u);
}

} // namespace
} // namespace orvo_dx::test
