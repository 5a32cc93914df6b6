/*
 * Follows render states from the state cache into OpenGL. A value is pushed on the cache,
 * ApplyPending hands the pending entries to the device, and the tests count the calls this makes
 * and read the resulting OpenGL state back. They also look at the copies that Body() keeps of some
 * states, which have to agree with OpenGL. Pushed values mostly stay on the cache, so within a
 * test each step starts from what the one before it left.
 */
#include <GLFixture.h>

#include <orvo_gl/StateEntries.h>

#include <orvo/RenderStateValue.h>

#include <base/ColorPacked.h>

namespace orvo_gl_test {
namespace {

using GLStateEntriesTest = GLFixture;

// Pushes a value, hands the pending entries to OpenGL, and answers how many
// calls of `function` that made.
template <uint32_t Index>
uint32_t PushAndApply(orvo_api::Device& device, typename orvo::RenderStateValue<Index>::Type value,
                      const char* function)
{
    // Reset right before the push, so the answer covers this one change. The value is not popped
    // here: it stays in force for the next call.
    gl_test::ResetCallCounts();
    device.GetStateCache().Push(Index, value);
    device.GetStateCache().ApplyPending(&device);
    return gl_test::GetCallCount(function);
}

TEST_F(GLStateEntriesTest, CreationAppliesEveryConfiguredStateOnce)
{
    gl_test::ChooseHeadlessVideo();
    m_window = std::make_unique<orvo_gl::Window>("orvo_gl test", kWidth, kHeight);
    gl_test::StartCountingCalls(); // before the device, to see its creation
    gl_test::ResetCallCounts();
    // The device is created by hand here, because the counting has to be running before the
    // creation whose calls are counted.
    m_device = orvo::Device::Create(m_window->GetHandle(), kWidth, kHeight, kWidth, kHeight, false);
    EXPECT_EQ(Api().GetStateCache().GetEntryCount(), orvo::RENDERSTATE_COUNT);
    // Calls only the entries make (the default state makes none of these).
    EXPECT_EQ(gl_test::GetCallCount("glPolygonMode"), 1u);
    // Two calls, as the fail and the pass operation are separate entries that both go through
    // glStencilOp.
    EXPECT_EQ(gl_test::GetCallCount("glStencilOp"), 2u);
    EXPECT_EQ(gl_test::GetCallCount("glStencilFunc"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glColorMask"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glDepthMask"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glAlphaFunc"), 3u); // reference, function, then the default state
    // The cached copies follow the configured bottom values.
    EXPECT_TRUE(Body().depthWriteMask);
    EXPECT_TRUE(Body().lightingEnabled);
    EXPECT_TRUE(Body().colorWriteMask[0] && Body().colorWriteMask[3]);
    EXPECT_EQ(gl_test::GetEnum("GL_POLYGON_MODE"), "GL_FILL");
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_FUNC"), "GL_ALWAYS");
    EXPECT_TRUE(gl_test::IsEnabled("GL_LIGHTING"));
}

TEST_F(GLStateEntriesTest, AValueReachesOpenGLOncePerChange)
{
    CreateDevice();
    orvo_api::Device& device = Api();
    // The value already in force costs no call.
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_ZENABLE>(device, true, "glEnable"), 0u);
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_ZENABLE>(device, false, "glDisable"), 1u);
    EXPECT_FALSE(gl_test::IsEnabled("GL_DEPTH_TEST"));
    // Pushed and popped many times between two draws: one call at most.
    orvo::RenderStateCache& cache = device.GetStateCache();
    gl_test::ResetCallCounts();
    // Five pairs leave the stack as it was. ApplyPending compares the value in force with the one
    // on top, finds them equal and makes no call.
    for (int i = 0; i < 5; ++i) {
        cache.Push(orvo::RENDERSTATE_STENCILENABLE, true);
        cache.Pop<bool>(orvo::RENDERSTATE_STENCILENABLE);
    }
    cache.ApplyPending(&device);
    EXPECT_EQ(gl_test::GetCallCount("glEnable") + gl_test::GetCallCount("glDisable"), 0u);

    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_FILLMODE>(device, orvo::FILLMODE_WIREFRAME, "glPolygonMode"), 1u);
    EXPECT_EQ(gl_test::GetEnum("GL_POLYGON_MODE"), "GL_LINE");
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_ZWRITEENABLE>(device, false, "glDepthMask"), 1u);
    EXPECT_FALSE(Body().depthWriteMask);
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_LIGHTING>(device, false, "glDisable"), 1u);
    EXPECT_FALSE(Body().lightingEnabled);
    EXPECT_FALSE(gl_test::IsEnabled("GL_LIGHTING"));
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_ALPHATEST>(device, false, "glDisable"), 1u);
    EXPECT_FALSE(gl_test::IsEnabled("GL_ALPHA_TEST"));
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_STENCILENABLE>(device, true, "glEnable"), 1u);
    EXPECT_TRUE(gl_test::IsEnabled("GL_STENCIL_TEST"));
}

TEST_F(GLStateEntriesTest, AnyNonZeroByteOfTheColourMaskEnablesItsChannel)
{
    CreateDevice();
    // A byte of 1 counts as much as 255: the entry asks whether a byte is zero and does not look
    // for a full or a large value.
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_COLORWRITEMASK>(Api(), oxa::ColorPacked(255, 0, 1, 0), "glColorMask"),
              1u);
    EXPECT_EQ(gl_test::GetIntegers("GL_COLOR_WRITEMASK", 4), (std::vector<int32_t>{1, 0, 1, 0}));
    const bool expected[4] = {true, false, true, false};
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(Body().colorWriteMask[channel], expected[channel]);
}

TEST_F(GLStateEntriesTest, AlphaAndStencilEntriesKeepTheHalfTheyDoNotOwn)
{
    CreateDevice();
    orvo_api::Device& device = Api();
    // glAlphaFunc takes function and reference in one call, while the cache holds them as two
    // entries. Whichever entry changes has to send the other's current half along. LESS is set
    // first, so that the change of reference below can be seen to keep it.
    PushAndApply<orvo::RENDERSTATE_ALPHAFUNC>(device, orvo::COMPAREFUNC_LESS, "glAlphaFunc");
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_ALPHAREF>(device, 255, "glAlphaFunc"), 1u);
    // The reference is a byte in the cache and a fraction in OpenGL: 255 becomes 255 / 255 = 1.
    EXPECT_FLOAT_EQ(gl_test::GetFloat("GL_ALPHA_TEST_REF"), 1.0f);
    EXPECT_EQ(gl_test::GetEnum("GL_ALPHA_TEST_FUNC"), "GL_LESS");
    PushAndApply<orvo::RENDERSTATE_ALPHAFUNC>(device, orvo::COMPAREFUNC_GREATER_OR_EQUAL, "glAlphaFunc");
    EXPECT_FLOAT_EQ(gl_test::GetFloat("GL_ALPHA_TEST_REF"), 1.0f);
    EXPECT_EQ(gl_test::GetEnum("GL_ALPHA_TEST_FUNC"), "GL_GEQUAL");

    // The plain increment wraps around and maps to GL_INCR_WRAP. The saturating decrement further
    // down maps to GL_DECR, which stops at 0.
    PushAndApply<orvo::RENDERSTATE_STENCILPASS>(device, orvo::STENCILOP_INCR, "glStencilOp");
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_STENCILFAIL>(device, orvo::STENCILOP_INVERT, "glStencilOp"), 1u);
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_FAIL"), "GL_INVERT");
    // Neither the fail nor the pass entry sets the operation for a failed depth test, so it stays
    // at GL_KEEP throughout.
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_PASS_DEPTH_FAIL"), "GL_KEEP");
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_PASS_DEPTH_PASS"), "GL_INCR_WRAP");
    PushAndApply<orvo::RENDERSTATE_STENCILPASS>(device, orvo::STENCILOP_DECRSAT, "glStencilOp");
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_FAIL"), "GL_INVERT");
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_PASS_DEPTH_PASS"), "GL_DECR");

    gl_test::SetStencilReference(3); // a reference of our own, which the function keeps
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_STENCILFUNC>(device, orvo::COMPAREFUNC_EQUAL, "glStencilFunc"), 1u);
    EXPECT_EQ(gl_test::GetEnum("GL_STENCIL_FUNC"), "GL_EQUAL");
    EXPECT_EQ(gl_test::GetInteger("GL_STENCIL_REF"), 3);
}

TEST_F(GLStateEntriesTest, CullModesSetTheWindingAndUnknownModesAreOnlyRemembered)
{
    CreateDevice();
    orvo_api::Device& device = Api();
    // The cull mode names the winding to drop, whereas glFrontFace names the one that counts as
    // front. Culling counterclockwise triangles thus makes clockwise ones the front, and the other
    // way round for CULLMODE_CW.
    PushAndApply<orvo::RENDERSTATE_CULLMODE>(device, orvo::CULLMODE_CCW, "glFrontFace");
    EXPECT_TRUE(gl_test::IsEnabled("GL_CULL_FACE"));
    EXPECT_EQ(gl_test::GetEnum("GL_FRONT_FACE"), "GL_CW");
    PushAndApply<orvo::RENDERSTATE_CULLMODE>(device, orvo::CULLMODE_CW, "glFrontFace");
    EXPECT_EQ(gl_test::GetEnum("GL_FRONT_FACE"), "GL_CCW");
    PushAndApply<orvo::RENDERSTATE_CULLMODE>(device, orvo::CULLMODE_NONE, "glDisable");
    EXPECT_FALSE(gl_test::IsEnabled("GL_CULL_FACE"));
    // 7 is none of the known modes, so it has no OpenGL setting and culling stays disabled as the
    // step before left it.
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_CULLMODE>(device, 7u, "glEnable") + gl_test::GetCallCount("glDisable") +
                  gl_test::GetCallCount("glFrontFace"),
              0u);
    // ... and remembered: going back to "none" is a change again.
    EXPECT_EQ(PushAndApply<orvo::RENDERSTATE_CULLMODE>(device, orvo::CULLMODE_NONE, "glDisable"), 1u);
}

// The conversion is a plain function of its argument, so no window or device is set up and the
// fixture is not used.
TEST(GLStateConversionTest, ValuesOutsideTheTablesAreNotReadPastTheirEnd)
{
    // Values outside the tables read as the first entry instead of past the end.
    EXPECT_EQ(orvo_api::ConvertStencilOp(99), orvo_api::ConvertStencilOp(orvo::STENCILOP_KEEP));
}

} // namespace
} // namespace orvo_gl_test
