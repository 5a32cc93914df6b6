/*
 * Runs panels in contexts entered with small generated quality tables and checks what the value
 * found for a panel does to it. A table line holds one value for each of three quality levels, and
 * the level given to Enter picks the column. The value takes effect when a state is selected: it
 * decides whether the panel is shown, whether the state becomes current and whether the videos of
 * a material are frozen. Each test enters its context before it makes panels.
 */
#include "scene/panel/PanelContextFixture.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace tavik_panel_test {
namespace {

using tavik::PanelResource;
using tavik::Video;

class PanelQualityTest : public PanelContextFixture {
protected:
    // Builds one table line, ended by a newline so that several can be joined with +. The three
    // numbers are the values for levels 0, 1 and 2 in that order.
    static std::string Entry(const char* name, int full, int reduced, int lowest)
    {
        return "entry(\"" + FullName(name) + "\", " + std::to_string(full) + ", " + std::to_string(reduced) + ", " +
               std::to_string(lowest) + ")\n";
    }

    // A material state of the panel whose picture is a video of the context.
    tavik::MaterialResource* MaterialWithVideo(PanelResource* panel, Video*& video)
    {
        video = new Video();
        // The panel's name goes into the video's, so the videos of several panels in one context
        // stay distinct: full_clip, frozen_clip, disabled_clip.
        video->SetName((std::string(panel->GetName()) + "_clip").c_str());
        // The video goes to the context and not among the panel's states, so the panel can reach
        // it only through the material.
        Current().AddResource(video);
        auto* material = new tavik::BlenderResource();
        material->SetName("blend");
        panel->GetStatesContainer()->AddChild(material);
        material->SetSources({video}, {});
        material->Initialize({video}, {});
        return material;
    }
};

TEST_F(PanelQualityTest, TheQualityValueDecidesWhatAStateChangeDoes)
{
    // Each entry repeats its value in all three columns, so the outcome does not hang on the
    // level.
    Enter(0, Entry("full", 0, 0, 0) + Entry("frozen", 1, 1, 1) + Entry("disabled", 2, 2, 2));
    struct Case {
        const char* name;
        uint32_t quality;
        bool shown;
        bool videoFrozen;
    };
    const Case cases[] = {
        {"full", PanelResource::QUALITY_VALUE_FULL, true, false},
        {"frozen", PanelResource::QUALITY_VALUE_FROZEN, true, true},
        {"disabled", PanelResource::QUALITY_VALUE_DISABLED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelResource* panel = MakePanel(c.name);
        EXPECT_EQ(panel->GetQualityValue(), c.quality);
        Video* video = nullptr;
        tavik::MaterialResource* material = MaterialWithVideo(panel, video);
        tavik::TextureResource* picture = AddTexture(panel, "picture");
        // Starts from the opposite of the expected visibility, so the check after SetState cannot
        // pass on a value left from before.
        panel->Visible(!c.shown);

        panel->SetState(static_cast<tavik::Resource*>(material));
        EXPECT_EQ(panel->IsVisible(), c.shown);
        // Only a disabled panel keeps its state: it is merely hidden.
        EXPECT_EQ(panel->GetCurrentState(), c.shown ? material : nullptr);
        // A disabled panel does not take the state up, so its video is left unfrozen too.
        EXPECT_EQ(video->Frozen(), c.videoFrozen);

        // A texture state freezes nothing and follows the same rule.
        panel->SetState(static_cast<tavik::Resource*>(picture));
        EXPECT_EQ(panel->IsVisible(), c.shown);
        EXPECT_EQ(panel->GetCurrentState(), c.shown ? picture : nullptr);
    }
}

// A panel's activation shows its current state again, but leaves a panel
// hidden before it (by logic that its context activated first) hidden.
TEST_F(PanelQualityTest, ActivationKeepsAPanelHiddenBeforeItHidden)
{
    Enter(0, Entry("shown", 0, 0, 0) + Entry("hidden", 0, 0, 0));
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        PanelResource* panel = MakePanel(visible ? "shown" : "hidden");
        tavik::TextureResource* picture = AddTexture(panel, "picture");
        panel->SetState(static_cast<tavik::Resource*>(picture));
        panel->Deactivate();
        // Set between Deactivate and Activate, so that Activate is the only call left that could
        // change it before the check.
        panel->Visible(visible);
        panel->Activate();
        EXPECT_EQ(panel->IsVisible(), visible);
        EXPECT_EQ(panel->GetCurrentState(), picture);
    }
}

TEST_F(PanelQualityTest, TheEnginesQualityLevelPicksTheDatabaseColumn)
{
    const uint32_t expected[] = {PanelResource::QUALITY_VALUE_FULL, PanelResource::QUALITY_VALUE_FROZEN,
                                 PanelResource::QUALITY_VALUE_DISABLED};
    for (uint32_t level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        Enter(level, Entry("p", 0, 1, 2));
        PanelResource* panel = MakePanel("p");
        PanelResource* unlisted = MakePanel("unlisted");
        EXPECT_EQ(panel->GetQualityValue(), expected[level]);
        // A panel the table does not name counts as full quality at each of the three levels.
        EXPECT_EQ(unlisted->GetQualityValue(), PanelResource::QUALITY_VALUE_FULL);
        tavik::TextureResource* picture = AddTexture(panel, "picture");
        panel->SetState(static_cast<tavik::Resource*>(picture));
        EXPECT_EQ(panel->IsVisible(), level != 2);
        // The singleton goes away so that the next Enter can start afresh at another level. The
        // pointers of this round must not be used after this.
        tavik::ResourceManager::DestroySingletonInstance();
    }
}

} // namespace
} // namespace tavik_panel_test
