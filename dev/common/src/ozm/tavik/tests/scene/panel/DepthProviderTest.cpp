/*
 * Checks how a distance stored for a named state becomes a depth from 0 to 1 and then a byte.
 * Providers hold the distances, fixed or per frame; the manager picks one by state name, converts
 * its value through the z-layer it was given and emits the result. Layer and matching provider
 * must both be in place before SetState, or nothing is emitted. The last test takes the same path
 * through a panel, which passes on the manager's signal and byte.
 */
#include "scene/panel/PanelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using tavik::DepthProviderAnimate;
using tavik::DepthProviderConstant;
using tavik::DepthProviderManager;
using tavik_panel_test::FixedDepthLayer;
using tavik_panel_test::FunctionSlot;
using tavik_panel_test::PanelFixture;

class DepthProviderTest : public PanelFixture {};

TEST_F(DepthProviderTest, DepthConvertsThroughTheZLayer)
{
    struct Case {
        float exponent, depth, converted;
        uint8_t byte;
    };
    // With t = (depth - near) / (far - near) held to 0..1, the expected values fit 1 - t^exponent,
    // so near gives 1 and far gives 0. Depth 60 between 10 and 110 has t = 0.5: 0.5 at exponent 1,
    // 0.75 at exponent 2. The byte is that value times 255, cut off and not rounded: 127.5 becomes
    // 127, 191.25 becomes 191.
    const Case cases[] = {
        {1.0f, 60.0f, 0.5f, 127}, {1.0f, 5.0f, 1.0f, 255}, {1.0f, 200.0f, 0.0f, 0},
        {1.0f, 10.0f, 1.0f, 255}, {2.0f, 60.0f, 0.75f, 191},
    };
    for (const Case& test : cases) {
        const FixedDepthLayer layer(10.0f, 110.0f, test.exponent);
        EXPECT_FLOAT_EQ(test.converted, DepthProviderManager::ConvertDepth(test.depth, layer)) << test.depth;
        DepthProviderManager manager;
        manager.Store("s", std::make_unique<DepthProviderConstant>(test.depth));
        manager.UseZLayer(&layer);
        manager.SetState("s", nullptr);
        EXPECT_EQ(test.byte, manager.GetCurrentDepth()) << test.depth;
    }
}

TEST_F(DepthProviderTest, AnimatedTablesFillTowardTheLaterKey)
{
    tavik_test::WarningRecorder warnings;
    struct Case {
        std::vector<DepthProviderAnimate::Key> keys;
        std::vector<float> table;
    };
    // Entry i stands for frame i + 1. A key fills from just after the previous key up to its own
    // frame, and the last listed key fills the rest: keys 2 and 5 give frames 1-2 the value 4 and
    // frames 3-6 the value 8. Listed backwards, key 5 takes frames 1-5 and only frame 6 is left
    // for the 4. Frames 0 and 9 are outside 1..6 and are skipped; without keys the table stays
    // empty despite the count of 6.
    const Case cases[] = {
        {{{2, 4.0f}, {5, 8.0f}}, {4, 4, 8, 8, 8, 8}},
        {{{5, 8.0f}, {2, 4.0f}}, {8, 8, 8, 8, 8, 4}},
        {{{0, 1.0f}, {9, 2.0f}, {3, 5.0f}}, {5, 5, 5, 5, 5, 5}},
        {{}, {}},
    };
    for (const Case& test : cases) {
        DepthProviderAnimate provider;
        provider.Fill(6, test.keys);
        EXPECT_EQ(test.table, provider.GetDepths());
        // After Fill the current depth is that of frame 1, or 0 when there is no table.
        EXPECT_FLOAT_EQ(test.table.empty() ? 0.0f : test.table[0], provider.GetCurrentDepth());
    }
    EXPECT_TRUE(warnings.Contains("frame 9"));
    // Frames outside the table change nothing and read nothing.
    DepthProviderAnimate provider;
    provider.Fill(6, {{2, 4.0f}});
    for (uint32_t frame : {0u, 7u, 0xFFFFFFFFu})
        EXPECT_TRUE(provider.Update(frame));
    EXPECT_FLOAT_EQ(4.0f, provider.GetCurrentDepth());
}

TEST_F(DepthProviderTest, TextProvidersAndReplacementByName)
{
    tavik_test::Description text("object_distance(picture, 60) object_distance(picture, 70) "
                                 "{object_distance_animation:movie count(x, 6) k(2, 4) k(5, 8)}");
    DepthProviderManager manager;
    manager.Load(text.Entry(0));
    manager.Load(text.Entry(1));
    // The third child is a section, not an entry, so the cast picks the overload that reads an
    // animated provider.
    manager.Load(static_cast<oxa::ParsedSection*>(text.File()->GetChild(2)));
    // Both distances are named "picture": the second replaces the first, leaving "picture" and
    // "movie".
    EXPECT_EQ(2u, manager.GetProviderCount());
    EXPECT_FLOAT_EQ(70.0f, manager.FindProvider("picture")->GetCurrentDepth());
    auto* animated = dynamic_cast<DepthProviderAnimate*>(manager.FindProvider("movie"));
    ASSERT_NE(nullptr, animated);
    EXPECT_EQ((std::vector<float>{4, 4, 8, 8, 8, 8}), animated->GetDepths());
}

TEST_F(DepthProviderTest, StateChangesEmitTheConvertedDepthOnlyWhenValid)
{
    const FixedDepthLayer layer(10.0f, 110.0f, 1.0f);
    DepthProviderManager manager;
    std::vector<float> heard;
    FunctionSlot<float> slot([&](float depth) { heard.push_back(depth); });
    manager.m_SignalDepth.Connect(slot);
    // Neither call can emit: the first finds no provider and no layer, the second has its provider
    // but still no layer.
    manager.SetState("picture", nullptr);
    manager.Store("picture", std::make_unique<DepthProviderConstant>(60.0f));
    manager.SetState("picture", nullptr);
    EXPECT_TRUE(heard.empty()) << "no depth layer: not valid";
    EXPECT_EQ(0u, manager.GetCurrentDepth());
    manager.UseZLayer(&layer);
    // Setting the layer emits nothing by itself; the state has to be set again for the stored 60
    // to be heard as 0.5.
    manager.SetState("picture", nullptr);
    ASSERT_EQ(1u, heard.size());
    EXPECT_FLOAT_EQ(0.5f, heard[0]);
    // A state without a provider keeps the previous one.
    manager.SetState("other", nullptr);
    EXPECT_EQ(1u, heard.size());
    EXPECT_EQ(127u, manager.GetCurrentDepth());
    EXPECT_TRUE(manager.IsDepthValid());
    manager.UseZLayer(nullptr);
    EXPECT_FALSE(manager.IsDepthValid());
}

TEST_F(DepthProviderTest, PanelPassesTheDepthOnAndReadsItsByte)
{
    tavik::PanelResource* panel = MakePanel("p");
    tavik::TextureResource* texture = AddTexture(panel, "picture");
    panel->GetDepthProviders().Store("picture", std::make_unique<DepthProviderConstant>(35.0f));
    const FixedDepthLayer layer(10.0f, 110.0f, 1.0f);
    panel->Activate();
    panel->GetDepthProviders().UseZLayer(&layer);
    std::vector<float> heard;
    FunctionSlot<tavik::Resource*, float> slot([&](tavik::Resource*, float depth) { heard.push_back(depth); });
    panel->GetSignalDepth().Connect(slot);
    Select(panel, texture);
    // Depth 35 lies a quarter of the way from 10 to 110, so 0.75 is heard and the byte is 191.
    ASSERT_EQ(1u, heard.size());
    EXPECT_FLOAT_EQ(0.75f, heard[0]);
    EXPECT_EQ(191u, panel->GetCurrentDOFDepthValue());
    EXPECT_EQ(1u, panel->GetDepthProviders().GetConnectionCount());
    // Deactivating does not drop the manager's connections, so the second activation raises the
    // count from 1 to 2.
    panel->Deactivate();
    panel->Activate();
    EXPECT_EQ(2u, panel->GetDepthProviders().GetConnectionCount()) << "each activation adds a set";
    panel->Deactivate();
}
