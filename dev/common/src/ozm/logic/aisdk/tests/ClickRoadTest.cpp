#include "world/Listener.h"
#include "world/World.h"

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/WindowManager.h>

#include <ozm_tavik_test/PickingFixture.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Calls = std::vector<std::string>;
using tavik::GeometryResource;

// The road of one click as the user controls walk it: the hotspots under the
// cursor first, then, when none of them took it, the widgets. The hotspots
// are squares of the picking scene that belong to the global context of a
// test world, so that the logic reaches them by name, and are activated
// there as a loaded node activates its geometries, which makes them pickable.
class ClickRoadTest : public tavik_picking_test::PickingFixture {
protected:
    void SetUp() override
    {
        PickingFixture::SetUp();
        ASSERT_TRUE(m_World.Open());
        m_World.Start();
        tavik::WindowManager::DestroySingletonInstance();
        ai::CollisionGetSignalGeometryResourceClick().Connect(m_Offered);
        ai::CollisionGetSignalActionMiss().Connect(m_Miss);

        m_Button = new tavik::Button();
        m_Button->SetName("button");
        m_Button->SetPosition(oxa::Vector2(0.3f, 0.3f));
        m_Button->SetDimension(0.4f, 0.4f);
        m_Button->SignalClick.Connect(m_WidgetClick);
        World::Manager()->GetGlobalContext()->AddResource(m_Button);
    }
    void TearDown() override
    {
        if (m_ButtonShown)
            tavik::WindowManager::GetSingletonInstance()->RemoveTopLevelWidget(m_Button);
        tavik::WindowManager::DestroySingletonInstance();
        // The geometries go with their context, after the manager that holds
        // them: nothing is left pointing at them.
        tavik::CCollisionManager::DestroySingletonInstance();
        m_World.Close();
        PickingFixture::TearDown();
    }

    GeometryResource* Keep(std::unique_ptr<GeometryResource> geometry) override
    {
        World::Manager()->GetGlobalContext()->AddResource(geometry.get());
        geometry->Activate();
        return geometry.release();
    }

    // A hotspot on the ray at `distance` (or aside, across it, by `x`) whose
    // click the logic hears, answering with `action` (handled, stop).
    ResPtr Hotspot(const char* name, float distance, uint32_t priority = 0, std::function<void(bool&, bool&)> action = {},
                   float x = 0.0f)
    {
        Square(name, x, 0.0f, distance);
        ResPtr handle(("global." + std::string(name)).c_str());
        ai::GeometrySetCollisionPriority(handle, priority);
        m_Actions[name] = std::move(action);
        auto& listener = m_Listeners.emplace_back(std::make_unique<ClickListener>(
            [this](tavik::Resource* r, bool& handled, bool& stop) {
                m_Calls.push_back(std::string("click ") + r->GetName());
                if (const auto& action = m_Actions[r->GetName()])
                    action(handled, stop);
            }));
        ai::GeometryGetSignalCursorClick(handle).Connect(*listener);
        return handle;
    }

    // The widget lies under the cursor too, and takes every click it gets.
    void ShowButton()
    {
        tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
        windows->AddTopLevelWidget(m_Button);
        m_ButtonShown = true;
        windows->RefreshPositions();
        windows->DoFrame();
    }

    // One click down the road; what heard it, then who took it.
    Calls Click()
    {
        if (ai::CollisionProcessMouseClick())
            m_Calls.emplace_back("taken by a hotspot");
        else if (ai::WidgetProcessMouseClick())
            m_Calls.emplace_back("taken by a widget");
        else
            m_Calls.emplace_back("taken by nobody");
        return std::exchange(m_Calls, {});
    }

    static Calls Intersections()
    {
        ozm_base::StringList names;
        ai::CollisionGetCurrentIntersections(names);
        return Calls(names.begin(), names.end());
    }

    static void Handle(bool& handled, bool&) { handled = true; }
    static void Stop(bool&, bool& stop) { stop = true; }
    static void HandleAndStop(bool& handled, bool& stop) { handled = stop = true; }

    using ClickListener = FunctionListener<tavik::Resource*, bool&, bool&>;

    World m_World;
    tavik::Button* m_Button = nullptr;
    bool m_ButtonShown = false;
    Calls m_Calls;
    std::map<std::string, std::function<void(bool&, bool&)>> m_Actions;
    std::vector<std::unique_ptr<ClickListener>> m_Listeners;
    FunctionListener<tavik::Resource*, bool, bool> m_Offered{[this](tavik::Resource* r, bool handled, bool stop) {
        m_Calls.push_back(std::string("offered ") + r->GetName() + (handled ? " handled" : "") + (stop ? " stop" : ""));
    }};
    FunctionListener<> m_Miss{[this] { m_Calls.emplace_back("miss"); }};
    FunctionListener<tavik::Resource*, bool&, bool&> m_WidgetClick{[this](tavik::Resource*, bool& handled, bool&) {
        m_Calls.emplace_back("widget click");
        handled = true;
    }};
};

TEST_F(ClickRoadTest, HotspotsHearTheClickByPriorityThenDistanceAndTheWidgetsOnlyWhenNoneTookIt)
{
    Hotspot("near", kDistance, 2);
    Hotspot("middle", 2 * kDistance, 2);
    Hotspot("far", 3 * kDistance, 1);
    Hotspot("aside", kDistance, 0, {}, 10.0f);
    ShowButton();
    Frame();
    EXPECT_EQ(Intersections(), (Calls{"global.far", "global.near", "global.middle"}));

    struct Case {
        const char* what;
        std::map<std::string, std::function<void(bool&, bool&)>> actions;
        Calls heard;
    };
    const Case cases[] = {
        {"nobody takes it: every hotspot hears it, then the widget",
         {},
         {"click far", "offered far", "click near", "offered near", "click middle", "offered middle", "miss",
          "widget click", "taken by a widget"}},
        {"handled without stopping: those behind still hear it, the widget does not",
         {{"near", Handle}},
         {"click far", "offered far", "click near", "offered near handled", "click middle", "offered middle handled",
          "taken by a hotspot"}},
        {"stopped without handling: the walk ends, and the widget has its turn",
         {{"far", Stop}},
         {"click far", "offered far stop", "miss", "widget click", "taken by a widget"}},
        {"handled and stopped by the first",
         {{"far", HandleAndStop}},
         {"click far", "offered far handled stop", "taken by a hotspot"}},
    };
    for (const Case& c : cases) {
        m_Actions = c.actions;
        EXPECT_EQ(Click(), c.heard) << c.what;
    }
}

TEST_F(ClickRoadTest, ASoundHotspotTakesAClickOnlyWhenItIsFirst)
{
    for (const bool soundFirst : {true, false}) {
        SCOPED_TRACE(soundFirst ? "the sound is first" : "the sound is behind");
        ResPtr sound = Hotspot(soundFirst ? "sound_a" : "sound_b", kDistance, soundFirst ? 0 : 5);
        ResPtr door = Hotspot(soundFirst ? "door_a" : "door_b", 2 * kDistance, 3);
        ai::GeometrySetCollisionIsSound(sound, true);
        Frame();
        const std::string soundName = sound.GetPtr()->GetName();
        const std::string doorName = door.GetPtr()->GetName();
        if (soundFirst) {
            EXPECT_EQ(Click(), (Calls{"click " + soundName, "offered " + soundName, "click " + doorName,
                                      "offered " + doorName, "miss", "taken by nobody"}));
        } else {
            EXPECT_EQ(Click(), (Calls{"click " + doorName, "offered " + doorName, "miss", "taken by nobody"}));
        }
        ai::HotspotEnable(sound, false);
        ai::HotspotEnable(door, false);
    }
}

TEST_F(ClickRoadTest, AClickBesideEveryHotspotOrOnADisabledOneIsAMiss)
{
    ResPtr door = Hotspot("door", kDistance, 0, HandleAndStop);
    Hotspot("aside", kDistance, 0, HandleAndStop, 10.0f);
    ShowButton();
    Frame();
    EXPECT_EQ(Intersections(), (Calls{"global.door"}));
    EXPECT_EQ(Click(), (Calls{"click door", "offered door handled stop", "taken by a hotspot"}));

    // A block's first command disables the hotspot it runs for: the next
    // click is the widgets' until it is enabled again.
    ai::HotspotEnable(door, false);
    Frame();
    EXPECT_EQ(Intersections(), Calls{});
    EXPECT_EQ(Click(), (Calls{"miss", "widget click", "taken by a widget"}));
    ai::HotspotEnable(door, true);
    Frame();
    EXPECT_EQ(Click(), (Calls{"click door", "offered door handled stop", "taken by a hotspot"}));

    // The cursor moved off every hotspot and every widget.
    Cursor(oxa::Vector2(0.95f, 0.95f));
    tavik::WindowManager::GetSingletonInstance()->RefreshPositions();
    tavik::WindowManager::GetSingletonInstance()->DoFrame();
    Frame();
    EXPECT_EQ(Intersections(), Calls{});
    EXPECT_EQ(Click(), (Calls{"miss", "taken by nobody"}));
}

} // namespace
} // namespace ai_test
