/*
 * Drives a ZipWidget, a ring of thumbnails seen through five slots, by calling its click and
 * cursor methods directly and by ticking 10 ms frames. The fixture registers the state textures
 * and a parent widget globally; MakeZip then reads a bar, hangs slots, arrows and images on it and
 * activates it, in that order. Clicks come back through two signals into a ZipLog, while textures,
 * visibility and forwarder flags are read off the widget. A click on an arrow starts a scroll,
 * which goes on until a left-button release and then brakes to the end of a step.
 */
#include "WidgetSceneFixture.h"
#include "ui/WidgetRecords.h"

#include <ozm_tavik/ZipRenderMethod.h>
#include <ozm_tavik/ZipWidget.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavik_widget_test {
namespace {

using tavik::ZipWidget;

// Both the width of a slot and the spacing in MakeZip, so the slots adjoin and one scroll step is
// 0.08 long. With the acceleration it gives the times the scroll tests expect: sqrt(0.08 / 1.0) is
// about 0.283 s, or 28.3 frames of 10 ms.
constexpr float kSlotWidth = 0.08f;
constexpr float kAcceleration = 1.0f;
const char* const kSlotNames[] = {"slot0", "slot1", "slot2", "slot3", "slot4"};
const char* const kOverlayNames[] = {"scroll0", "scroll1", "frame"};

// Thumbnail clicks keep their order and index, so a test can compare the whole sequence; arrow
// clicks are only counted.
struct ZipLog {
    void OnThumb(tavik::Resource*, uint32_t index) { thumbs.push_back(index); }
    void OnArrow(tavik::Resource*) { ++arrows; }
    std::vector<uint32_t> thumbs;
    int arrows = 0;
};

class ZipWidgetTest : public WidgetSceneFixture {
protected:
    void SetUp() override
    {
        WidgetSceneFixture::SetUp();
        // Index 10 is the texture of a slot without a thumbnail; Empty() and State() rely on this
        // order.
        for (int i = 0; i < 11; ++i) {
            const std::string name = i < 10 ? "s" + std::to_string(i) : "empty";
            m_States.push_back(NewTexture());
            ASSERT_TRUE(Global()->AddResource(tavik::TextureResource::CreateResource(name.c_str(), m_States.back().Get())));
        }
        for (int i = 0; i < 6; ++i)
            m_Thumbs.push_back(NewTexture());
        m_Bar = new tavik::Widget2D();
        m_Bar->SetName("game_interface_bar");
        ASSERT_TRUE(Global()->AddResource(m_Bar));
    }
    void TearDown() override
    {
        // A bar left at the end of a test still hangs in m_Bar, so both slots leave its signals
        // before the base class tears the scene down.
        m_ThumbSlot.Disconnect();
        m_ArrowSlot.Disconnect();
        WidgetSceneFixture::TearDown();
    }

    static oxa::RefPtr<orvo::Texture> NewTexture()
    {
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    }

    // A bar read from its record, with its slots, arrows and scroll images
    // (the images at the top level), activated, enabled, with `thumbnails`
    // thumbnails.
    ZipWidget* MakeZip(uint32_t thumbnails, bool withSlots = true)
    {
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(Format::Native,
                         tavik_test::ZipRecord(std::vector<std::string>(std::begin(kSlotNames), std::end(kSlotNames)),
                                               kAcceleration),
                         [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(ZipWidget::ResourceID(), s)); });
        EXPECT_NE(read, nullptr);
        auto* zip = static_cast<ZipWidget*>(read.get());
        EXPECT_TRUE(m_Bar->AddResource(read.release()));
        m_Bar->AddChild(zip);
        // Each canvas becomes a resource of the bar, which is then its owner; its place in the
        // widget tree is left to the caller.
        auto add = [&](const char* name, float x, float y, float width, float height) {
            auto* canvas = new Canvas();
            canvas->SetName(name);
            canvas->SetPosition(oxa::Vector2(x, y));
            canvas->SetDimension(width, height);
            EXPECT_TRUE(zip->AddResource(canvas));
            return canvas;
        };
        if (withSlots) {
            // Slot 1 lands on x = 0, slot 0 at -0.08 and slot 4 at 0.24, so the two outer slots
            // lie on either side of the three shown at rest.
            for (int j = 0; j < 5; ++j)
                zip->AddChild(add(kSlotNames[j], kSlotWidth * static_cast<float>(j - 1), 0.0f, kSlotWidth, 0.1f));
        }
        zip->AddChild(add("back", 0.5f, 0.05f, 0.04f, 0.04f));
        zip->AddChild(add("next", 0.85f, 0.05f, 0.04f, 0.04f));
        // The images belong to the bar as resources but are top-level widgets, so the bar has to
        // show and hide them itself instead of passing this on to children.
        for (const char* name : kOverlayNames)
            Windows()->AddTopLevelWidget(add(name, 0.5f, 0.0f, 0.4f, 0.2f));
        zip->SignalThumbClick.Connect(m_ThumbSlot);
        zip->SignalArrowClick.Connect(m_ArrowSlot);
        // Activation needs the slots and arrows in place, so it comes after them. At most six
        // thumbnails may follow, one for each entry of m_Thumbs.
        zip->Activate();
        zip->Enable(true);
        for (uint32_t i = 0; i < thumbnails; ++i)
            zip->PushBackThumbnail(m_Thumbs[i].Get());
        return zip;
    }

    int ZipWarnings() const
    {
        // Counts just the texts that begin with "ZipWidget"; the same word further into a message
        // does not match.
        return static_cast<int>(std::count_if(m_Warnings.Texts().begin(), m_Warnings.Texts().end(),
                                              [](const std::string& text) { return text.find("ZipWidget") == 0; }));
    }
    // Destroys a bar, with its slots, arrows and images.
    void Drop(ZipWidget* zip)
    {
        // The bar leaves m_Bar first, or m_Bar would go on holding a deleted resource. If the
        // removal fails, the assertion returns before the delete and the bar keeps its owner.
        ASSERT_TRUE(m_Bar->RemoveResource(zip));
        delete zip;
    }
    orvo::Texture* Empty() const { return m_States[10].Get(); }
    orvo::Texture* State(uint32_t i) const { return m_States[i].Get(); }
    // A click counts as taken only if the widget both handles it and stops it from travelling on.
    static bool Click(tavik::Widget* widget)
    {
        bool handled = false, stop = false;
        widget->CursorClick(handled, stop);
        return handled && stop;
    }
    // The release goes out on the input manager's signal, not to the clicked arrow, so an arrow
    // counts as held until this is called.
    static void Release()
    {
        tavik::MouseEvent event;
        event.m_Button = tavik::MouseEvent::BUTTON_LEFT;
        event.m_State = tavik::MouseEvent::STATE_RELEASED;
        tavik::InputManager::GetMouseSignal(tavik::InputManager::CATEGORY_ALWAYS).Emit(event);
    }
    // Frames of 10 ms until the bar is idle (at most `limit`); their count.
    static int RunToRest(ZipWidget& zip, int limit = 1000)
    {
        // The bound keeps a scroll that never comes to rest from hanging the test; the result is
        // then the limit itself.
        int frames = 0;
        while (zip.IsScrolling() && frames < limit) {
            Tick(10);
            ++frames;
        }
        return frames;
    }
    std::vector<orvo::Texture*> SlotTextures(const ZipWidget& zip) const
    {
        std::vector<orvo::Texture*> textures;
        for (uint32_t j = 0; j < ZipWidget::kSlotCount; ++j)
            textures.push_back(zip.GetSlot(j)->GetTexture());
        return textures;
    }
    // Forwarder i stands for slot i + 1, as the outer slots 0 and 4 have none: with two
    // thumbnails, slots 1 and 2 are filled and the flags read true, true, false.
    static std::vector<bool> Clickable(const ZipWidget& zip)
    {
        std::vector<bool> flags;
        for (uint32_t i = 0; i < ZipWidget::kClickableSlots; ++i)
            flags.push_back(zip.GetSlotForwarder(i).IsEnabled());
        return flags;
    }
    static std::vector<bool> SlotsShown(const ZipWidget& zip)
    {
        std::vector<bool> shown;
        for (uint32_t j = 0; j < ZipWidget::kSlotCount; ++j)
            shown.push_back(zip.GetSlot(j)->IsVisible());
        return shown;
    }

    std::vector<oxa::RefPtr<orvo::Texture>> m_States; // s0 to s9, then the empty slot
    std::vector<oxa::RefPtr<orvo::Texture>> m_Thumbs;
    tavik::Widget2D* m_Bar = nullptr; // held by the global context
    ZipLog m_Log;
    // Both slots point into m_Log, so they are declared after it and destroyed before it.
    ZipWidget::ThumbClickSignal::Descriptor::FunctionMember<ZipLog> m_ThumbSlot{&m_Log, &ZipLog::OnThumb};
    ZipWidget::ArrowClickSignal::Descriptor::FunctionMember<ZipLog> m_ArrowSlot{&m_Log, &ZipLog::OnArrow};
};

TEST_F(ZipWidgetTest, SlotsShowThreeThumbnailsAroundTheCurrentOneAndAClickReportsItsIndex)
{
    // Two thumbnails do not fill the three visible places, so nothing wraps around: slot 3 is
    // visible but shows the empty texture, and the arrows are off.
    ZipWidget* few = MakeZip(2);
    EXPECT_EQ(SlotTextures(*few),
              (std::vector<orvo::Texture*>{Empty(), m_Thumbs[0].Get(), m_Thumbs[1].Get(), Empty(), Empty()}));
    EXPECT_EQ(Clickable(*few), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(few->GetArrowForwarder(0).IsEnabled());
    EXPECT_FALSE(few->GetArrowForwarder(1).IsEnabled());
    EXPECT_EQ(SlotsShown(*few), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_TRUE(Click(few->GetSlot(2)));
    EXPECT_FALSE(Click(few->GetSlot(3)));
    EXPECT_EQ(m_Log.thumbs, (std::vector<uint32_t>{1}));

    m_Log.thumbs.clear();
    Drop(few);
    // With five, slot j shows thumbnail (current + j - 1) modulo 5. At index 0, slot 0 gets
    // thumbnail 4 and slot 3 gets 2, the first index logged.
    ZipWidget* ring = MakeZip(5);
    EXPECT_EQ(SlotTextures(*ring), (std::vector<orvo::Texture*>{m_Thumbs[4].Get(), m_Thumbs[0].Get(),
                                                                m_Thumbs[1].Get(), m_Thumbs[2].Get(),
                                                                m_Thumbs[3].Get()}));
    EXPECT_TRUE(ring->GetArrowForwarder(0).IsEnabled());
    EXPECT_TRUE(Click(ring->GetSlot(3)));
    ring->Shift(1);
    EXPECT_EQ(ring->GetSlot(1)->GetTexture(), m_Thumbs[1].Get());
    EXPECT_TRUE(Click(ring->GetSlot(3)));
    // Around the ring backwards: the last thumbnail comes first.
    ring->Shift(-1);
    ring->Shift(-1);
    // Two steps back from 1 wrap to 4, not -1, so slot 2 shows (4 + 1) modulo 5 = 0, the last
    // index logged.
    EXPECT_EQ(ring->GetCurrentIndex(), 4);
    EXPECT_EQ(ring->GetSlot(1)->GetTexture(), m_Thumbs[4].Get());
    EXPECT_TRUE(Click(ring->GetSlot(2)));
    EXPECT_EQ(m_Log.thumbs, (std::vector<uint32_t>{2, 3, 0}));
}

TEST_F(ZipWidgetTest, DisabledThumbnailsHiddenBarsAndDisabledBarsTakeNoClicks)
{
    ZipWidget* zip = MakeZip(3);
    // Thumbnail 1 sits in slot 2 while the index is 0, so its new texture shows there and
    // forwarder 1 alone goes off.
    zip->SetThumbnail(1, false, m_Thumbs[5].Get());
    zip->SetThumbnail(7, false, m_Thumbs[5].Get()); // outside the list
    EXPECT_EQ(zip->GetSlot(2)->GetTexture(), m_Thumbs[5].Get());
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(Click(zip->GetSlot(2)));

    zip->Visible(false);
    EXPECT_EQ(SlotsShown(*zip), (std::vector<bool>(5, false)));
    EXPECT_FALSE(zip->GetOverlay(0)->IsVisible());
    EXPECT_FALSE(zip->GetOverlay(2)->IsVisible());
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>(3, false)));
    zip->Visible(true);
    EXPECT_TRUE(zip->GetOverlay(2)->IsVisible());
    // The bar is visible again here, so it is disabling alone that must turn the forwarders off.
    zip->Enable(false);
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>(3, false)));
    EXPECT_TRUE(m_Log.thumbs.empty());
}

TEST_F(ZipWidgetTest, AShortPressAcceleratesHalfAStepThenBrakesExactlyOneStepOn)
{
    ZipWidget* zip = MakeZip(5);
    const oxa::Vector2 rest = zip->GetScrollFrame()->GetPosition();
    EXPECT_TRUE(Click(zip->GetArrow(1))); // "next": to the left, index up
    EXPECT_EQ(m_Log.arrows, 1);
    ASSERT_TRUE(zip->IsScrolling());
    EXPECT_TRUE(zip->GetRenderMethod()->IsScrolling());
    EXPECT_EQ(SlotsShown(*zip), (std::vector<bool>(5, true)));
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>(3, false)));
    // One frame is far less than the 28 or so that half a step of acceleration takes, so the
    // release arrives while the strip still gains speed.
    Tick(10);
    Release();
    float farthest = 0.0f;
    int frames = 0;
    while (zip->IsScrolling() && frames < 1000) {
        Tick(10);
        ++frames;
        // The strip moves left, so x falls and the difference is the distance travelled. The
        // maximum is kept because the frame jumps back to its rest position once the step ends.
        farthest = std::max(farthest, rest.x - zip->GetScrollFrame()->GetPosition().x);
        // The index keeps its old value until the step is complete and changes in the frame that
        // ends the scroll.
        if (zip->IsScrolling()) {
            EXPECT_EQ(zip->GetCurrentIndex(), 0);
        }
    }
    EXPECT_FALSE(zip->IsScrolling());
    EXPECT_FALSE(zip->GetRenderMethod()->IsScrolling());
    EXPECT_EQ(zip->GetCurrentIndex(), 1);
    // Braking ends on the step's end, within one frame's travel.
    EXPECT_LE(farthest, kSlotWidth + 1e-5f);
    // The lower bound, 0.072, catches a strip that jumps to the next index long before it has
    // travelled the step.
    EXPECT_GT(farthest, kSlotWidth * 0.9f);
    EXPECT_FLOAT_EQ(zip->GetScrollFrame()->GetPosition().x, rest.x);
    EXPECT_EQ(zip->GetScrollHandler().GetPhase(), ZipWidget::ScrollHandler::Idle);
    EXPECT_FALSE(zip->GetScrollHandler().IsFrameSlotEnabled());
    EXPECT_EQ(SlotsShown(*zip), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>(3, true)));

    // The other arrow goes back.
    Click(zip->GetArrow(0));
    Release();
    RunToRest(*zip);
    EXPECT_EQ(zip->GetCurrentIndex(), 0);
}

TEST_F(ZipWidgetTest, AHeldArrowCruisesOneThumbnailPerStepAndBrakesAtTheNextStepOnRelease)
{
    ZipWidget* zip = MakeZip(6);
    Click(zip->GetArrow(1));
    std::vector<int> shifts; // the frames at which the index changed
    int index = zip->GetCurrentIndex();
    for (int frame = 1; frame <= 200; ++frame) {
        Tick(10);
        if (zip->GetCurrentIndex() != index) {
            shifts.push_back(frame);
            index = zip->GetCurrentIndex();
        }
    }
    // Half a step accelerating (sqrt(d / a) s), half a step at the peak
    // speed; then one step per sqrt(d / a) s.
    const double step = std::sqrt(kSlotWidth / kAcceleration) * 100.0;
    ASSERT_GE(shifts.size(), 5u);
    EXPECT_NEAR(shifts[0], step * 1.5, 2.0);
    for (size_t i = 1; i < shifts.size(); ++i)
        EXPECT_NEAR(shifts[i] - shifts[i - 1], step, 1.5) << i;
    EXPECT_EQ(zip->GetCurrentIndex(), static_cast<int>(shifts.size() % 6));

    const int before = zip->GetCurrentIndex();
    Release();
    EXPECT_EQ(zip->GetScrollHandler().GetPhase(), ZipWidget::ScrollHandler::Braking);
    RunToRest(*zip);
    EXPECT_EQ(zip->GetCurrentIndex(), (before + 1) % 6);

    // Pressed again while braking, the strip cruises on.
    Click(zip->GetArrow(1));
    Release();
    // Acceleration ends after about 29 frames, so 40 are enough to reach braking.
    for (int i = 0; i < 40 && zip->GetScrollHandler().GetPhase() != ZipWidget::ScrollHandler::Braking; ++i)
        Tick(10);
    ASSERT_EQ(zip->GetScrollHandler().GetPhase(), ZipWidget::ScrollHandler::Braking);
    // The press comes from the other arrow, yet the strip keeps the direction that "next" gave it.
    Click(zip->GetArrow(0));
    EXPECT_EQ(zip->GetScrollHandler().GetPhase(), ZipWidget::ScrollHandler::Cruising);
    EXPECT_EQ(zip->GetScrollHandler().GetDirection(), ZipWidget::Left);
}

TEST_F(ZipWidgetTest, ClearingOrAddingDuringAScrollEndsItAtOnce)
{
    ZipWidget* zip = MakeZip(5);
    Click(zip->GetArrow(1));
    // In 100 ms the strip covers 0.5 * 1.0 * 0.1 * 0.1 = 0.005 of its 0.08, so the step is far
    // from done when the sixth thumbnail arrives.
    for (int i = 0; i < 10; ++i)
        Tick(10);
    zip->PushBackThumbnail(m_Thumbs[5].Get());
    EXPECT_FALSE(zip->IsScrolling());
    EXPECT_EQ(zip->GetCurrentIndex(), 1); // the interrupted step counts
    EXPECT_EQ(zip->GetThumbnailCount(), 6u);

    Click(zip->GetArrow(1));
    Tick(10);
    zip->ClearThumbnails();
    EXPECT_FALSE(zip->IsScrolling());
    EXPECT_EQ(zip->GetCurrentIndex(), 0);
    EXPECT_EQ(SlotTextures(*zip), (std::vector<orvo::Texture*>(5, Empty())));
    EXPECT_EQ(Clickable(*zip), (std::vector<bool>(3, false)));
    EXPECT_FALSE(zip->GetArrowForwarder(1).IsEnabled());
    // With nothing to show, a scroll ends at index 0.
    zip->Scroll(ZipWidget::Right);
    // Stands for the mouse release, as this scroll was started by a direct call while the arrows
    // are disabled.
    zip->StopScroll();
    RunToRest(*zip);
    EXPECT_EQ(zip->GetCurrentIndex(), 0);
}

TEST_F(ZipWidgetTest, TheScrollImagesFollowTheArrowsAndThePause)
{
    ZipWidget* zip = MakeZip(5);
    Canvas* left = zip->GetOverlay(0);
    Canvas* right = zip->GetOverlay(1);
    // Both images take the same offset into the state textures, 0 for normal, 2 for hovered and 3
    // for pressed, the left one from s4 and the right one from s0. Hovering thus gives 4 + 2 = 6
    // and 0 + 2 = 2.
    zip->GetArrow(0)->CursorEnter();
    EXPECT_EQ(left->GetTexture(), State(6));
    EXPECT_EQ(right->GetTexture(), State(2));
    Click(zip->GetArrow(0));
    EXPECT_EQ(left->GetTexture(), State(7));
    EXPECT_EQ(right->GetTexture(), State(3));
    zip->GetArrow(0)->CursorLeave();
    EXPECT_EQ(left->GetTexture(), State(4));
    EXPECT_EQ(right->GetTexture(), State(0));
    zip->Highlight(true);
    zip->OnPause(1, 2, 3);
    EXPECT_EQ(left->GetTexture(), State(4));
    // The images are drawn over everything else.
    EXPECT_EQ(Windows()->GetTopLevelWidgets().back(), zip->GetOverlay(2));
}

TEST_F(ZipWidgetTest, ActivationTagsTheTasksBuildsTheFrameOnceAndNeedsAllSlotsAndArrows)
{
    ZipWidget* zip = MakeZip(4);
    // MakeZip has activated the bar already, so this is the second time. It must not add another
    // scroll frame, and the five slots, first added as children of the bar, must hang in that
    // frame.
    zip->Activate();
    const tavik::Widget::Children& children = zip->GetChildren();
    EXPECT_EQ(std::count(children.begin(), children.end(), zip->GetScrollFrame()), 1);
    EXPECT_EQ(zip->GetScrollFrame()->GetChildren().size(), 5u);
    EXPECT_EQ(zip->GetSlot(0)->GetParentWidget(), zip->GetScrollFrame());
    EXPECT_NE(zip->GetStencilMask(), nullptr);
    EXPECT_FLOAT_EQ(zip->GetScrollHandler().GetStepDistance(), kSlotWidth);
    EXPECT_EQ(ZipWarnings(), 0);

    const auto typeOf = [](Canvas* canvas) {
        // The tag sits on the render task, reached through the overlay's node and its geometry:
        // the first task of LOD 0.
        nevra::Node* node = canvas->GetOverlay()->GetNode();
        const orvo::RenderTask* task =
            node->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0);
        return tavik::ZipRenderMethod::GetExternalDataType(task);
    };
    EXPECT_EQ(typeOf(zip->GetSlot(4)), tavik::ZipExternalData::SlotImage);
    EXPECT_EQ(typeOf(zip->GetStencilMask()), tavik::ZipExternalData::StencilMask);
    EXPECT_EQ(typeOf(zip->GetOverlay(1)), tavik::ZipExternalData::OverlayImage);
    Canvas plain;
    EXPECT_EQ(typeOf(&plain), tavik::ZipRenderMethod::kUntagged);

    // Without its slots the bar stays inactive and says so once.
    Drop(zip);
    // Arrows and images are still made, so only the slots are missing. The activation inside
    // MakeZip gives the warning and the second one adds none, hence a count of 1.
    ZipWidget* broken = MakeZip(4, false);
    broken->Activate();
    EXPECT_EQ(ZipWarnings(), 1);
    EXPECT_TRUE(m_Warnings.Contains("does not work"));
    EXPECT_FALSE(broken->IsActive());
    EXPECT_EQ(broken->GetScrollFrame(), nullptr);
    Click(broken->GetArrow(1));
    EXPECT_FALSE(broken->IsScrolling());
}

TEST_F(ZipWidgetTest, TheStripsCanvasesWaitForTheFlushAndTheCreatorKnowsTheBar)
{
    ZipWidget* zip = MakeZip(4);
    ASSERT_TRUE(Canvas::IsFlushOnRender());
    zip->Render(nullptr);
    // The flag is static and so shared by all canvases: whatever Render does to it meanwhile, it
    // has to be on again afterwards.
    EXPECT_TRUE(Canvas::IsFlushOnRender());
    std::unique_ptr<tavik::Widget> made(tavik::WidgetCreator::GetSingletonInstance()->Create("zip"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), ZipWidget::GetStaticType());
}

} // namespace
} // namespace tavik_widget_test
