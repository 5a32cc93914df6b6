/*
 * Checks how panels come out of the resource loader, mainly from binary records built in memory.
 * PanelRecord writes the fields in the order the loader reads them, with a few values taken from
 * Record so that a test can spoil one of them; ReadPanel sends the bytes through the loader and
 * hands back the panel or lets the exception pass. Good records are checked for layer, priority,
 * animation and depth tables, bad ones for a warning or an exception. The last two tests cover
 * registration and creation from a text entry.
 */
#include "scene/panel/PanelFixture.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/ResourceLoader.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>

using tavik::PanelResource;
using tavik_panel_test::PanelFixture;

namespace {

// The defaults describe a valid record. The key counts are only the numbers written: PanelRecord
// writes two keys whatever they say, so another count contradicts the data that follows.
struct Record {
    float distance = 2.0f;
    uint32_t nx = 1;
    uint32_t ny = 1;
    uint32_t animationFrames = 3;
    uint32_t animationKeys = 2;
    uint32_t depthKeys = 2;
};

// The components go out in the order x, y, z, w inside a block of their own.
void WriteQuaternion(oxa::Serializer& s, float x, float y, float z, float w)
{
    s.Begin();
    s.Serialize(x);
    s.Serialize(y);
    s.Serialize(z);
    s.Serialize(w);
    s.End();
}

// A panel record: no states container, one orientation, one animation (with
// a key of frame 0), one constant and one animated depth provider.
std::string PanelRecord(tavik_test::Format format, const Record& r)
{
    return tavik_test::Write(format, [&r](oxa::Serializer& s) {
        // The order of the writes is the record's layout; a field moved here shifts everything the
        // loader reads after it.
        s.Begin();
        tavik::Resource base;
        base.SetName("p");
        base.Serialize(s);
        float distance = r.distance;
        float width = 1.0f;
        float height = 1.0f;
        uint32_t nx = r.nx;
        uint32_t ny = r.ny;
        bool spherised = false;
        bool intersectable = false;
        // With no states container announced, the next thing in the record is the list of
        // orientations.
        bool hasStates = false;
        s.Serialize(distance);
        s.Serialize(width);
        s.Serialize(height);
        s.Serialize(nx);
        s.Serialize(ny);
        s.Serialize(spherised);
        s.Serialize(intersectable);
        s.Serialize(hasStates);
        // Serves as the length of four lists in turn: orientations, animations, constant providers
        // and animated providers.
        uint32_t one = 1;
        s.Serialize(one);
        tavik::WriteScrambledBlock(s, "nobody");
        WriteQuaternion(s, 0, 0, 0, 1);
        s.Serialize(one);
        tavik::WriteScrambledBlock(s, "nobody");
        uint32_t frames = r.animationFrames;
        uint32_t keys = r.animationKeys;
        s.Serialize(frames);
        s.Serialize(keys);
        // Animation frames count from 1, so the key of frame 0 is outside the table and has to
        // raise a warning; frame 2 is an ordinary key.
        for (uint32_t frame : {0u, 2u}) {
            s.Serialize(frame);
            WriteQuaternion(s, 0, 0, 1, 0);
        }
        s.Serialize(one);
        tavik::WriteScrambledBlock(s, "picture");
        s.Begin();
        float depth = 60.0f;
        s.Serialize(depth);
        s.End();
        s.Serialize(one);
        tavik::WriteScrambledBlock(s, "movie");
        s.Begin();
        uint32_t depthFrames = 6;
        uint32_t depthKeys = r.depthKeys;
        s.Serialize(depthFrames);
        s.Serialize(depthKeys);
        // The same keys as in the text form of the provider: over 6 frames they give 4, 4, 8, 8,
        // 8, 8.
        for (auto [frame, value] : {std::pair<uint32_t, float>{2, 4.0f}, {5, 8.0f}}) {
            s.Serialize(frame);
            s.Serialize(value);
        }
        s.End();
        s.End();
    });
}

std::unique_ptr<tavik::Resource> ReadPanel(tavik_test::Format format, const std::string& bytes)
{
    std::unique_ptr<tavik::Resource> panel;
    tavik_test::Read(format, bytes, [&panel](oxa::Serializer& s) {
        // Create returns a bare pointer, which is owned from here on. If reading throws, nothing
        // is assigned and the exception goes on to the test.
        panel.reset(tavik::ResourceLoader::Create(PanelResource::ResourceID(), s));
    });
    return panel;
}

} // namespace

class PanelLoadingTest : public PanelFixture {};

TEST_F(PanelLoadingTest, BinaryRecordBuildsThePanelWithItsLayerRules)
{
    tavik_test::WarningRecorder warnings;
    for (const tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        // The layer follows from the distance: 12 falls into layer 5, while 10 still belongs to
        // layer 4.
        for (const auto& [distance, layer] : {std::pair<float, uint32_t>{12.0f, 5}, {10.0f, 4}}) {
            Record record;
            record.distance = distance;
            if (format == tavik_test::Format::Native)
                tavik_test::KeepResourceFileSeed("panel-with-depth-providers.bin", PanelResource::ResourceID(),
                                                 PanelRecord(format, record));
            std::unique_ptr<tavik::Resource> read = ReadPanel(format, PanelRecord(format, record));
            ASSERT_NE(nullptr, read);
            auto* panel = static_cast<PanelResource*>(read.get());
            EXPECT_STREQ("p", panel->GetName());
            EXPECT_EQ(layer, panel->GetLayerIndex());
            EXPECT_EQ(tavik::Node::LAYER_NODE_PANEL, panel->GetLayerNodeType());
            // The priority is the distance in hundredths: 1200 for 12 and 1000 for 10.
            EXPECT_EQ(static_cast<int32_t>(distance * 100.0f), panel->GetRenderTask()->GetTransparencyPriority());
            EXPECT_TRUE(panel->IsSortedUsingPriority());
            EXPECT_FALSE(panel->IsVisible());
            EXPECT_FALSE(panel->AreCollisionEventsEnabled());
            // "nobody" matches no state, as the record has no container, and the animation is
            // found under null.
            const PanelResource::Animation* animation = panel->FindAnimation(nullptr);
            ASSERT_NE(nullptr, animation);
            // The size is the number of frames, not of the two keys written.
            EXPECT_EQ(3u, animation->size());
            EXPECT_EQ(2u, panel->GetDepthProviders().GetProviderCount());
            auto* animated = dynamic_cast<tavik::DepthProviderAnimate*>(panel->GetDepthProviders().FindProvider("movie"));
            ASSERT_NE(nullptr, animated);
            EXPECT_EQ((std::vector<float>{4, 4, 8, 8, 8, 8}), animated->GetDepths());
            EXPECT_FLOAT_EQ(4.0f, animated->GetCurrentDepth());
        }
    }
    EXPECT_TRUE(warnings.Contains("frame 0"));
}

TEST_F(PanelLoadingTest, CorruptCountsAreRefusedBeforeAllocating)
{
    tavik_test::WarningRecorder warnings;
    Record zero;
    zero.nx = 0;
    // Zero subdivisions are not refused: the panel is still made and only a warning tells of it.
    // The counts further down are treated more strictly.
    EXPECT_NE(nullptr, ReadPanel(tavik_test::Format::Native, PanelRecord(tavik_test::Format::Native, zero)));
    EXPECT_TRUE(warnings.Contains("subdivisions"));
    Record keys;
    keys.animationKeys = 0x40000000u;
    Record frames;
    frames.animationFrames = 0xFFFFFFFFu;
    Record depthKeys;
    depthKeys.depthKeys = 0x7FFFFFFFu;
    // Each record has a single count that is far too large, so a throw can be put down to that
    // field.
    for (const Record& bad : {keys, frames, depthKeys}) {
        // Built outside the expectation, so that only the reading can satisfy it and not an
        // exception from the writing.
        const std::string bytes = PanelRecord(tavik_test::Format::Native, bad);
        EXPECT_THROW(ReadPanel(tavik_test::Format::Native, bytes), oxa::Exception);
    }
    // A record cut short is an error, never a crash.
    const std::string whole = PanelRecord(tavik_test::Format::Native, Record());
    // The cuts fall near the start, in the middle and just before the end, where only 3 bytes are
    // lost. Any exception type will do, since the place of the cut may decide which check fails.
    for (size_t cut : {size_t(20), whole.size() / 2, whole.size() - 3})
        EXPECT_ANY_THROW(ReadPanel(tavik_test::Format::Native, whole.substr(0, cut))) << cut;
}

TEST_F(PanelLoadingTest, PanelsAreRegisteredByClassAndTypeName)
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    // Binary records find their factory by number, text entries by type name; existing data
    // depends on both staying as they are.
    EXPECT_NE(nullptr, loader.FindBinaryFactory(27));
    EXPECT_NE(nullptr, loader.FindTextFactory("panel"));
}

TEST_F(PanelLoadingTest, TextEntryLeavesThePanelAsItIs)
{
    tavik_test::Description entry("resource(panel, p);");
    std::unique_ptr<tavik::Resource> panel(tavik::ResourceLoader::Instance().CreateResource(entry.Entry()));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(PanelResource::GetStaticType(), panel->GetType());
    // The entry yields a bare panel of the right type. Its plane, and with it the render task, is
    // missing because no parameters were loaded.
    EXPECT_EQ(nullptr, static_cast<PanelResource*>(panel.get())->GetRenderTask());
}
