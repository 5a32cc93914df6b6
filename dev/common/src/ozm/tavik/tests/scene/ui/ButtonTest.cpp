/*
 * Checks canvases and buttons: the overlay a canvas draws with, the textures a button shows for
 * its states, clicks, flashing, and creation from files, records and type names. A button's state
 * picks its texture, and cursor calls, Enable, SetState and Flash all act by changing that state.
 * Clicks come either through the window manager, which needs a positioned widget and a frame
 * before it finds a hit, or straight through CursorClick; the click signal runs first and the
 * press signal follows if the button may be pressed. The fixture's textures are indexed by state,
 * so a test can tell which state's picture is on show.
 */
#include "WidgetSceneFixture.h"

namespace tavik_widget_test {
namespace {

class ButtonTest : public WidgetSceneFixture {};

// Counts the calls of a press or click slot and can take the click.
struct Presses {
    // The flags are shared by the slots of one signal. They are combined with "or" and not
    // assigned, so a slot that takes nothing cannot undo what an earlier one set.
    void On(tavik::Resource*, bool& handled, bool& stop)
    {
        ++count;
        handled = handled || takes;
        stop = stop || stops;
    }
    int count = 0;
    bool takes = false;
    bool stops = false;
};
using PressSlot = IButton::PressSignal::Descriptor::FunctionMember<Presses>;
using ClickSlot = tavik::Widget::ClickSignal::Descriptor::FunctionMember<Presses>;

// Whether the resource holds `target`, itself or through a reference.
bool Holds(const tavik::Resource& resource, tavik::Resource* target)
{
    for (auto it = resource.Begin(); it != resource.End(); ++it)
        if (tavik::ResourceRef::GetTarget(it->second) == target)
            return true;
    return false;
}

TEST_F(ButtonTest, TheCanvasOverlayFollowsTheRectangleAndTheBlend)
{
    Canvas canvas;
    tavik::GraphicOverlay* overlay = canvas.GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(canvas.FindResource("overlay"), overlay);
    EXPECT_EQ(overlay->GetLayerNodeType(), tavik::Node::LAYER_NODE_NONE);
    canvas.SetPosition(oxa::Vector2(0.25f, 0.5f));
    canvas.SetDimension(0.5f, 0.25f);
    canvas.Refresh(oxa::Vector2(0.0f, 0.0f));
    const oxa::Vector3* corners = overlay->GetPositions()->GetArray();
    // The first two corners are opposite ones: the position itself, and position plus dimension,
    // here (0.25 + 0.5, 0.5 + 0.25) = (0.75, 0.75).
    EXPECT_FLOAT_EQ(corners[0].x, 0.25f);
    EXPECT_FLOAT_EQ(corners[0].y, 0.5f);
    EXPECT_FLOAT_EQ(corners[1].x, 0.75f);
    EXPECT_FLOAT_EQ(corners[1].y, 0.75f);

    Canvas child;
    canvas.AddChild(&child);
    canvas.SetBlendAlpha(0.4f);
    // Blend and visibility set on the parent reach its children, down to the child's own overlay.
    EXPECT_FLOAT_EQ(child.GetOverlay()->GetBlendAlpha(), 0.4f);
    canvas.Visible(false);
    EXPECT_FALSE(child.IsVisible());
    // The child is a local destroyed before its parent, so it is taken out while both exist.
    canvas.RemoveChild(&child);

    canvas.SetTexture(TextureOf(IButton::Over));
    EXPECT_EQ(canvas.GetTexture(), TextureOf(IButton::Over));
    // A file that gives no texture leaves the overlay without the old one.
    canvas.SetTexture("/nowhere/missing.png");
    // Asks only that the old texture is gone, not that there is none at all.
    EXPECT_NE(canvas.GetTexture(), TextureOf(IButton::Over));
    // The switch is static, so it holds for canvases in general and not for this one alone.
    EXPECT_FALSE(Canvas::SetFlushOnRender(false));
    EXPECT_FALSE(Canvas::IsFlushOnRender());
}

TEST_F(ButtonTest, CanvasRecordsFindTheirPictureByName)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        // The record has no field names, so this order is the format: common fields, position in a
        // block of its own, width, height, the picture's name as a scrambled block, then the
        // number of children.
        const std::string bytes = tavik_test::Write(format, [](oxa::Serializer& s) {
            s.Begin();
            tavik::WriteResourceFields(s, "picture");
            s.Begin();
            float x = 0.1f, y = 0.2f, width = 0.3f, height = 0.4f;
            s.Serialize(x);
            s.Serialize(y);
            s.End();
            s.Serialize(width);
            s.Serialize(height);
            tavik::WriteScrambledBlock(s, "global.over");
            // A canvas record ends with its child count, here none; the button record further down
            // has no such field.
            uint32_t children = 0;
            s.Serialize(children);
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            // The loader picks the class from the ID and hands back an object the caller owns; it
            // is kept outside the lambda so that it outlives the reading.
            read.reset(tavik::ResourceLoader::Create(Canvas::ResourceID(), s));
        });
        ASSERT_NE(read, nullptr);
        auto* canvas = static_cast<Canvas*>(read.get());
        EXPECT_FLOAT_EQ(canvas->GetHeight(), 0.4f);
        EXPECT_EQ(canvas->GetTexture(), TextureOf(IButton::Over));
        EXPECT_TRUE(Holds(*canvas, m_Textures[IButton::Over]));
    }
}

TEST_F(ButtonTest, StatesShowTheirTexturesAndFollowTheCursor)
{
    Button* button = NewButton();
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Normal));
    button->CursorEnter();
    EXPECT_EQ(button->GetState(), IButton::Over);
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Over));
    button->CursorLeave();
    EXPECT_EQ(button->GetState(), IButton::Normal);

    // Selected and Disabled stay when the cursor comes, but the enter is told.
    int enters = 0;
    // Counts enters apart from state changes, since in Selected and Disabled the state gives no
    // sign that the cursor came.
    tavik_test::FunctionSlot<tavik::Resource*> enterSlot([&](tavik::Resource*) { ++enters; });
    button->SignalEnter.Connect(enterSlot);
    for (IButton::State state : {IButton::Selected, IButton::Disabled}) {
        button->SetState(state);
        button->CursorEnter();
        EXPECT_EQ(button->GetState(), state);
    }
    EXPECT_EQ(enters, 2);

    button->Enable(true);
    // Enabling leads to Normal, not back to the state held before disabling.
    EXPECT_EQ(button->GetState(), IButton::Normal);
    button->Enable(false);
    EXPECT_EQ(button->GetState(), IButton::Disabled);
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Disabled));

    // A new texture of another state waits for that state.
    button->SetStateTexture(IButton::Normal, m_Textures[IButton::Selected]);
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Disabled));
    button->Enable(true);
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Selected));
    // A state without a texture keeps the picture shown.
    button->SetStateTexture(IButton::Over, nullptr);
    button->SetState(IButton::Over);
    // The state is Over by now, but the picture is still the one Normal was given above.
    EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Selected));
}

TEST_F(ButtonTest, ADisabledButtonTakesTheClickButIsNotPressed)
{
    Button* button = NewButton();
    Presses clicks, presses;
    ClickSlot clickSlot(&clicks, &Presses::On);
    PressSlot pressSlot(&presses, &Presses::On);
    button->SignalClick.Connect(clickSlot);
    button->SignalPress.Connect(pressSlot);
    Windows()->AddTopLevelWidget(button);
    button->Enable(false);
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.15f, 0.15f));
    // The click is aimed at the hits found by the last frame, so the button must be added, the
    // cursor placed and the positions refreshed before DoFrame. The hit count confirms this before
    // a click is sent.
    Windows()->RefreshPositions();
    Windows()->DoFrame();
    ASSERT_EQ(Windows()->GetHitCount(), 1u);
    // False because no slot took the click. The click slot is still called, which shows that the
    // disabled button was reached.
    EXPECT_FALSE(Windows()->ProcessMouseClick());
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(presses.count, 0);

    // Flashing, it is pressed though disabled; press slots run past a stop.
    button->Flash(0.5f, -1.0f, IButton::Over, IButton::Normal);
    presses.takes = presses.stops = true;
    Presses later;
    PressSlot laterSlot(&later, &Presses::On);
    button->SignalPress.Connect(laterSlot, 9);
    // True now, since the press slot takes the click. That slot also asks to stop, yet the slot
    // connected after it is still called.
    EXPECT_TRUE(Windows()->ProcessMouseClick());
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(later.count, 1);
}

TEST_F(ButtonTest, AClickStopFlagKeepsLaterClickSlotsButNotThePress)
{
    Button* button = NewButton();
    Presses clicks, presses;
    clicks.stops = clicks.takes = true;
    ClickSlot clickSlot(&clicks, &Presses::On);
    PressSlot pressSlot(&presses, &Presses::On);
    button->SignalClick.Connect(clickSlot);
    button->SignalPress.Connect(pressSlot);
    bool handled = false, stop = false;
    // Called directly, without the window manager, so both flags can be seen as the slots left
    // them.
    button->CursorClick(handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stop);
    EXPECT_EQ(presses.count, 1);
}

TEST_F(ButtonTest, FlashesAlternateUntilStoppedOrTheirDurationEnds)
{
    Button* button = NewButton();
    std::vector<uint32_t> next;
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> flashSlot(
        [&](tavik::Resource*, uint32_t index) { next.push_back(index); });
    button->SignalFlash.Connect(flashSlot);

    button->Flash(0.5f, -1.0f, IButton::Over, IButton::Normal);
    // Any state set from outside ends the flash, and the state asked for stays.
    button->SetState(IButton::Selected); // stops the flash
    EXPECT_FALSE(button->IsFlashing());
    EXPECT_EQ(button->GetState(), IButton::Selected);

    button->Flash(0.5f, -1.0f, IButton::Over, IButton::Normal);
    // Exactly 500 ms is not enough: a step needs more than the step time. Starting a flash does
    // not change the state either, so Selected is still shown.
    Tick(500);
    EXPECT_EQ(button->GetState(), IButton::Selected);
    std::vector<IButton::State> shown;
    for (int i = 0; i < 4; ++i) {
        // The first tick brings the total to 501 ms; each later one is 501 ms again, so every pass
        // of the loop makes exactly one step.
        Tick(i == 0 ? 1 : 501);
        shown.push_back(button->GetState());
    }
    // The first step shows the second of the two states, Normal, and reports index 0; the next
    // shows Over and reports 1.
    EXPECT_EQ(shown, (std::vector<IButton::State>{IButton::Normal, IButton::Over, IButton::Normal, IButton::Over}));
    EXPECT_EQ(next, (std::vector<uint32_t>{0, 1, 0, 1}));
    button->StopFlash();
    // The cursor is not over the button, so stopping ends in Normal and not in the Selected it had
    // before the flash.
    EXPECT_EQ(button->GetState(), IButton::Normal);

    // A duration of one second: one step at the first tick; the second
    // reaches the duration and ends it with the state the cursor calls for.
    button->IsCursorOver(true);
    button->Flash(0.5f, 1.0f, IButton::Disabled, IButton::Selected);
    Tick(501);
    EXPECT_EQ(button->GetState(), IButton::Selected);
    // The total is now 1002 ms, past the duration of 1000, so the flash ends here in place of a
    // second step.
    Tick(501);
    EXPECT_FALSE(button->IsFlashing());
    EXPECT_EQ(button->GetState(), IButton::Over);
    // Another full step time passes to show that no step follows the end.
    Tick(501);
    EXPECT_EQ(button->GetState(), IButton::Over);
}

TEST_F(ButtonTest, ButtonsLoadFromFilesAndRecords)
{
    oxa::test::TempFolder folder("button-files");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{ok:button position(vector2, 0.1, 0.2) width(f32, 0.3) height(f32, 0.1)\n"
        "  normal(string, global.normal) disabled(string, global.disabled)\n"
        "  over(string, global.over) selected(string, global.nothing)\n"
        "  {picture:canvas position(vector2, 9, 9)}\n}\n");
    ASSERT_NE(menu, nullptr);
    auto* ok = static_cast<Button*>(menu->FindResource("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetType(), Button::GetStaticType());
    EXPECT_FLOAT_EQ(ok->GetWidth(), 0.3f);
    EXPECT_EQ(ok->GetStateTexture(IButton::Over), m_Textures[IButton::Over]);
    EXPECT_EQ(ok->GetStateTexture(IButton::Selected), nullptr);
    EXPECT_TRUE(m_Warnings.Contains("global.nothing"));
    EXPECT_EQ(ok->GetTexture(), TextureOf(IButton::Normal));
    // The canvas child keeps its defaults: a canvas reads nothing of its section.
    auto* picture = static_cast<Canvas*>(menu->FindResource("ok.picture"));
    ASSERT_NE(picture, nullptr);
    // The file asks for (9, 9), so a 0 can only be the default.
    EXPECT_FLOAT_EQ(picture->GetPosition().x, 0.0f);
    EXPECT_EQ(picture->GetParentWidget(), ok);

    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        const std::string bytes = tavik_test::Write(format, [](oxa::Serializer& s) {
            s.Begin();
            tavik::WriteResourceFields(s, "record");
            s.Begin();
            float x = 0.5f, y = 0.5f, width = 0.1f, height = 0.1f;
            s.Serialize(x);
            s.Serialize(y);
            s.End();
            s.Serialize(width);
            s.Serialize(height);
            // Four names in a fixed order: normal, disabled, over, selected. Nothing in the record
            // says which is which, so a change of order would give states each other's textures.
            for (const char* name : {"global.normal", "global.disabled", "global.over", "global.selected"}) {
                tavik::WriteScrambledBlock(s, name);
            }
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(Button::ResourceID(), s));
        });
        ASSERT_NE(read, nullptr);
        auto* button = static_cast<Button*>(read.get());
        EXPECT_EQ(button->GetStateTexture(IButton::Selected), m_Textures[IButton::Selected]);
        EXPECT_EQ(button->GetTexture(), TextureOf(IButton::Normal));
        EXPECT_TRUE(button->GetChildren().empty());
    }
}

TEST_F(ButtonTest, TheCreatorMakesCanvasesAndButtons)
{
    tavik::WidgetCreator* creator = tavik::WidgetCreator::GetSingletonInstance();
    // The caller owns what the creator returns. It comes back as a plain Widget, so the type is
    // compared to tell which class was made.
    std::unique_ptr<tavik::Widget> canvas(creator->Create("canvas"));
    std::unique_ptr<tavik::Widget> button(creator->Create("button"));
    ASSERT_TRUE(canvas && button);
    EXPECT_EQ(canvas->GetType(), Canvas::GetStaticType());
    EXPECT_EQ(button->GetType(), Button::GetStaticType());
}

} // namespace
} // namespace tavik_widget_test
