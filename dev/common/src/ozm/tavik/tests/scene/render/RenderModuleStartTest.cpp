/*
 * Checks what the render module brings up and takes down: the libraries in their order, the
 * configuration from defaults, files and adapter rules, and the render methods registered with the
 * resource factory. Start-up has two stages, a device-independent one for the core, libraries and
 * configuration, and a device-dependent one for render methods, effects and the scene visitor. The
 * tests compare library user counts, the device log and the factory's registrations before, during
 * and after these stages. Those counts, the factory and the configuration are global, so each test
 * measures against them rather than against objects of its own.
 */
#include <ozm_tavik_test/RenderModuleFixture.h>

#include "../../../render/RenderConfiguration.h"
#include "../../../render/RenderLibraries.h"
#include "../../../render/RenderMethodRegistry.h"

#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/RenderCapabilities.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZipRenderMethod.h>
#include <ozm_shaderlib/ShaderLib.h>

#include <loaders/GfxTools.h>
#include <nevra/Module.h>
#include <nevra/NodeVisitorRenderLighted.h>
#include <nevra_loader/Module.h>
#include <orvo/Configuration.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo_base/ConfigOverride.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Module.h>
#include <orvo_tools/Module.h>
#include <selk/ParticleSystemManager.h>
#include <selk/RendererFactory.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <algorithm>
#include <array>
#include <string>

namespace tavik_render_test {
namespace {

using Counts = std::array<int32_t, 10>;

// The users of each library the module starts, in start order.
Counts LibraryCounts()
{
    // There are ten counters here but nine names in the library table, so the two lists do not
    // pair up entry by entry.
    return {gfx_tools::GetUserCount(),     orvo_tools::GetInitCount(),  nevra::GetInitCount(),
            nevra_loader::GetInitCount(),  orvo_loader::GetInitCount(), orvo_shader::GetInitCount(),
            ozm_shaderlib::GetInitCount(), selk::ParticleSystemManager::GetInitCount(),
            selk_forcelib::GetLibraryInitCount(), selk_partsyslib::GetLibraryInitCount()};
}

// A null argument leaves its attribute out altogether, so that file says nothing about the axis
// and an earlier source can show through. The w axis is never written, which is why it stays at
// clamp in every case below.
std::string Overrides(const char* u, const char* v)
{
    std::string text = "<Config_Orvo>\r\n<render_states";
    if (u)
        text += std::string(" texture_address_mode_u=\"") + u + "\"";
    if (v)
        text += std::string(" texture_address_mode_v=\"") + v + "\"";
    return text + "/>\r\n</Config_Orvo>\r\n";
}

using RenderModuleStartTest = RenderModuleFixture;

TEST_F(RenderModuleStartTest, LibrariesStartAfterTheCoreInTheirOrderAndStopInReverseBeforeIt)
{
    std::vector<std::string> names;
    for (const tavik::render::RenderLibrary& library : tavik::render::GetRenderLibraries())
        names.emplace_back(library.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"image codecs", "rendering tools", "scene graph", "scene loader",
                                               "resource loader", "shader loader", "built-in effects",
                                               "game shaders", "effects engine"}));

    // The counts are taken relative to this snapshot, so the test does not depend on the libraries
    // being unused when it begins.
    const Counts before = LibraryCounts();
    Counts started = before;
    // One start must add exactly one user to each library: 0 becomes 1, and 2 would become 3.
    for (int32_t& count : started)
        ++count;
    StartIndependent();
    EXPECT_EQ(LibraryCounts(), started);
    EXPECT_EQ(orvo::GetInitCount(), 1);
    const Calls calls = Log().TakeCalls();
    ASSERT_FALSE(calls.empty());
    // The core has to be the first thing in the log, since the libraries build on it.
    EXPECT_EQ(calls.front(), "Init");
    // The effect libraries found the core's factory up when they started.
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(orvo_shader::GetEffectRegistrations()[0].m_classID));
    // The effects engine came up with its renderers and its libraries' classes.
    ASSERT_NE(selk::ParticleSystemManager::GetInstance(), nullptr);
    {
        // The particle system is created and destroyed while the manager is still up. Stop takes
        // the manager down, so the system must not be kept past this block.
        selk::ParticleSystem* system =
            selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(selk_partsyslib::PSGenericSprite::ClassID);
        ASSERT_NE(system, nullptr);
        // The cast succeeds just for a sprite renderer of this type, so it shows that the renderer
        // classes were registered before the system was created.
        EXPECT_NE(dynamic_cast<selk_renderer::RendererOrvoSprite*>(system->GetRenderer()), nullptr);
        selk::ParticleSystemManager::GetInstance()->DestroyParticleSystem(system);
    }

    // A second start changes nothing; so does a second shutdown.
    StartIndependent();
    // A repeated start must not add users, because the single Stop below has to bring the counts
    // back to the snapshot.
    EXPECT_EQ(LibraryCounts(), started);
    Stop();
    EXPECT_EQ(LibraryCounts(), before);
    EXPECT_EQ(orvo::GetInitCount(), 0);
    // The core's shutdown is the last entry in the log, so nothing is recorded after it has gone.
    EXPECT_EQ(Log().GetCalls().back(), "Shutdown");
    EXPECT_EQ(selk::ParticleSystemManager::GetInstance(), nullptr);
    EXPECT_FALSE(selk::RendererFactory::Exists());
    // A second shutdown must not release users it does not own, which would push the counts below
    // the snapshot.
    Module().DeInitDeviceIndependent();
    EXPECT_EQ(LibraryCounts(), before);
}

// The clamp defaults, then "/ozmdir/orvo_config.xml", then
// "/ozmdir/orvo_config_card.xml": a later source beats an earlier one, a
// missing or unreadable file changes nothing, and the start and stop are
// the same with or without them.
TEST_F(RenderModuleStartTest, OverrideFilesBeatTheClampDefaultsAndTheCardFileBeatsTheOther)
{
    // A null config or card means that the file is absent in that case. The values u, v and w are
    // the address modes expected once the sources have been merged.
    struct Case {
        const char* name;
        const char* config;
        const char* card;
        uint32_t u, v, w;
    };
    // These strings need names of their own: the cases store pointers from c_str, which stay valid
    // just as long as the strings live.
    const std::string mirrorBoth = Overrides("TEXTUREADDRESSMODE_MIRROR", "TEXTUREADDRESSMODE_MIRROR");
    const std::string borderU = Overrides("TEXTUREADDRESSMODE_BORDER", nullptr);
    // Merging works per attribute, not per file. In the case with both files, the card file sets u
    // to border but does not mention v, so v keeps the mirror mode from the first file and w keeps
    // the clamp default.
    const Case cases[] = {
        {"no file", nullptr, nullptr, orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP,
         orvo::TEXTUREADDRESSMODE_CLAMP},
        {"config only", mirrorBoth.c_str(), nullptr, orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_MIRROR,
         orvo::TEXTUREADDRESSMODE_CLAMP},
        {"card only", nullptr, borderU.c_str(), orvo::TEXTUREADDRESSMODE_BORDER, orvo::TEXTUREADDRESSMODE_CLAMP,
         orvo::TEXTUREADDRESSMODE_CLAMP},
        {"both", mirrorBoth.c_str(), borderU.c_str(), orvo::TEXTUREADDRESSMODE_BORDER,
         orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_CLAMP},
        {"unreadable", "<Config_Orvo><render_states texture_address_mode_u=", "\x01\x02", orvo::TEXTUREADDRESSMODE_CLAMP,
         orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP},
    };
    const Counts before = LibraryCounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, because a case that writes neither or one of them would
        // otherwise read what the previous case left behind.
        RemoveProgramFile("orvo_config.xml");
        RemoveProgramFile("orvo_config_card.xml");
        if (c.config)
            WriteProgramFile("orvo_config.xml", c.config);
        if (c.card)
            WriteProgramFile("orvo_config_card.xml", c.card);

        StartIndependent();
        // The configuration is read while the module is up, between start and stop.
        const orvo::Configuration::RenderStates& states = orvo::Configuration::Get()->render_states;
        EXPECT_EQ(states.texture_address_mode_u.Get(), c.u);
        EXPECT_EQ(states.texture_address_mode_v.Get(), c.v);
        EXPECT_EQ(states.texture_address_mode_w.Get(), c.w);
        EXPECT_EQ(Log().GetCalls().front(), "Init");
        // Stopping inside the loop gives the next case a fresh start in which its own files are
        // read.
        Stop();
        EXPECT_EQ(Log().GetCalls().back(), "Shutdown");
        EXPECT_EQ(LibraryCounts(), before);
        // The log is emptied so that the first and last entries checked in the next round belong
        // to that round.
        Log().Reset();
    }
}

// The rule clears projected textures when two conditions meet: vendor 0x1002 and no OpenGL pixel
// shaders. The DirectX flag has no say, as the third case shows, where it is true and the textures
// still go. The test works on local configurations and needs no started module.
TEST(RenderAdapterRules, ProjectedTexturesGoOnlyForThatVendorWithoutPixelShaders)
{
    struct Case {
        uint32_t vendor;
        bool openGLShaders;
        bool directXShaders;
        bool projected;
    };
    const Case cases[] = {
        {0x1002, false, false, false}, {0x1002, true, false, true}, {0x1002, false, true, false},
        {0x10DE, false, false, true},  {0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << " " << c.openGLShaders << c.directXShaders);
        orvo::Configuration configuration;
        configuration.general.vendor_identifier = c.vendor;
        configuration.caps.opengl.pixel_shader_supported = c.openGLShaders;
        configuration.caps.directx.pixel_shader_supported = c.directXShaders;
        // The flag starts as true in each case, so a false afterwards can come from nothing but
        // the rule.
        configuration.caps.directx.per_pixel_projected_textures = true;
        // Support is judged by the OpenGL flag alone, whatever the DirectX flag says.
        EXPECT_EQ(tavik::render::ArePixelShadersSupported(configuration), c.openGLShaders);
        tavik::render::ApplyAdapterRules(configuration);
        EXPECT_EQ(configuration.caps.directx.per_pixel_projected_textures, c.projected);
    }
}

TEST_F(RenderModuleStartTest, TheVendorRuleOverridesEvenTheFilesWhileOtherAdaptersKeepThem)
{
    WriteProgramFile("orvo_config.xml",
                     "<Config_Orvo><caps><directx per_pixel_projected_textures=\"true\"/></caps></Config_Orvo>");
    // This back end names no vendor: the file's value stands.
    StartIndependent();
    EXPECT_TRUE(orvo::Configuration::Get()->caps.directx.per_pixel_projected_textures);
    // The first run ends here so that the second part can bring the core up itself.
    Stop();

    // The adapter of that vendor, known before the module starts (the core
    // is already up, so the module's start only counts it).
    orvo::ConfigOverride overrides;
    overrides.SetParameter("Config_Orvo.caps.directx.per_pixel_projected_textures", "true");
    // Starting the core by hand makes the configuration available before the module starts, which
    // is the moment to plant a vendor and a shader flag for the rule to find.
    orvo::Init(&overrides);
    orvo::Configuration::Get()->general.vendor_identifier = 0x1002;
    orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = false;
    // This confirms the starting point: the flag is still true here, so the false below is the
    // work of the module's start.
    ASSERT_TRUE(orvo::Configuration::Get()->caps.directx.per_pixel_projected_textures);
    StartIndependent();
    EXPECT_FALSE(orvo::Configuration::Get()->caps.directx.per_pixel_projected_textures);
}

TEST_F(RenderModuleStartTest, TheFrameworkRenderMethodsRegisterInTableOrderAndLeaveWithTheDevice)
{
    const uint32_t ids[] = {0x49C000B6u, 0x49C00126u, 0x49C00234u, 0x49C00237u, 0x59700072u};
    const char* names[] = {"Zip render method when scrolling", "Geometry render method (can also render wireframe)",
                           "ZPlanesRenderMethod render method", "ZBoxRenderMethod render method",
                           "Texture box render method"};
    const auto table = tavik::render::GetRenderMethodRegistrations();
    // The size is asserted, not just expected, because the loop uses the same index for the table
    // and for the two five-entry arrays.
    ASSERT_EQ(table.size(), 5u);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].m_ClassID, ids[i]);
        EXPECT_STREQ(table[i].m_Name, names[i]);
    }

    Start();
    using Factory = orvo::ResourceParameterizedFactory;
    // The factory allocates the listing and must get it back through its own destroy call. The
    // names are copied into strings first, so the search below does not touch the returned memory.
    Factory::InfoVector* listing = Factory::CreateVectorOfResourceInfo(1);
    std::vector<std::string> listed;
    for (const Factory::Info& info : *listing)
        listed.emplace_back(info.m_name);
    Factory::DestroyVectorOfResourceInfo(listing);
    // Here the names merely have to be present. Their order was already checked against the
    // registration table above.
    for (const char* name : names)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    for (uint32_t id : ids)
        EXPECT_TRUE(Factory::IsRegistered(id));
    EXPECT_TRUE(Factory::IsRegistered(tavik::Effect_ZPlanes::kClassID));
    oxa::RefPtr<orvo::ResourceParameterized> effect = Factory::Create(tavik::Effect_ZPlanes::kClassID);
    ASSERT_NE(effect, nullptr);
    // The effect's shared parameter list is filled while the effect is registered and must be
    // empty again once the device-dependent part is gone.
    EXPECT_TRUE(tavik::Effect_ZPlanes::ms_parameterList.IsInitialized());
    // The instance is released before the device-dependent shutdown, so the test holds no effect
    // whose class is about to be unregistered.
    effect.Reset();

    ASSERT_NE(Module().GetGeometryRenderMethod(), nullptr);
    ASSERT_NE(Module().GetZPlanesRenderMethod(), nullptr);
    ASSERT_NE(Module().GetZBoxRenderMethod(), nullptr);
    EXPECT_EQ(Module().GetGeometryRenderMethod()->GetClassID(), 0x49C00126u);
    EXPECT_EQ(Module().GetZPlanesRenderMethod()->GetClassID(), 0x49C00234u);
    EXPECT_EQ(Module().GetZBoxRenderMethod()->GetClassID(), 0x49C00237u);
    // A count of 1 means that the module holds the sole reference, so dropping it destroys the
    // render method.
    EXPECT_EQ(Module().GetZPlanesRenderMethod()->GetRefCount(), 1);
    // The texture-box renderer, installed for boxes and materials, gives its
    // slices the module's texture-box render method.
    ASSERT_NE(Module().GetTextureBoxRenderMethod(), nullptr);
    EXPECT_EQ(Module().GetTextureBoxRenderMethod()->GetClassID(), 0x59700072u);
    ASSERT_NE(Module().GetTBoxRenderer(), nullptr);
    // One object plays both roles: it is the installed box renderer and also the material
    // registry.
    EXPECT_EQ(tavik::TextureBoxRenderer::Get(), Module().GetTBoxRenderer());
    EXPECT_EQ(tavik::TextureBoxMaterialRegistry::Get(), Module().GetTBoxRenderer());
    EXPECT_EQ(Module().GetTBoxRenderer()->GetRenderMethod(), Module().GetTextureBoxRenderMethod());
    ASSERT_NE(Module().GetTBoxRenderer()->GetShadowEffect(), nullptr);
    // The lights the scene visitor gathers outlive its Render calls.
    ASSERT_NE(Module().GetSceneVisitor(), nullptr);

    // The render methods, the effect and the scene visitor go at this stage, while the texture box
    // renderer object stays and merely loses its render method and shadow effect.
    Module().DeInitDeviceDependent();
    for (uint32_t id : ids)
        EXPECT_FALSE(Factory::IsRegistered(id));
    EXPECT_FALSE(Factory::IsRegistered(tavik::Effect_ZPlanes::kClassID));
    EXPECT_FALSE(tavik::Effect_ZPlanes::ms_parameterList.IsInitialized());
    EXPECT_EQ(Module().GetZPlanesRenderMethod(), nullptr);
    EXPECT_EQ(Module().GetTextureBoxRenderMethod(), nullptr);
    ASSERT_NE(Module().GetTBoxRenderer(), nullptr); // kept for the device to come back
    EXPECT_EQ(Module().GetTBoxRenderer()->GetRenderMethod(), nullptr);
    EXPECT_EQ(Module().GetTBoxRenderer()->GetShadowEffect(), nullptr);
    EXPECT_EQ(Module().GetSceneVisitor(), nullptr);
    EXPECT_FALSE(tavik::Node::IsInitialized());

    // The device can come back.
    StartDependent();
    // The second device start must register the same identifiers again and refill the renderer
    // that was kept.
    for (uint32_t id : ids)
        EXPECT_TRUE(Factory::IsRegistered(id));
    EXPECT_EQ(Module().GetTBoxRenderer()->GetRenderMethod(), Module().GetTextureBoxRenderMethod());
    EXPECT_NE(Module().GetTBoxRenderer()->GetShadowEffect(), nullptr);

}

} // namespace
} // namespace tavik_render_test
