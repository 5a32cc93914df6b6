/*
 * Drives 2D widgets through the window manager, then loads them from widget files and binary
 * records. Probe widgets write their events into one shared log, and TakeLog empties it, so an
 * expected log covers just what happened since the last call. Frame places the cursor, refreshes
 * the positions and runs one manager frame, which finds the widgets hit and sends enter and leave.
 * Tests that bypass the manager call Refresh themselves. The file and record tests write their own
 * input and load it through the resource loader.
 */
#include "WidgetFixture.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WidgetResource.h>

#include <base/Exception.h>

#include <test_support/TempFolder.h>

#include <algorithm>

namespace {

using tavik::Widget;
using tavik::Widget2D;
using tavik_test::Format;
using tavik_test::ProbeWidget;
using Log = std::vector<std::string>;

class WidgetTest : public tavik_test::WidgetFixture {};

TEST_F(WidgetTest, AllFourEdgesBelongToTheWidget)
{
    // The box covers x from 0.2 to 0.6 and y from 0.3 to 0.5, and points on either end still count
    // as inside.
    ProbeWidget* box = Make("box", 0.2f, 0.3f, 0.4f, 0.2f);
    // A widget without size still covers one point, its own position: (0.7, 0.7) hits and (0.7001,
    // 0.7) misses.
    ProbeWidget* dot = Make("dot", 0.7f, 0.7f, 0.0f, 0.0f);
    const oxa::Vector2 origin(0.0f, 0.0f);
    // No window manager runs here, so the screen regions that the hit tests compare with are
    // worked out by hand first.
    box->Refresh(origin);
    dot->Refresh(origin);
    struct Case {
        float x, y;
        bool inBox, onDot;
    } const cases[] = {
        {0.2f, 0.3f, true, false},  {0.6f, 0.5f, true, false},  {0.6f, 0.3f, true, false},
        {0.2f, 0.5f, true, false},  {0.19f, 0.4f, false, false}, {0.61f, 0.4f, false, false},
        {0.4f, 0.51f, false, false}, {0.7f, 0.7f, false, true},  {0.7001f, 0.7f, false, false},
    };
    for (const Case& c : cases) {
        // The same two widgets take all the points in turn, so a miss after a hit also shows that
        // the flag is cleared again.
        box->HitTest(oxa::Vector2(c.x, c.y));
        dot->HitTest(oxa::Vector2(c.x, c.y));
        EXPECT_EQ(box->IsCursorOver(), c.inBox) << c.x << ", " << c.y;
        EXPECT_EQ(dot->IsCursorOver(), c.onDot) << c.x << ", " << c.y;
    }
}

TEST_F(WidgetTest, EnterAndLeaveComeOnChangesWithTheFlagStillUnchanged)
{
    ProbeWidget* box = Make("box", 0.0f, 0.0f, 0.5f, 0.5f);
    m_Windows->AddTopLevelWidget(box);
    Frame(0.1f, 0.1f);
    Frame(0.2f, 0.2f);
    Frame(0.8f, 0.8f);
    Frame(0.9f, 0.9f);
    // Of the four frames, the first enters and the third leaves; the second and fourth change
    // nothing and log nothing. The refresh comes once, because the region stays clean after the
    // first frame.
    EXPECT_EQ(TakeLog(), (Log{"box:refresh", "box:enter", "box:leave"}));

    // Hidden or disabled while hovered: left at the next hit list.
    Frame(0.1f, 0.1f);
    // Hiding leaves the hover flag set until the leave event runs, so the probe logs a plain
    // "leave".
    box->Visible(false);
    Frame(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (Log{"box:enter", "box:leave"}));
    EXPECT_EQ(m_Windows->GetHitCount(), 0u);
    box->Visible(true);
    Frame(0.1f, 0.1f);
    // After disabling, IsCursorOver already reads false when the leave event runs, unlike after
    // hiding. The event still comes, so a listener must not use the flag to decide whether it was
    // hovered.
    box->Enable(false);
    Frame(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (Log{"box:enter", "box:leave-while-not-over"}));
    EXPECT_FALSE(box->IsCursorOver());
    EXPECT_EQ(m_Windows->GetHitCount(), 0u);
}

TEST_F(WidgetTest, ADisabledParentStaysOutOfTheHitListButItsEnabledChildDoesNot)
{
    ProbeWidget* parent = Make("parent", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* child = Make("child", 0.1f, 0.1f, 0.2f, 0.2f);
    parent->AddChild(child);
    m_Windows->AddTopLevelWidget(parent);
    parent->Enable(false);
    // Enabling passes down to the children, so the child is set after its parent; in the other
    // order both would end up disabled.
    child->Enable(true);
    Frame(0.2f, 0.2f);
    ASSERT_EQ(m_Windows->GetHitCount(), 1u);
    EXPECT_EQ(m_Windows->GetHit(0), child);
}

TEST_F(WidgetTest, DirtyMarksPassDownAndSetDimensionLeavesTheRegionClean)
{
    ProbeWidget* parent = Make("parent", 0.1f, 0.1f, 0.5f, 0.5f);
    ProbeWidget* child = Make("child", 0.1f, 0.2f, 0.1f, 0.1f);
    ProbeWidget* grandchild = Make("grandchild", 0.01f, 0.02f, 0.01f, 0.01f);
    parent->AddChild(child);
    child->AddChild(grandchild);
    const oxa::Vector2 origin(0.0f, 0.0f);
    EXPECT_TRUE(parent->Refresh(origin));
    // Positions are relative to the parent and add up: 0.1 + 0.1 + 0.01 = 0.21 across and 0.1 +
    // 0.2 + 0.02 = 0.32 down.
    EXPECT_FLOAT_EQ(grandchild->GetScreenPosition().x, 0.21f);
    EXPECT_FLOAT_EQ(grandchild->GetScreenPosition().y, 0.32f);
    // Throws away the events of the first refresh, so the next check sees new ones alone.
    TakeLog();

    // SetDimension does not mark the region dirty, so the following Refresh returns false and logs
    // nothing.
    child->SetDimension(0.3f, 0.3f);
    EXPECT_FALSE(child->IsScreenRegionDirty());
    EXPECT_FALSE(parent->Refresh(origin));
    EXPECT_TRUE(TakeLog().empty());

    // SetWidth does mark it. The mark goes down to the grandchild but not up, so the parent logs
    // no refresh, although its Refresh call is what reaches the dirty child.
    child->SetWidth(0.4f);
    parent->Refresh(origin);
    EXPECT_EQ(TakeLog(), (Log{"child:refresh", "grandchild:refresh"}));

    // Moving the parent marks the whole branch. The grandchild ends at 0.5 + 0.1 + 0.01 = 0.61 and
    // 0.5 + 0.2 + 0.02 = 0.72.
    parent->SetPosition(oxa::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(grandchild->IsScreenRegionDirty());
    parent->Refresh(origin);
    EXPECT_FLOAT_EQ(grandchild->GetScreenPosition().x, 0.61f);
    EXPECT_FLOAT_EQ(grandchild->GetScreenPosition().y, 0.72f);
}

TEST_F(WidgetTest, VisibilityEnablingAndAlphaOverwriteTheChildren)
{
    ProbeWidget* parent = Make("parent", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* child = Make("child", 0.0f, 0.0f, 1.0f, 1.0f);
    parent->AddChild(child);
    // The child's own values are set first and then lost, because the parent's setters write
    // through to it. The alpha becomes 0.6, not a product such as 0.2 * 0.6 = 0.12. A child that
    // should differ has to be set after its parent.
    child->Visible(false);
    child->Enable(false);
    child->SetBlendAlpha(0.2f);
    parent->Visible(true);
    parent->Enable(true);
    parent->SetBlendAlpha(0.6f);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_TRUE(child->IsEnabled());
    EXPECT_FLOAT_EQ(child->GetBlendAlpha(), 0.6f);
}

// Siblings keep the order they were added in, whatever their addresses:
// drawing, the hit list and the click all follow it.
TEST_F(WidgetTest, SiblingsKeepTheirInsertionOrder)
{
    ProbeWidget* parent = Make("parent", 0.0f, 0.0f, 1.0f, 1.0f);
    // The three overlap, and the point (0.4, 0.4) used below lies in each of them and in the
    // parent, which gives four hits.
    ProbeWidget* a = Make("a", 0.1f, 0.1f, 0.5f, 0.5f);
    ProbeWidget* b = Make("b", 0.2f, 0.2f, 0.5f, 0.5f);
    ProbeWidget* c = Make("c", 0.3f, 0.3f, 0.5f, 0.5f);
    // Against the address order in both directions.
    std::vector<ProbeWidget*> order{a, b, c};
    // With addresses ranked 1 to 3, the sort gives 3, 2, 1 and the swap 2, 3, 1, which neither
    // rises nor falls. std::greater<> orders even pointers to unrelated objects, where a plain >
    // need not.
    std::sort(order.begin(), order.end(), std::greater<>());
    std::swap(order[0], order[1]);
    for (ProbeWidget* sibling : order)
        parent->AddChild(sibling);
    // Adding a child a second time neither lists it twice nor moves it to the end.
    parent->AddChild(order[0]);
    ASSERT_EQ(parent->GetChildren().size(), 3u);

    m_Windows->AddTopLevelWidget(parent);
    Frame(0.4f, 0.4f);
    // Drops the refresh and enter events of the frame, so the log holds the drawing alone.
    TakeLog();
    m_Windows->Render(nullptr);
    Log expected{"parent:render"};
    for (ProbeWidget* sibling : order)
        expected.push_back(std::string(sibling->GetName()) + ":render");
    EXPECT_EQ(TakeLog(), expected);
    ASSERT_EQ(m_Windows->GetHitCount(), 4u);
    // Drawing starts with the parent, but the hit list ends with it: the children come first, in
    // their own order.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_Windows->GetHit(i), order[i]);
    EXPECT_EQ(m_Windows->GetHit(3), parent);
}

// Shared by the listeners: the identifiers in the order they were called, and the one whose slot
// raises the stop flag. No listener has the identifier -1, so by default none stops.
struct SlotRecord {
    std::vector<int> calls;
    int setsStopAt = -1;
};

TEST_F(WidgetTest, ClickSlotsRunLevelByLevelUntilOneStops)
{
    ProbeWidget* box = Make("box", 0.0f, 0.0f, 1.0f, 1.0f);
    SlotRecord record;
    struct Listener {
        SlotRecord* record;
        int id;
        void OnClick(tavik::Resource*, bool& handled, bool& stop)
        {
            record->calls.push_back(id);
            handled = true;
            if (record->setsStopAt == id)
                stop = true;
        }
    };
    using ListenerSlot = Widget::ClickSignal::Descriptor::FunctionMember<Listener>;
    Listener l0{&record, 0}, l1{&record, 1}, l2{&record, 2};
    ListenerSlot s0(&l0, &Listener::OnClick), s1(&l1, &Listener::OnClick), s2(&l2, &Listener::OnClick);
    // Connected from the highest level down, so the calls 0, 1, 2 show that the level decides and
    // not the order of connecting.
    box->SignalClick.Connect(s2, 2);
    box->SignalClick.Connect(s1, 1);
    box->SignalClick.Connect(s0, 0);

    bool handled = false, stop = false;
    box->CursorClick(handled, stop);
    // Each slot sets the handled flag, yet all three run: being handled does not end the chain,
    // stopping does.
    EXPECT_EQ(record.calls, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(handled);

    // The assignment goes into the same object, so the listeners' pointers to it stay good. Slot 1
    // now stops the click, and slot 2 is not reached.
    record = SlotRecord{{}, 1};
    // The click reads these flags as well as setting them, so the caller must clear them before a
    // new click.
    handled = stop = false;
    box->CursorClick(handled, stop);
    EXPECT_EQ(record.calls, (std::vector<int>{0, 1}));
    EXPECT_TRUE(stop);
    // A stop flag already set keeps every slot away.
    record.calls.clear();
    box->CursorClick(handled, stop);
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(WidgetTest, DeactivationDetachesFromTheParentOrTheTopLevel)
{
    ProbeWidget* parent = Make("parent", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* child = Make("child", 0.0f, 0.0f, 1.0f, 1.0f);
    parent->AddChild(child);
    m_Windows->AddTopLevelWidget(parent);
    // Deactivating undoes both sides of the link, the parent's list and the child's parent
    // pointer. The same call on a widget without a parent takes it off the window manager's list.
    // The widgets live on, since the fixture owns them.
    child->Deactivate();
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_EQ(child->GetParentWidget(), nullptr);
    parent->Deactivate();
    EXPECT_FALSE(m_Windows->IsTopLevelWidget(parent));
}

// --- Widget files ---------------------------------------------------------

class WidgetFileTest : public tavik_test::WidgetFixture {
protected:
    // Writes to the same "menu.dsc" each time, so a second load within one test would replace the
    // first file.
    std::unique_ptr<tavik::Resource> LoadFile(const std::string& text)
    {
        return tavik_test::LoadWidgetFile(m_Folder, text);
    }

    oxa::test::TempFolder m_Folder{"widget-files"};
};

TEST_F(WidgetFileTest, SectionsBecomeNestedWidgetsAndTopLevelWindows)
{
    auto menu = LoadFile("{back:widget2d position(vector2, 0.1, 0.2) width(f32, 0.5) height(f32, 0.4)\n"
                         "  {inner:widget2d position(vector2, 0.05, 0.05) width(f32, 0.1) height(f32, 0.1)\n"
                         "    {deepest:widget2d position(vector2, 0.01, 0.01) width(f32, 0.02) height(f32, 0.02)}\n"
                         "  }\n"
                         "}\n"
                         "{front:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetType(), tavik::WidgetResource::GetStaticType());
    auto* back = static_cast<Widget2D*>(menu->FindResource("back"));
    auto* front = static_cast<Widget2D*>(menu->FindResource("front"));
    // A nested widget is found by the path of names from the file down, joined by points.
    auto* deepest = static_cast<Widget2D*>(menu->FindResource("back.inner.deepest"));
    ASSERT_TRUE(back && front && deepest);
    // The outermost sections become windows, in file order; "inner" and "deepest" hang below
    // "back" and are not listed here.
    EXPECT_EQ(m_Windows->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{back, front}));
    EXPECT_FLOAT_EQ(back->GetWidth(), 0.5f);
    EXPECT_FLOAT_EQ(back->GetHeight(), 0.4f);
    // Positions on the screen are known after a refresh. For "deepest" they are 0.1 + 0.05 + 0.01
    // = 0.16 and 0.2 + 0.05 + 0.01 = 0.26.
    m_Windows->RefreshPositions();
    EXPECT_FLOAT_EQ(deepest->GetScreenPosition().x, 0.16f);
    EXPECT_FLOAT_EQ(deepest->GetScreenPosition().y, 0.26f);
    EXPECT_EQ(deepest->GetParentWidget()->GetParentWidget(), back);
    EXPECT_EQ(m_Warnings.Count(), 0u);

    // Destroying the file resource takes its widgets off the screen.
    menu.reset();
    EXPECT_TRUE(m_Windows->GetTopLevelWidgets().empty());
}

TEST_F(WidgetFileTest, TextureEntriesAreHeldByName)
{
    // An entry at the top of the file belongs to the file resource, and one inside a section to
    // that widget, hence "solo.icon" below. Name and type are checked, not the image, so the test
    // needs no picture at either path.
    auto menu = LoadFile("texture(texture, background, \"/nowhere/back.png\")\n"
                         "{solo:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)\n"
                         "  texture(texture, icon, \"/nowhere/icon.png\")\n}\n");
    ASSERT_NE(menu, nullptr);
    tavik::Resource* background = menu->FindResource("background");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->IsInstanceOf(tavik::TextureResource::GetStaticType()));
    EXPECT_NE(menu->FindResource("solo.icon"), nullptr);
}

TEST_F(WidgetFileTest, UnknownTypesAreSkippedWithTheirChildren)
{
    // "odd" has an unknown type and takes its valid child "kid" with it, "nameless" gives no type,
    // and "Case" shows that upper and lower case matter in type names. The sections after them
    // still load.
    auto menu = LoadFile("{odd:gadget position(vector2, 0, 0)\n"
                         "  {kid:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n}\n"
                         "{nameless position(vector2, 0, 0)}\n"
                         "{Case:Widget2D position(vector2, 0, 0)}\n"
                         "{kept:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FindResource("odd"), nullptr);
    EXPECT_EQ(menu->FindResource("kid"), nullptr);
    EXPECT_EQ(menu->FindResource("Case"), nullptr);
    EXPECT_NE(menu->FindResource("kept"), nullptr);
    EXPECT_EQ(m_Windows->GetTopLevelWidgets().size(), 1u);
    EXPECT_TRUE(m_Warnings.Contains("\"gadget\""));
    EXPECT_TRUE(m_Warnings.Contains("\"Widget2D\""));
}

TEST_F(WidgetFileTest, MissingOrMistypedEntriesKeepTheirDefaults)
{
    // Entries are read by place, as position, width and height. "short" ends after the first. In
    // "typed" the width stands in the position's place, the height in the width's and the section
    // in the height's, so none of them is taken. Both widgets are made all the same, each with a
    // warning.
    auto menu = LoadFile("{short:widget2d position(vector2, 0.3, 0.4)}\n"
                         "{typed:widget2d width(f32, 0.5) height(string, tall) {sub:widget2d}}\n");
    ASSERT_NE(menu, nullptr);
    auto* shortWidget = static_cast<Widget2D*>(menu->FindResource("short"));
    auto* typed = static_cast<Widget2D*>(menu->FindResource("typed"));
    ASSERT_TRUE(shortWidget && typed);
    EXPECT_FLOAT_EQ(shortWidget->GetPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(shortWidget->GetWidth(), 0.0f);
    // Node 1 of "typed" is the width: the position stays, the width is not one.
    EXPECT_FLOAT_EQ(typed->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(typed->GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(typed->GetHeight(), 0.0f);
    EXPECT_TRUE(m_Warnings.Contains("\"short\""));
    EXPECT_TRUE(m_Warnings.Contains("\"typed\""));
    // The section standing where the height belongs is no entry, and no
    // child either: children start after the third node.
    EXPECT_EQ(menu->FindResource("typed.sub"), nullptr);
}

TEST_F(WidgetFileTest, AMissingFileIsReported)
{
    // The entry is built by hand because LoadFile would write the file first.
    tavik_test::Description entry("resource(widget, menu, \"/nowhere/menu.dsc\")\n");
    std::unique_ptr<tavik::Resource> resource(tavik::ResourceLoader::Create(entry.Entry()));
    EXPECT_EQ(resource, nullptr);
    EXPECT_TRUE(m_Warnings.Contains("/nowhere/menu.dsc"));
}

// --- Binary records -------------------------------------------------------

TEST_F(WidgetTest, Widget2DRecordsReadTheirFrameAndChildren)
{
    // Each format reads back the bytes it wrote itself, so the same field order has to hold in all
    // of them.
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        const std::string bytes = tavik_test::Write(format, [](oxa::Serializer& s) {
            s.Begin();
            tavik_test::WriteWidget2D(s, "frame", 0.1f, 0.2f, 0.6f, 0.5f,
                                      {[](oxa::Serializer& c) {
                                          // A child is stored as its class identifier followed by
                                          // its own enclosed record. The outer frame has no
                                          // identifier in the bytes; the reading side passes it to
                                          // Create.
                                          uint32_t id = Widget2D::ResourceID();
                                          c.Serialize(id);
                                          c.Begin();
                                          tavik_test::WriteWidget2D(c, "child", 0.05f, 0.05f, 0.1f, 0.1f);
                                          c.End();
                                      }});
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(Widget2D::ResourceID(), s));
        });
        ASSERT_NE(read, nullptr);
        auto* frame = static_cast<Widget2D*>(read.get());
        EXPECT_STREQ(frame->GetName(), "frame");
        EXPECT_FLOAT_EQ(frame->GetPosition().y, 0.2f);
        EXPECT_FLOAT_EQ(frame->GetWidth(), 0.6f);
        ASSERT_EQ(frame->GetChildren().size(), 1u);
        // The child is one object reached in two ways, through the widget's list and by its
        // resource name.
        EXPECT_EQ(frame->GetChildren()[0], frame->FindResource("child"));
        EXPECT_FLOAT_EQ(static_cast<Widget2D*>(frame->GetChildren()[0])->GetHeight(), 0.1f);
    }
}

TEST_F(WidgetTest, ABrokenRecordRaisesTheSerialiserException)
{
    // Writes a frame with one child of the given class, and can cut the end off the finished
    // bytes.
    const auto record = [](uint32_t childClass, bool truncate) {
        std::string bytes = tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            tavik_test::WriteWidget2D(s, "frame", 0.0f, 0.0f, 1.0f, 1.0f,
                                      {[&](oxa::Serializer& c) {
                                          c.Serialize(childClass);
                                          c.Begin();
                                          tavik_test::WriteWidget2D(c, "child", 0.0f, 0.0f, 1.0f, 1.0f);
                                          c.End();
                                      }});
            s.End();
        });
        // The classes are valid in this case; the last six bytes are missing, so reading runs out
        // of data before the record ends.
        if (truncate)
            bytes.resize(bytes.size() - 6);
        return bytes;
    };
    // A texture is a resource, not a widget; 9999 is no class at all.
    for (const auto& [childClass, truncate] : {std::pair{9999u, false}, std::pair{tavik::TextureResource::ResourceID(), false},
                                               std::pair{Widget2D::ResourceID(), true}}) {
        SCOPED_TRACE(childClass);
        const std::string bytes = record(childClass, truncate);
        std::unique_ptr<tavik::Resource> read;
        EXPECT_THROW(tavik_test::Read(Format::Native, bytes,
                                      [&](oxa::Serializer& s) {
                                          read.reset(tavik::ResourceLoader::Create(Widget2D::ResourceID(), s));
                                      }),
                     oxa::Exception);
        // An exception leaves Create before reset can run, so no partly read frame reaches the
        // caller.
        EXPECT_EQ(read, nullptr);
    }
}

} // namespace
