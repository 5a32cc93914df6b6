/*
 * Tests how a configuration is turned into named text values and back. Create writes the fields
 * into a ConfigOverride as name and value pairs, Register ties the names to the fields of one
 * configuration, and ApplyOverrides writes the stored texts into those fields. The XML functions
 * put a file between the two directions. The tests share one table of expected keys and defaults,
 * whose order has to match the order in which Create emits them.
 */
#include <orvo/Configuration.h>

#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <base/FileManager.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvo::ConfigOverride;
using orvo::Configuration;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The included text sits inside the braces, so it may hold only initializer elements. Its order
// counts, since the tests compare it index by index.
const Pairs kDefaultKeys = {
#include "ConfigurationKeys.inc"
};

// Takes the pairs out in index order. `name` and `value` are reused for each call, so the texts
// are copied into the result.
Pairs Contents(const ConfigOverride& overrides)
{
    Pairs pairs;
    oxa::BasicString name, value;
    for (uint32_t i = 0; i < overrides.GetParameterNb(); ++i) {
        overrides.GetParameter(i, name, value);
        pairs.emplace_back(name.c_str(), value.c_str());
    }
    return pairs;
}

// Applies one override to a configuration through its registered keys.
void Apply(Configuration& configuration, const char* name, const char* value)
{
    // A new override set for each call means that only the named key carries a value; the other
    // fields keep what earlier calls gave them.
    ConfigOverride overrides;
    configuration.Register(&overrides);
    overrides.SetParameter(name, value);
    overrides.ApplyOverrides();
}

TEST(Configuration, FreshConfigurationListsEveryKeyWithItsDefault)
{
    const Configuration configuration;
    ConfigOverride overrides;
    configuration.Create(&overrides, false);
    const Pairs created = Contents(overrides);
    // The sizes have to agree before the loop uses the same index in both tables.
    ASSERT_EQ(created.size(), kDefaultKeys.size());
    for (size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(created[i], kDefaultKeys[i]) << "key " << i;

    ConfigOverride unchanged;
    // With true, Create lists the same keys but writes the marker text in place of each value.
    configuration.Create(&unchanged, true);
    const Pairs marked = Contents(unchanged);
    ASSERT_EQ(marked.size(), kDefaultKeys.size());
    for (size_t i = 0; i < marked.size(); ++i) {
        EXPECT_EQ(marked[i].first, kDefaultKeys[i].first);
        EXPECT_EQ(marked[i].second, "UNCHANGED");
    }
}

TEST(Configuration, EveryKeyIsRegisteredAndAppliesToItsField)
{
    // Every key written by Create is known to Register: applying them all
    // reports nothing.
    Configuration configuration;
    ConfigOverride overrides;
    configuration.Register(&overrides);
    configuration.Create(&overrides, false);
    // ApplyOverrides reports to standard output, so the capture has to start before it runs. An
    // empty capture means that nothing was reported.
    testing::internal::CaptureStdout();
    overrides.ApplyOverrides();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    configuration.Register(nullptr); // nothing happens

    // The rows cover an enum symbol, numbers, a text and several spellings of a flag: "TRUE" and
    // "supported" switch it on, "FALSE" and "no" switch it off. One key starts with a lower-case
    // "config_orvo" and is still found, so that part of the name is matched without regard to
    // case.
    const struct {
        const char* name;
        const char* value;
    } changes[] = {
        {"Config_Orvo.render_states.cull_mode", "CULLMODE_NONE"},
        {"Config_Orvo.caps.texture.format.PIXELFORMAT_DXT1", "TRUE"},
        {"config_orvo.caps.texture.max_width", "2048"},
        {"Config_Orvo.general.camera_coordinate_system_up_z", "-1.5"},
        {"Config_Orvo.render_states.alpha_ref", "300"},
        {"Config_Orvo.caps.directx.pixel_shader_version", "ps_2_0"},
        {"Config_Orvo.caps.texture.textureOp.TEXTUREOP_MODULATE2X", "FALSE"},
        {"Config_Orvo.caps.texture.textureFilterMip.TEXTUREFILTERTYPE_GAUSSIANQUAD", "no"},
        {"Config_Orvo.caps.back_buffer_format.PIXELFORMAT_XBGR_4444", "supported"},
    };
    for (const auto& change : changes)
        Apply(configuration, change.name, change.value);
    EXPECT_EQ(configuration.render_states.cull_mode.Get(), 0u);
    // The key ends in a symbol while the field is an array, so the index here is the position of
    // PIXELFORMAT_DXT1 in it. Reordering the formats would change this index.
    EXPECT_TRUE(configuration.caps.texture.format[27]);
    EXPECT_EQ(configuration.caps.texture.max_width, 2048u);
    EXPECT_EQ(configuration.general.camera_coordinate_system_up_z, -1.5f);
    // The field keeps the low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(configuration.render_states.alpha_ref, 44);
    EXPECT_EQ(configuration.caps.directx.pixel_shader_version, "ps_2_0");
    EXPECT_FALSE(configuration.caps.texture.textureOp[3]);
    EXPECT_FALSE(configuration.caps.texture.textureFilterMip[5]);
    EXPECT_TRUE(configuration.caps.back_buffer_format[48]);
}

TEST(Configuration, UnknownRenderStateSymbolsGiveTheTerminatingValue)
{
    Configuration configuration;
    Apply(configuration, "Config_Orvo.render_states.cull_mode", "cullmode_ccw"); // case matters
    // The valid values are 0 to 2, so 3 is the row that ends the table and IsValid rejects it.
    EXPECT_EQ(configuration.render_states.cull_mode.Get(), 3u);
    EXPECT_FALSE(configuration.render_states.cull_mode.IsValid(3));
    // Written back, the value is the empty text, never a read past the table.
    ConfigOverride overrides;
    configuration.Create(&overrides, false);
    oxa::BasicString name, value;
    // Create puts this key at index 29. The name check that follows shows whether the position has
    // shifted.
    overrides.GetParameter(16 + 13, name, value);
    EXPECT_EQ(name, "Config_Orvo.render_states.cull_mode");
    EXPECT_EQ(value, "");

    // A number beyond the table ends at 3 too. The next override replaces it normally, so the
    // field is not stuck there.
    configuration.render_states.fill_mode.Set(1000u);
    EXPECT_EQ(configuration.render_states.fill_mode.Get(), 3u);
    Apply(configuration, "Config_Orvo.render_states.fill_mode", "FILLMODE_WIREFRAME");
    EXPECT_EQ(configuration.render_states.fill_mode.Get(), 1u);
}

TEST(Configuration, DefaultsOfTheRecords)
{
    const Configuration c;
    EXPECT_EQ(c.general.camera_coordinate_system_right_x, 1.0f);
    EXPECT_EQ(c.general.camera_coordinate_system_up_z, 1.0f);
    EXPECT_EQ(c.general.camera_coordinate_system_out_y, -1.0f);
    EXPECT_EQ(c.render_states.fill_mode.Get(), 2u);
    EXPECT_EQ(c.render_states.texture_filter_type_mip.Get(), 1u);
    EXPECT_EQ(c.caps.texture.implementation_cache_size, 128u * 1024u * 1024u);
    EXPECT_TRUE(c.general.adapter_description.empty());

    // Copies carry every record.
    Configuration changed;
    changed.caps.min_max.max_streams = 16;
    changed.render_states.cull_mode.Set(2u);
    changed.caps.directx.vertex_shader_version = "vs_2_0";
    const Configuration copy(changed);
    EXPECT_EQ(copy.caps.min_max.max_streams, 16u);
    EXPECT_EQ(copy.render_states.cull_mode.Get(), 2u);
    EXPECT_EQ(copy.caps.directx.vertex_shader_version, "vs_2_0");
}

TEST(Configuration, SavedFilesLoadBack)
{
    const oxa::test::TempFolder temp("orvo-config");
    const std::string folder = temp.Virtual();

    // SaveConfig takes no configuration argument: it writes the singleton. So the singleton has to
    // exist and be filled before the two saves, and it is shut down only after them.
    ASSERT_NE(Configuration::InitSingleton(), nullptr);
    Configuration& current = *Configuration::Get();
    current.caps.texture.max_height = 512;
    // These characters have a meaning of their own in XML. The text must come back unchanged, so
    // saving and loading have to agree on how they are escaped.
    current.caps.directx.pixel_shader_version = "a&b<c>\"d\"";
    const std::string values = folder + "values.xml";
    const std::string marks = folder + "unchanged.xml";
    Configuration::SaveConfig(values.c_str(), false);
    Configuration::SaveConfig(marks.c_str(), true);
    Configuration::ShutdownSingleton();
    EXPECT_EQ(Configuration::Get(), nullptr);

    // A fresh configuration takes every saved value back.
    Configuration reloaded;
    ConfigOverride overrides;
    // Registration comes first, then loading fills in the texts, and only ApplyOverrides changes
    // the fields. The count shows that loading left one entry for each key.
    reloaded.Register(&overrides);
    orvo::LoadXMLconfigOverride(values.c_str(), &overrides);
    EXPECT_EQ(overrides.GetParameterNb(), kDefaultKeys.size());
    overrides.ApplyOverrides();
    EXPECT_EQ(reloaded.caps.texture.max_height, 512u);
    EXPECT_EQ(reloaded.caps.directx.pixel_shader_version, "a&b<c>\"d\"");

    // "UNCHANGED" everywhere changes nothing.
    Configuration untouched;
    // 77 differs from the 512 held by the saved configuration, so a real value coming through from
    // the file would be noticed.
    untouched.caps.texture.max_height = 77;
    untouched.render_states.cull_mode.Set(0u);
    ConfigOverride skipped;
    untouched.Register(&skipped);
    orvo::LoadXMLconfigOverride(marks.c_str(), &skipped);
    EXPECT_EQ(skipped.GetParameterNb(), kDefaultKeys.size());
    skipped.ApplyOverrides();
    EXPECT_EQ(untouched.caps.texture.max_height, 77u);
    EXPECT_EQ(untouched.render_states.cull_mode.Get(), 0u);
}

} // namespace
