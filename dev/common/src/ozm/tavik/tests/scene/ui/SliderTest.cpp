/*
 * Checks a slider that ties a knob widget to a rail in the scene: the rail holds the position, and
 * the knob is kept centred on the rail's projected screen point. Rail and knob live in the global
 * context and are looked up by name when the slider is activated, so SetUp creates them before any
 * slider is read. Position changes then run from the slider to the rail and on to the knob and the
 * signals, while a click on the knob grabs the rail.
 */
#include "scene/rail/RailFixture.h"

#include <ozm_tavik_test/FunctionSlot.h>
#include "TavikTestUtil.h"
#include "ui/WidgetFixture.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/WidgetCreator.h>
#include <ozm_tavik/WindowManager.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavik_rail_test {
namespace {

using tavik::Slider;
using tavik_test::Format;
using PositionSlot = tavik_test::FunctionSlot<tavik::Resource*, float>;

// A rail "rail" running left to right across the view and a knob widget
// "knob", both of the global context.
class SliderTest : public RailFixture {
protected:
    void SetUp() override
    {
        RailFixture::SetUp();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(global, nullptr);
        // Ownership leaves the smart pointer here and passes to the context with AddResource
        // below.
        m_Rail = Rail(Line()).release();
        ASSERT_NE(m_Rail, nullptr);
        ASSERT_TRUE(global->AddResource(m_Rail));
        m_Knob = new tavik::Widget2D();
        m_Knob->SetName("knob");
        // Half of this size, 0.05 by 0.02, is the offset used in Centred; the two must be changed
        // together.
        m_Knob->SetDimension(0.1f, 0.04f);
        ASSERT_TRUE(global->AddResource(m_Knob));
    }
    void TearDown() override
    {
        // The slider goes before the resource manager, which holds the rail and knob it is tied
        // to.
        m_Slider.reset();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::WindowManager::DestroySingletonInstance();
        RailFixture::TearDown();
    }

    // Writes a positional record without a position or size, which is why the slider's width is 0
    // after reading. Each call replaces m_Slider, so a pointer from an earlier call is dangling
    // afterwards.
    Slider* Read(const std::string& rail, const std::string& knob)
    {
        const std::string record = tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            tavik::WriteResourceFields(s, "volume");
            tavik::WriteScrambledBlock(s, rail);
            tavik::WriteScrambledBlock(s, knob);
            uint32_t children = 0;
            s.Serialize(children);
            s.End();
        });
        tavik_test::Read(Format::Native, record, [&](oxa::Serializer& s) {
            m_Slider.reset(static_cast<Slider*>(tavik::ResourceLoader::Create(Slider::ResourceID(), s)));
        });
        EXPECT_NE(m_Slider, nullptr);
        return m_Slider.get();
    }

    // Where the knob's top-left corner stands when it is centred on the
    // rail at `position`.
    oxa::Vector2 Centred(float position) const
    {
        oxa::Vector2 point;
        EXPECT_TRUE(m_Rail->GetScreenPosition(point, position));
        // A widget's position is its top-left corner, so half the knob's size is taken off the
        // rail's point. A rail point at 0.5, 0.5 would give 0.45, 0.48.
        return point - oxa::Vector2(0.05f, 0.02f);
    }
    void ExpectKnobAt(const oxa::Vector2& expected) const
    {
        // Compared with a small tolerance, as the expected place comes from a projection and a
        // subtraction in floats.
        EXPECT_NEAR(m_Knob->GetPosition().x, expected.x, 1e-5f);
        EXPECT_NEAR(m_Knob->GetPosition().y, expected.y, 1e-5f);
    }

    tavik_test::WarningRecorder m_Warnings;
    tavik::RailResource* m_Rail = nullptr; // held by the global context
    tavik::Widget2D* m_Knob = nullptr;     // likewise
    std::unique_ptr<Slider> m_Slider;
};

TEST_F(SliderTest, TheKnobFollowsTheRailAndTheChangesAreReported)
{
    Slider* slider = Read("global.rail", "global.knob");
    EXPECT_EQ(slider->GetRailName(), "global.rail");
    EXPECT_EQ(slider->GetWidth(), 0.0f);
    // Set before activation, to show that the slider takes over the rail's present position
    // instead of resetting it.
    m_Rail->SetControlPoint(0.25f);
    slider->Activate();
    EXPECT_EQ(slider->GetButton(), m_Knob);
    ExpectKnobAt(Centred(0.25f));

    std::vector<std::pair<tavik::Resource*, float>> changes;
    PositionSlot changed([&](tavik::Resource* sender, float p) { changes.emplace_back(sender, p); });
    slider->SignalPositionChange.Connect(changed);
    slider->SetSliderPosition(0.5f);
    EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 0.5f);
    // Exactly one report for one change, with the slider as sender and not the rail.
    EXPECT_EQ(changes, (std::vector<std::pair<tavik::Resource*, float>>{{slider, 0.5f}}));
    ExpectKnobAt(Centred(0.5f));

    // A new projection of the rail re-centres the knob.
    m_Knob->SetPosition(oxa::Vector2(0.9f, 0.9f));
    m_Rail->m_SignalFOVChanged.Emit(m_Rail);
    ExpectKnobAt(Centred(0.5f));
}

// Follows a grab from the knob's click to the rail's release. The single event log fixes the order
// between signals of different objects.
TEST_F(SliderTest, ClickingTheKnobGrabsTheRailAndTheReleaseIsReported)
{
    Slider* slider = Read("global.rail", "global.knob");
    slider->Activate();
    m_Rail->SetControlPoint(0.75f);
    std::vector<std::string> events;
    PositionSlot grabbed([&](tavik::Resource* sender, float p) {
        events.push_back(std::string("grab ") + sender->GetName() + " " + std::to_string(p));
    });
    PositionSlot released([&](tavik::Resource* sender, float p) {
        events.push_back(std::string("released ") + sender->GetName() + " " + std::to_string(p));
    });
    tavik_test::FunctionSlot<tavik::Resource*> cursorGrab(
        [&](tavik::Resource* rail) { events.push_back(std::string("cursor ") + rail->GetName()); });
    tavik_test::FunctionSlot<tavik::Resource*, bool&, bool&> later(
        [&](tavik::Resource*, bool&, bool&) { events.emplace_back("later click slot"); });
    slider->SignalGrab.Connect(grabbed);
    slider->SignalReleased.Connect(released);
    tavik::CCursorManager::GetSingletonInstance()->GetSignalGrabRail().Connect(cursorGrab);
    // Connected with 2 so as to come after the slider's own slot. That slot sets stop, so this one
    // must not run, and its text is missing from the expected events.
    m_Knob->SignalClick.Connect(later, 2);

    bool handled = false;
    bool stop = false;
    // Clicks the knob directly, without cursor position or window manager, so that both flags can
    // be read back.
    m_Knob->CursorClick(handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(m_Rail->IsGrabbed());
    m_Rail->Release();
    // The senders differ: the grab names the knob, the release names the slider. The numbers go
    // through the same to_string on both sides, so their formatting cannot cause a mismatch.
    EXPECT_EQ(events, (std::vector<std::string>{"cursor rail", "grab knob " + std::to_string(0.75f),
                                                "released volume " + std::to_string(0.75f)}));
}

TEST_F(SliderTest, WithoutRailOrKnobTheSliderIsInert)
{
    struct Case {
        const char* rail;
        const char* knob;
    };
    // Two cases name something that does not exist, and two name an existing resource of the wrong
    // type: a widget as the rail, then a rail as the knob. One good name does not help, since the
    // slider needs both.
    for (const Case& c : {Case{"global.nothing", "global.knob"}, Case{"global.rail", "global.nothing"},
                          Case{"global.knob", "global.knob"}, Case{"global.rail", "global.rail"}}) {
        SCOPED_TRACE(std::string(c.rail) + " " + c.knob);
        tavik_test::WarningRecorder warnings;
        Slider* slider = Read(c.rail, c.knob);
        // A place off the rail that serves as a marker: whatever is tried below, the knob must
        // still be here at the end of the round.
        m_Knob->SetPosition(oxa::Vector2(0.9f, 0.9f));
        slider->Activate();
        EXPECT_EQ(warnings.Count(), 1u);
        EXPECT_EQ(slider->GetButton(), nullptr);
        EXPECT_EQ(slider->GetSliderPosition(), 0.0f);
        slider->SetSliderPosition(0.5f);
        // Moves the real rail as well, so that a slider which had connected to the rail in spite
        // of its missing knob would be caught.
        m_Rail->SetControlPoint(0.3f);
        bool handled = false;
        bool stop = false;
        m_Knob->CursorClick(handled, stop);
        // An untouched pair of flags shows that the inert slider has not attached itself to the
        // knob's click.
        EXPECT_FALSE(handled || stop);
        ExpectKnobAt(oxa::Vector2(0.9f, 0.9f));
    }

    // Described in text, a slider names neither.
    oxa::test::TempFolder folder("slider");
    tavik_test::WarningRecorder warnings;
    std::unique_ptr<tavik::Resource> file(tavik_test::LoadWidgetFile(
        folder, "{volume:slider position(vector2, 0.1, 0.2) width(f32, 0.5) height(f32, 0.1)}\n"));
    ASSERT_NE(file, nullptr);
    auto* slider = static_cast<Slider*>(file->FindResource("volume"));
    ASSERT_TRUE(slider && slider->IsInstanceOf(Slider::GetStaticType()));
    // Unlike the record above, the text does carry a position and size, and these are read even
    // though no rail or knob is named.
    EXPECT_FLOAT_EQ(slider->GetWidth(), 0.5f);
    slider->Activate();
    EXPECT_EQ(slider->GetRail(), nullptr);
    // With no rail name to report, the warning is recognised by the slider's own name.
    EXPECT_TRUE(warnings.Contains("volume"));
}

} // namespace
} // namespace tavik_rail_test
