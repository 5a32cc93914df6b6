/*
 * Drives the collision manager's click delivery through simulated frames: squares are placed along
 * the picking ray, Frame() works out what lies under the cursor, and ProcessMouseClick() offers
 * the click to those geometries in order. The slots write into one shared call log, which Take()
 * returns and empties, so each expectation covers just what happened since the previous one. A
 * geometry's own click signal comes first, then the manager's signal for it, and a miss entry ends
 * a click that nobody handled. The later tests change the registered set or destroy geometries
 * while a delivery or a frame is still running.
 */
#include <ozm_tavik_test/PickingFixture.h>

#include <functional>
#include <utility>

namespace tavik_picking_test {
namespace {

using Calls = std::vector<std::string>;

class CollisionClickTest : public PickingFixture {
protected:
    void SetUp() override
    {
        PickingFixture::SetUp();
        Manager().m_SignalGeometryResourceClick.Connect(m_ClickSignal);
        Manager().m_SignalActionMiss.Connect(m_Miss);
    }

    // `geometry` answers a click with `action` (handled, stop), recorded as
    // "click <name>".
    void OnClick(GeometryResource* geometry, std::function<void(bool&, bool&)> action = {})
    {
        // The signal is connected to the slot object itself, so each slot is allocated on its own:
        // when the vector grows, the pointers move but the slots stay where they are.
        ClickSlot* slot = m_ClickSlots
                              .emplace_back(std::make_unique<ClickSlot>([this, action](tavik::Resource* r, bool& handled,
                                                                                      bool& stop) {
                                  // Logged before the action runs, so the entry is in place even
                                  // if the action clears the manager or destroys another geometry.
                                  m_Calls.push_back(std::string("click ") + r->GetName());
                                  if (action)
                                      action(handled, stop);
                              }))
                              .get();
        geometry->GetSignalClick().Connect(*slot);
    }
    Calls Take() { return std::exchange(m_Calls, {}); }

    Calls m_Calls;
    std::vector<std::unique_ptr<ClickSlot>> m_ClickSlots;
    // The flags come by value: this slot reports what the geometry's own slots left in them and
    // has no way to change them.
    ManagerClickSlot m_ClickSignal{[this](tavik::Resource* r, bool handled, bool stop) {
        m_Calls.push_back(std::string("signal ") + r->GetName() + (handled ? " handled" : "") + (stop ? " stop" : ""));
    }};
    EventSlot m_Miss{[this] { m_Calls.emplace_back("miss"); }};
};

TEST_F(CollisionClickTest, ClicksGoByPriorityThenDistanceUntilOneStops)
{
    GeometryResource* near = Square("near", 0.0f, 0.0f, kDistance);
    GeometryResource* middle = Square("middle", 0.0f, 0.0f, 2 * kDistance);
    GeometryResource* far = Square("far", 0.0f, 0.0f, 3 * kDistance);
    GeometryResource* aside = Square("aside", 10.0f);
    // The lower number goes first. With priority 1 the far square leads although it is three times
    // as distant; near and middle tie at 2 and fall back on distance.
    far->SetCollisionPriority(1);
    near->SetCollisionPriority(2);
    middle->SetCollisionPriority(2);
    for (GeometryResource* geometry : {near, middle, far, aside})
        OnClick(geometry);
    Frame();
    EXPECT_EQ(UnderCursor(), (std::vector<std::string>{"far", "near", "middle"}));

    // Nobody handles: every one is offered the click, then the miss.
    EXPECT_FALSE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (Calls{"click far", "signal far", "click near", "signal near", "click middle", "signal middle",
                             "miss"}));

    // The near one handles: the handled value runs on for those behind it.
    m_ClickSlots.clear();
    // Destroying the old slots ended their connections. Without that, each geometry would log its
    // click twice from here on.
    OnClick(far);
    OnClick(near, [](bool& handled, bool&) { handled = true; });
    OnClick(middle);
    // Handling does not end the delivery, so middle is still offered the click. The far square was
    // signalled before near set the flag, so its entry carries no "handled", and the miss entry is
    // gone.
    EXPECT_TRUE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (Calls{"click far", "signal far", "click near", "signal near handled", "click middle",
                             "signal middle handled"}));

    // The far one stops: nothing behind it hears the click.
    m_ClickSlots.clear();
    OnClick(far, [](bool&, bool& stop) { stop = true; });
    OnClick(near);
    // Stopping is not handling: the call still returns false and the miss is still signalled,
    // although the two squares behind were not asked.
    EXPECT_FALSE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (Calls{"click far", "signal far stop", "miss"}));
    EXPECT_FALSE(Manager().GetSignaling());
}

TEST_F(CollisionClickTest, ASoundHotspotIsOfferedTheClickOnlyWhenItComesFirst)
{
    GeometryResource* sound = Square("sound", 0.0f, 0.0f, 2 * kDistance);
    GeometryResource* door = Square("door", 0.0f, 0.0f, kDistance);
    sound->SetCollisionIsSound(true);
    OnClick(sound);
    OnClick(door);
    Frame();
    Manager().ProcessMouseClick();
    // The door is nearer and takes the first place, so the sound in second place is passed over.
    // The miss follows because the door's slot leaves the click unhandled.
    EXPECT_EQ(Take(), (Calls{"click door", "signal door", "miss"}));

    // No Frame() runs between this change and the click, so the click itself has to put the new
    // priority into effect. Once first, the sound does not keep the click from the door.
    sound->SetCollisionPriority(0);
    Manager().ProcessMouseClick();
    EXPECT_EQ(Take(), (Calls{"click sound", "signal sound", "click door", "signal door", "miss"}));
}

TEST_F(CollisionClickTest, NothingUnderTheCursorIsAMiss)
{
    Square("aside", 10.0f);
    Frame();
    EXPECT_FALSE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), Calls{"miss"});
}

TEST_F(CollisionClickTest, AClickAfterTheCursorMovedWithinTheFrameActsWhereTheCursorIsNow)
{
    GeometryResource* door = Square("door");
    OnClick(door, [](bool& handled, bool&) { handled = true; });
    // The frame's test with the cursor off the door; then a move and a
    // press in the same frame, before its next test.
    Cursor(oxa::Vector2(0.95f, 0.95f));
    Frame();
    ASSERT_EQ(UnderCursor(), std::vector<std::string>{});
    Cursor(oxa::Vector2(0.5f, 0.55f));
    // Just this call separates the move from the expectations, so it must repeat the intersection
    // test for the new cursor position. The result also replaces the list that UnderCursor()
    // reads.
    EXPECT_TRUE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (Calls{"click door", "signal door handled"}));
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{"door"});
    // And off it again: a miss, not the door of the last test.
    Cursor(oxa::Vector2(0.95f, 0.95f));
    EXPECT_FALSE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), Calls{"miss"});
}

TEST_F(CollisionClickTest, AClearAskedDuringADeliveryWaitsForItsEnd)
{
    GeometryResource* first = Square("first", 0.0f, 0.0f, kDistance);
    GeometryResource* second = Square("second", 0.0f, 0.0f, 2 * kDistance);
    OnClick(first, [](bool& handled, bool&) {
        EXPECT_TRUE(Manager().GetSignaling());
        // Asked here, in the middle of the walk over the hit geometries, the clear must be put
        // off: second is still offered the click, with the handled flag passed on, and the set is
        // empty once ProcessMouseClick() has returned.
        Manager().Clear();
        handled = true;
    });
    OnClick(second);
    Frame();
    EXPECT_TRUE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (Calls{"click first", "signal first handled", "click second", "signal second handled"}));
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{});

    // A clear asked while the cursor enters waits for the frame's end.
    Manager().Register(first);
    // Marks the square as not hovered, whatever the earlier frame left, so that the next frame
    // counts as an enter and fires the slot connected below.
    first->IsIntersected(false);
    CursorSlot clearing([](tavik::Resource*) { Manager().Clear(); });
    first->GetSignalCursorEnter().Connect(clearing);
    Frame();
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{});
}

TEST_F(CollisionClickTest, DisablingPutsTheSetAsideAndLetsTheHoveredGeometriesGo)
{
    GeometryResource* ahead = Square("ahead");
    GeometryResource* aside = Square("aside", 10.0f);
    Calls left;
    CursorSlot leave([&](tavik::Resource* r) { left.push_back(r->GetName()); });
    ahead->GetSignalCursorLeave().Connect(leave);
    Frame();

    // The leave signal is sent from inside this call rather than by the next frame, so the hovered
    // flag is already down when it returns.
    Manager().DisableAndBackup();
    EXPECT_EQ(left, Calls{"ahead"});
    EXPECT_FALSE(ahead->IsIntersected());
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
    // The intersections stay until the next frame.
    EXPECT_EQ(UnderCursor(), Calls{"ahead"});
    Frame();
    EXPECT_EQ(UnderCursor(), Calls{});

    // A Clear meanwhile leaves the set aside alone.
    Manager().Clear();
    Manager().EnableBackup();
    EXPECT_TRUE(Manager().IsRegistered(ahead));
    EXPECT_TRUE(Manager().IsRegistered(aside));
    Frame();
    EXPECT_EQ(UnderCursor(), Calls{"ahead"});
    // Putting back twice gives an empty set: the set aside was emptied.
    Manager().EnableBackup();
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
}

TEST_F(CollisionClickTest, AnUnregisteredGeometryIsOfferedNothingMore)
{
    GeometryResource* near = Square("near", 0.0f, 0.0f, kDistance);
    GeometryResource* far = Square("far", 0.0f, 0.0f, 2 * kDistance);
    OnClick(near);
    OnClick(far);
    Frame();
    Manager().Unregister(near);
    // Unregistering also takes the geometry out of the current intersections at once, with no
    // frame in between.
    EXPECT_EQ(UnderCursor(), Calls{"far"});
    Manager().ProcessMouseClick();
    EXPECT_EQ(Take(), (Calls{"click far", "signal far", "miss"}));

    // Unregistered during a delivery, a geometry behind is skipped; the
    // delivery runs on.
    Manager().Register(near);
    Frame();
    m_ClickSlots.clear();
    // The near square is served first, so far is gone from the set before its turn comes. Its slot
    // is connected all the same, which makes the missing "click far" entry meaningful.
    OnClick(near, [far](bool&, bool&) { Manager().Unregister(far); });
    OnClick(far);
    Manager().ProcessMouseClick();
    EXPECT_EQ(Take(), (Calls{"click near", "signal near", "miss"}));
    EXPECT_EQ(UnderCursor(), Calls{"near"});
}

TEST_F(CollisionClickTest, AGeometryDestroyedWhileRegisteredIsForgotten)
{
    GeometryResource* near = Square("near", 0.0f, 0.0f, kDistance);
    GeometryResource* far = Square("far", 0.0f, 0.0f, 2 * kDistance);
    GeometryResource* farther = Square("farther", 0.0f, 0.0f, 3 * kDistance);
    // Erasing the owning pointer runs the destructor while the manager is still going through its
    // hits. It must drop the dead entry without touching it and still reach farther, which lies
    // behind.
    OnClick(near, [this, far](bool&, bool&) {
        // Its context unloads in the middle of the click.
        std::erase_if(m_Geometries, [far](const auto& owned) { return owned.get() == far; });
    });
    OnClick(farther);
    Frame();
    Manager().ProcessMouseClick();
    EXPECT_EQ(Take(), (Calls{"click near", "signal near", "click farther", "signal farther", "miss"}));
    EXPECT_EQ(UnderCursor(), (Calls{"near", "farther"}));
    EXPECT_EQ(Manager().GetRegisteredCount(), 2u);

    // One destroyed while the set is put aside does not come back.
    Manager().DisableAndBackup();
    std::erase_if(m_Geometries, [farther](const auto& owned) { return owned.get() == farther; });
    Manager().EnableBackup();
    EXPECT_EQ(Manager().GetRegisteredCount(), 1u);
    EXPECT_TRUE(Manager().IsRegistered(near));

    // One that leaves while the cursor enters another is told nothing.
    Frame();
    // Near and other must both be entered in the same frame for the case below, so other is new
    // and near has its hovered flag reset.
    GeometryResource* other = Square("other", 0.0f, 0.0f, 4 * kDistance);
    Calls entered;
    // Whichever square is entered first destroys the other one, so the test does not depend on the
    // order in which the manager visits them: either way one enter is recorded and one geometry is
    // left.
    const auto enterAndDrop = [&](tavik::Resource* r) {
        entered.push_back(r->GetName());
        GeometryResource* gone = r == near ? other : near;
        std::erase_if(m_Geometries, [gone](const auto& owned) { return owned.get() == gone; });
    };
    CursorSlot enterNear(enterAndDrop);
    CursorSlot enterOther(enterAndDrop);
    near->IsIntersected(false);
    near->GetSignalCursorEnter().Connect(enterNear);
    other->GetSignalCursorEnter().Connect(enterOther);
    Frame();
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_EQ(Manager().GetRegisteredCount(), 1u);
    EXPECT_EQ(UnderCursor().size(), 1u);
}

} // namespace
} // namespace tavik_picking_test
