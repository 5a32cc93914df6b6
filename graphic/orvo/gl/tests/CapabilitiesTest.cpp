/*
 * Follows OpenGL's version text, extension list and limits into the GLCapabilities record and from
 * there into the configuration keys. The first tests hand text and a hand-filled record to the
 * reading and writing functions, so they need no context. The probe tests look at what Init leaves
 * after asking a real llvmpipe context, and run Init again under an override or a video driver
 * without OpenGL. The last group expects the opposite answers in a process where Mesa hides
 * extensions. Record and configuration are shared state, so each new Init here comes after a
 * Shutdown.
 */
#include <GLFixture.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <orvo_base/ConfigOverride.h>

#include <test_support/DebuggerCapture.h>

#include <cstdlib>
#include <cstring>

namespace orvo_gl_test {
namespace {

using orvo_api::GLCapabilities;

// GL_NV_vertex_program is the beginning of two listed names and EXT_bgra the end of another, so a
// plain substring search would find both. A match has to be bounded at its two ends.
TEST(GLCapabilityTextTest, ExtensionsCountOnlyAsWholeWords)
{
    const char* list = "GL_NV_vertex_program2 GL_NV_vertex_program1_1 GL_EXT_bgra";
    EXPECT_TRUE(orvo_gl::ContainsExtensionWord(list, "GL_NV_vertex_program2"));
    EXPECT_TRUE(orvo_gl::ContainsExtensionWord(list, "GL_NV_vertex_program1_1"));
    EXPECT_FALSE(orvo_gl::ContainsExtensionWord(list, "GL_NV_vertex_program"));
    EXPECT_TRUE(orvo_gl::ContainsExtensionWord(list, "GL_EXT_bgra"));
    EXPECT_FALSE(orvo_gl::ContainsExtensionWord(list, "EXT_bgra"));
    // An empty name is found at the start of any string by strstr, yet it names no extension. Two
    // listed names joined by a space are no single word either, and a null list counts as an empty
    // one.
    EXPECT_FALSE(orvo_gl::ContainsExtensionWord(list, ""));
    EXPECT_FALSE(orvo_gl::ContainsExtensionWord(list, "GL_EXT_bgra GL_NV_vertex_program2"));
    EXPECT_FALSE(orvo_gl::ContainsExtensionWord(nullptr, "GL_EXT_bgra"));
}

TEST(GLCapabilityTextTest, VersionFlagsFollowTheLeadingVersion)
{
    struct Case {
        const char* version;
        bool v12, v13, v14;
    };
    // Only the number at the very start counts: "1.3 APPLE-1.4.1" stays 1.3 whatever the vendor's
    // part says, and "Version 1.4" has no leading number. "2.1" and "10.0" have small minor
    // numbers but pass on their major one, and "10.0" must not be read as 1.0.
    const Case cases[] = {
        {"1.1 ATI-1.0", false, false, false},
        {"1.2.1", true, false, false},
        {"1.3 APPLE-1.4.1", true, true, false},
        {"1.5", true, true, true},
        {"2.1 Mesa 20.0", true, true, true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, true, true},
        {"10.0", true, true, true},
        {"Version 1.4", false, false, false},
        {"", false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        GLCapabilities caps;
        // All flags start true, so a reader that only sets flags and does not clear them fails on
        // the rows expecting false.
        caps.version12 = caps.version13 = caps.version14 = true;
        orvo_gl::ReadVersionFlags(c.version, caps);
        const char* text = c.version ? c.version : "(null)";
        EXPECT_EQ(caps.version12, c.v12) << text;
        EXPECT_EQ(caps.version13, c.v13) << text;
        EXPECT_EQ(caps.version14, c.v14) << text;
    }
}

TEST(GLCapabilityTextTest, TheRecordBecomesTheConfigurationKeys)
{
    // The level is the base-2 logarithm of the size: 2048 is 2 to the 11th, 4096 to the 12th. Zero
    // has no logarithm and gives 0.
    EXPECT_EQ(orvo_gl::ComputeMaxLod(2048), 11u);
    EXPECT_EQ(orvo_gl::ComputeMaxLod(4096), 12u);
    EXPECT_EQ(orvo_gl::ComputeMaxLod(0), 0u);

    GLCapabilities caps;
    caps.renderer = "Renderer";
    caps.vendor = "Vendor";
    caps.maxTextureUnits = 16;
    caps.maxTextureSize = 2048;
    caps.max3DTextureSize = 1;
    caps.maxLights = 8;
    caps.extensions[orvo_api::EXT_texture_compression_s3tc] = true; // without the compression extension
    caps.extensions[orvo_api::NV_texture_rectangle] = true;
    orvo::Configuration configuration;
    // Filled beforehand so that the check below sees WriteCapabilities empty it, not merely leave
    // it alone.
    configuration.general.api_version = "9.0";
    orvo_gl::WriteCapabilities(caps, configuration);
    EXPECT_STREQ(configuration.general.adapter_description.c_str(), "Renderer");
    EXPECT_STREQ(configuration.general.api_maker.c_str(), "Vendor");
    EXPECT_TRUE(configuration.general.api_version.empty());
    // The record's 16 units are cut to 8 for both stage keys.
    EXPECT_EQ(configuration.caps.min_max.max_texture_stages, 8u);
    EXPECT_EQ(configuration.caps.min_max.max_texture_blend_stages, 8u);
    EXPECT_EQ(configuration.caps.min_max.max_active_lights, 8u);
    EXPECT_EQ(configuration.caps.texture.max_depth, 1u);
    EXPECT_EQ(configuration.caps.texture.max_lod, 11u);
    EXPECT_FALSE(configuration.caps.texture.format[gfx_tools::PIXELFORMAT_DXT1]);
    EXPECT_TRUE(configuration.caps.texture.format[gfx_tools::PIXELFORMAT_XBGR_4444]);
    EXPECT_TRUE(configuration.caps.texture.may_not_be_pow2_exception);
    EXPECT_TRUE(configuration.caps.texture.must_be_pow2_if_renderable); // only the EXT extension lifts it
    EXPECT_FALSE(configuration.caps.texture.auto_mipmap);
    EXPECT_TRUE(configuration.caps.transform_and_lighting);
}

class GLProbeTest : public GLFixture {};

TEST_F(GLProbeTest, InitProbesTheRendererIntoTheCapabilityKeys)
{
    const orvo::Configuration& config = Config();
    const GLCapabilities& caps = orvo_api::GetGLCapabilities();
    EXPECT_NE(config.general.adapter_description.find("llvmpipe"), std::string::npos);
    // The name can still be read here although the record's own pointer is null below: the key
    // holds the text itself.
    EXPECT_STREQ(orvo::GetRendererName(), config.general.adapter_description.c_str());
    EXPECT_FALSE(config.general.api_maker.empty());
    EXPECT_EQ(caps.renderer, nullptr); // the strings died with the probe's context
    EXPECT_TRUE(caps.version12 && caps.version13 && caps.version14);
    EXPECT_GT(config.caps.texture.max_width, 1024u);
    EXPECT_EQ(config.caps.texture.max_height, config.caps.texture.max_width);
    EXPECT_GT(config.caps.texture.max_depth, 1u);
    EXPECT_GT(config.caps.min_max.max_texture_stages, 1u);
    EXPECT_LE(config.caps.min_max.max_texture_stages, 8u);
    EXPECT_EQ(config.caps.min_max.max_active_lights, 8u);
    EXPECT_EQ(config.caps.min_max.max_skinning_matrices, 256u);
    EXPECT_TRUE(config.caps.texture.format[gfx_tools::PIXELFORMAT_DXT5]);
    EXPECT_TRUE(config.caps.texture.textureOp[orvo::TEXTUREOP_DOTPRODUCT3]);
    EXPECT_TRUE(config.caps.texture.auto_mipmap);
    EXPECT_TRUE(config.caps.texture.may_not_be_pow2_exception);
    EXPECT_FALSE(config.caps.texture.must_be_pow2_if_renderable);
    EXPECT_TRUE(config.caps.opengl.pixel_shader_supported);
    EXPECT_TRUE(config.caps.per_stage_constant);
    EXPECT_FALSE(config.general.scale_textures_up_on_resize);
    EXPECT_TRUE(caps.Has(orvo_api::ARB_transpose_matrix));
    EXPECT_FALSE(caps.Has(orvo_api::APPLE_client_storage));
    EXPECT_FALSE(caps.Has(orvo_api::APPLE_pixel_buffer));
    EXPECT_FALSE(caps.vertexBufferObject);
    EXPECT_TRUE(orvo_api::IsExtensionDetected("GL_ARB_multitexture"));
    // A mere beginning of GL_ARB_multitexture, which the line before finds: the whole-word rule
    // holds for the driver's real list too.
    EXPECT_FALSE(orvo_api::IsExtensionDetected("GL_ARB_multi"));
}

TEST_F(GLProbeTest, AnOverrideBeatsTheProbe)
{
    // The fixture has already run Init, so it is undone before the preset can take part in a new
    // one. The probe alone gives a width above 1024, so 128 can come only from the override.
    orvo::Shutdown();
    orvo::ConfigOverride preset;
    preset.SetParameter("Config_Orvo.caps.texture.max_width", "128");
    ASSERT_TRUE(orvo::Init(&preset));
    EXPECT_EQ(Config().caps.texture.max_width, 128u);
}

TEST_F(GLProbeTest, TheProbeLeavesTheDeviceItsContext)
{
    CreateDevice();
    orvo_gl::WindowHandle window = nullptr;
    orvo_gl::ContextHandle context = nullptr;
    orvo_gl::GetCurrentContext(window, context);
    const orvo::Configuration probedAgain; // probes on a context of its own
    orvo_gl::WindowHandle windowAfter = nullptr;
    orvo_gl::ContextHandle contextAfter = nullptr;
    orvo_gl::GetCurrentContext(windowAfter, contextAfter);
    EXPECT_EQ(contextAfter, context);
    EXPECT_EQ(windowAfter, window);
    // Equal handles before and after would also pass if neither belonged to the device; this ties
    // them to its context.
    EXPECT_EQ(contextAfter, Body().context);
}

TEST_F(GLProbeTest, WithoutOpenGLTheKeysKeepTheirDefaultsAndInitStillSucceeds)
{
    orvo::Shutdown();
    gl_test::RestartVideo("dummy"); // a video driver without OpenGL
    // Has to exist before Init, which writes the message while it runs.
    const oxa::test::DebuggerCapture capture;
    EXPECT_TRUE(orvo::Init());
    EXPECT_TRUE(capture.Contains("OpenGL could not be probed"));
    EXPECT_EQ(Config().caps.texture.max_width, 256u);
    EXPECT_EQ(Config().caps.min_max.max_texture_stages, 1u);
    EXPECT_FALSE(Config().caps.transform_and_lighting);
    EXPECT_TRUE(Config().general.adapter_description.empty());
    // Leaves the dummy driver again for the tests that follow in this process. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    gl_test::RestartVideo(nullptr);
}

// Runs in a process of its own, where Mesa hides the extensions the back
// end falls back from (see this folder's CMakeLists.txt).
class HiddenExtensions : public GLFixture {
protected:
    void SetUp() override
    {
        // Only the variable's presence is tested, not its value. The skip returns before
        // GLFixture::SetUp, and GoogleTest then leaves out the test body but still calls TearDown.
        if (!std::getenv("MESA_EXTENSION_OVERRIDE"))
            GTEST_SKIP() << "runs under orvo_gl_tests_hidden_extensions";
        GLFixture::SetUp();
    }
};

TEST_F(HiddenExtensions, TheKeysAndFlagsFollowWhatIsLeft)
{
    const orvo::Configuration& config = Config();
    const GLCapabilities& caps = orvo_api::GetGLCapabilities();
    EXPECT_FALSE(config.caps.texture.format[gfx_tools::PIXELFORMAT_DXT1]);
    EXPECT_FALSE(config.caps.texture.format[gfx_tools::PIXELFORMAT_DXT3]);
    EXPECT_FALSE(config.caps.texture.format[gfx_tools::PIXELFORMAT_DXT5]);
    EXPECT_TRUE(config.caps.texture.format[gfx_tools::PIXELFORMAT_ARGB_8888]);
    EXPECT_FALSE(config.caps.texture.may_not_be_pow2_exception);
    EXPECT_TRUE(config.caps.texture.must_be_pow2_if_renderable);
    EXPECT_FALSE(config.caps.texture.auto_mipmap);
    EXPECT_FALSE(caps.Has(orvo_api::ARB_transpose_matrix));
    EXPECT_FALSE(orvo_api::IsExtensionDetected("GL_EXT_texture_compression_s3tc"));
    // Without the multitexture extension the units still come from the version.
    EXPECT_FALSE(config.caps.per_stage_constant);
    EXPECT_GT(config.caps.min_max.max_texture_stages, 1u);
}

TEST_F(HiddenExtensions, TargetsArePowersOfTwoWithoutMipmapSwitchAndMatricesAreTransposedByHand)
{
    CreateDevice();
    // Each side goes down to a power of two, not to the nearest: 100 becomes 64 although 128 is
    // closer, and 20 becomes 16.
    oxa::RefPtr<orvo::Texture> target = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 100, 20, 1, 1,
                                                              orvo::ACCESS_RENDER_TARGET, nullptr);
    uint16_t width = 0, height = 0, depth = 0;
    target->GetTextureDimensions(width, height, depth);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 16u);
    // The target is rendered to and left before counting starts, so the bind below is that of a
    // used target.
    Api().SetRenderTarget(target.Get(), nullptr);
    Api().SetRenderTarget(nullptr, nullptr);
    gl_test::ResetCallCounts();
    target->GetImpTexture()->GetBody().Bind();
    target.Reset();
    // Built and finished within the same count, so the zero below covers this texture as well as
    // the target's bind.
    orvo_api::Texture plain(nullptr, gfx_tools::PIXELFORMAT_ARGB_8888, 2, 64, 64, 1, 32, 1, nullptr, 0, nullptr,
                            true);
    plain.ModifyEnd();
    EXPECT_EQ(gl_test::GetCallCount("glTexParameteri"), 0u);

    // The model-view matrix is transposed by hand.
    orvo_api::TransformState& state = *orvo_api::TransformState::GetSingletonInstance();
    // Sixteen different values, 1 to 16, so that swapped rows and columns show.
    oxa::Matrix44 view;
    for (int i = 0; i < 16; ++i)
        view.m[i] = static_cast<float>(i + 1);
    // The fields are written directly, so the dirty flag is raised by hand. With an identity world
    // the model-view matrix is the view itself.
    state.m_view = view;
    state.m_world = oxa::Matrix44::Identity;
    state.m_modelViewDirty = true;
    // glLoadMatrixf writes to whichever matrix is selected, so the mode is set first.
    gl_test::SelectMatrixMode("GL_MODELVIEW");
    gl_test::ResetCallCounts();
    state.ApplyModelView();
    EXPECT_EQ(gl_test::GetCallCount("glLoadMatrixf"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glLoadTransposeMatrixfARB"), 0u);
    const std::array<float, 16> loaded = gl_test::GetMatrix("GL_MODELVIEW_MATRIX");
    // OpenGL reads the sixteen floats column by column: its element 1 is row 1, column 0, which
    // the view keeps in m[4], here 5. Element 4 is m[1], here 2.
    EXPECT_FLOAT_EQ(loaded[1], view.m[4]);
    EXPECT_FLOAT_EQ(loaded[4], view.m[1]);
}

} // namespace
} // namespace orvo_gl_test
