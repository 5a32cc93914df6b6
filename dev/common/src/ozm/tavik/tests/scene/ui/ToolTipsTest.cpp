/*
 * Tests tool tips that appear when the cursor enters a target and fade away when it leaves. A tip
 * carries only its target's name until Activate looks it up in the global context; after that,
 * cursor events on the target start a fade and the engine's frame signal moves the alpha along.
 * Most tests build the tip from a record written by hand, others from its constructor or from a
 * menu text. SetUp places the targets first, since an Activate without a usable target leaves the
 * tip hidden for good.
 */
#include "WidgetSceneFixture.h"

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/ToolTips.h>

#include <memory>
#include <string>

namespace tavik_widget_test {
namespace {

using tavik::ToolTips;

// The record of a tool tip: a text widget's record, then its target's name.
std::string ToolTipsRecord(const std::string& target)
{
    // The field order is the format: the loader reads the text widget's part first, so the target
    // has to stay last.
    return tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        tavik_test::WriteWidgetFrame(s, "hint", 0.2f, 0.3f, 0.4f, 0.1f);
        tavik::WriteScrambledBlock(s, "serif");
        float fontHeight = 0.5f;
        s.Serialize(fontHeight);
        s.Begin();
        // One variable is written three times, which makes the colour white.
        float one = 1.0f;
        s.Serialize(one);
        s.Serialize(one);
        s.Serialize(one);
        s.End();
        bool background = false;
        s.Serialize(background);
        uint32_t alignment = 1;
        s.Serialize(alignment);
        tavik::WriteScrambledBlock(s, "null");
        float blink = 0.0f;
        s.Serialize(blink);
        tavik::WriteScrambledBlock(s, target);
        s.End();
    });
}

// A widget "target" and a geometry "stone" of the global context, which
// tool tips follow.
class ToolTipsTest : public WidgetSceneFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it loads the global context that the two targets are added
        // to.
        WidgetSceneFixture::SetUp();
        m_Target = new tavik::Widget2D();
        m_Target->SetName("target");
        ASSERT_TRUE(Global()->AddResource(m_Target));
        m_Stone = new tavik::GeometryResource();
        m_Stone->SetName("stone");
        ASSERT_TRUE(Global()->AddResource(m_Stone));
    }

    // Turns a record into a tool tip that m_Widgets owns. The returned pointer is good until
    // TearDown, and the tip is not activated yet, so its target is still unresolved.
    ToolTips* Read(const std::string& target)
    {
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(Format::Native, ToolTipsRecord(target), [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(ToolTips::ResourceID(), s));
        });
        // An ASSERT would not compile here, as it returns without a value and this method has to
        // return a pointer.
        EXPECT_NE(read, nullptr);
        m_Widgets.emplace_back(static_cast<tavik::Widget*>(read.release()));
        return static_cast<ToolTips*>(m_Widgets.back().get());
    }

    tavik::Widget2D* m_Target = nullptr;       // held by the global context
    tavik::GeometryResource* m_Stone = nullptr; // likewise
};

// Plays a table of cursor events and frames. Entering shows the tip at its current alpha, and each
// 50 ms frame changes it by 0.25, so a full fade takes 200 ms. Leaving at 0.5 goes down from
// there, reaching 0 after two frames instead of jumping to 1 first.
TEST_F(ToolTipsTest, FadesInOverItsTargetAndOutFromTheAlphaReached)
{
    ToolTips* tip = Read("global.target");
    EXPECT_EQ(tip->GetTargetName(), "global.target");
    EXPECT_FLOAT_EQ(tip->GetPosition().x, 0.2f);
    tip->Activate();
    EXPECT_EQ(tip->GetTarget(), m_Target);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_FALSE(tip->IsFading());

    struct Step {
        const char* action; // "enter", "leave" or a frame of 50 ms
        float alpha;
        bool visible;
        bool fading;
    };
    const Step steps[] = {
        {"enter", 0.0f, true, true},  {"frame", 0.25f, true, true}, {"frame", 0.5f, true, true},
        {"leave", 0.5f, true, true},  {"frame", 0.25f, true, true}, {"frame", 0.0f, false, false},
        {"enter", 0.0f, true, true},  {"frame", 0.25f, true, true}, {"frame", 0.5f, true, true},
        {"frame", 0.75f, true, true}, {"frame", 1.0f, true, false}, {"frame", 1.0f, true, false},
    };
    for (const Step& step : steps) {
        // Made a string so that the comparisons look at the characters and not at the pointers.
        const std::string action = step.action;
        if (action == "enter")
            m_Target->CursorEnter();
        else if (action == "leave")
            m_Target->CursorLeave();
        else
            Tick(50);
        EXPECT_NEAR(tip->GetBlendAlpha(), step.alpha, 1e-5f);
        EXPECT_EQ(tip->IsVisible(), step.visible);
        EXPECT_EQ(tip->IsFading(), step.fading);
    }
}

// Showing a parent normally shows its children, but a tool tip answers only if the cursor is over
// it. Hiding the parent hides it in either case.
TEST_F(ToolTipsTest, AParentMadeVisibleDoesNotRevealItsToolTip)
{
    ToolTips* tip = Read("global.target");
    tip->Activate();
    tavik::Widget2D parent;
    parent.AddChild(tip);
    parent.Visible(true);
    EXPECT_FALSE(tip->IsVisible());
    // Only while the cursor is over the tool tip itself.
    tip->IsCursorOver(true);
    parent.Visible(true);
    EXPECT_TRUE(tip->IsVisible());
    parent.Visible(false);
    EXPECT_FALSE(tip->IsVisible());
    // The parent is a local and m_Widgets owns the tip, so the two are separated before the parent
    // is destroyed.
    parent.RemoveChild(tip);
}

TEST_F(ToolTipsTest, FollowsAGeometryOrNothing)
{
    ToolTips* stone = Read("global.stone");
    stone->Activate();
    m_Stone->CursorEnter();
    EXPECT_TRUE(stone->IsVisible());
    EXPECT_TRUE(stone->IsFading());

    // "global.nothing" does not exist, and "global.normal" is one of the fixture's textures, which
    // is found but cannot be followed.
    for (const char* name : {"global.nothing", "global.normal", ""}) {
        SCOPED_TRACE(name);
        ToolTips* tip = Read(name);
        // Created after Read, so that only warnings from Activate are counted, and anew for each
        // name.
        tavik_test::WarningRecorder warnings;
        tip->Activate();
        EXPECT_EQ(warnings.Count(), 1u);
        EXPECT_EQ(tip->GetTarget(), nullptr);
        m_Target->CursorEnter();
        m_Stone->CursorEnter();
        // Far longer than the 200 ms of a full fade, so a tip that had started one would be
        // visible by now.
        Tick(500);
        EXPECT_FALSE(tip->IsVisible());
    }
}

// The constructor takes the font, width, height and relative font height in this order; the three
// different numbers would expose a mix-up.
TEST_F(ToolTipsTest, MadeInCodeItIsALeftAlignedTextWidgetWithoutBackground)
{
    ToolTips tip("serif", 0.4f, 0.1f, 0.5f);
    EXPECT_FLOAT_EQ(tip.GetWidth(), 0.4f);
    EXPECT_FLOAT_EQ(tip.GetHeight(), 0.1f);
    EXPECT_FLOAT_EQ(tip.GetRelativeFontHeight(), 0.5f);
    EXPECT_EQ(tip.GetAlignment(), orvo_tools::Page::ALIGNMENT_LEFT);
    EXPECT_EQ(tip.GetBackground(), nullptr);
}

// The menu form lists the target behind the blink entry and before the children, so a wrong order
// would also lose the child checked at the end.
TEST_F(ToolTipsTest, ReadsItsTargetAfterTheTextWidgetsEntries)
{
    oxa::test::TempFolder folder("tooltips");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{hint:tooltips position(vector2, 0.1, 0.2) width(f32, 0.3) height(f32, 0.1) font(string, serif)\n"
                "  size(f32, 0.5) color(vector3, 1, 1, 1) background(bool, false) align(string, left)\n"
                "  text(string, null) blink(f32, 0) target(string, global.target)\n"
                "  {inner:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n}\n");
    ASSERT_NE(menu, nullptr);
    auto* tip = static_cast<ToolTips*>(menu->FindResource("hint"));
    ASSERT_TRUE(tip && tip->IsInstanceOf(ToolTips::GetStaticType()));
    EXPECT_EQ(tip->GetTargetName(), "global.target");
    EXPECT_FLOAT_EQ(tip->GetWidth(), 0.3f);
    ASSERT_EQ(tip->GetChildren().size(), 1u);
    EXPECT_STREQ(tip->GetChildren()[0]->GetName(), "inner");
}

} // namespace
} // namespace tavik_widget_test
