#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/ZipExternalData.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace tavik {

class Canvas;
class TextureResource;
class ZipRenderMethod;

// The thumbnail bar: three of its thumbnails are shown at a time in slots
// carried by a scroll frame; while an arrow is held the strip moves one
// thumbnail after the other with an accelerating, cruising and braking
// motion, clipped to the bar by a stencil mask, and a click on a slot
// reports the thumbnail's index. With four thumbnails or more the strip is
// a ring; with three or fewer it does not scroll. Slots, arrows and scroll
// images are found by name at activation, under "global.game_interface_bar.zip.".
class ZipWidget : public Widget2D {
public:
    using ThumbClickSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;
    using ArrowClickSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;

    // 0 moves the strip to the left and the index on by one; 1 the other
    // way; 2 before any scroll.
    enum ScrollDirection : uint32_t { Left = 0, Right = 1, None = 2 };

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 60;
    static const uint32_t ms_version = 1;
    static constexpr uint32_t kSlotCount = 5;
    static constexpr uint32_t kClickableSlots = 3;
    static constexpr uint32_t kOverlayCount = 3;
    static constexpr uint32_t kStateTextureCount = 10;
    static constexpr const char* kNamePrefix = "global.game_interface_bar.zip.";
    static constexpr const char* kTexturePrefix = "global.";

    // A thumbnail: whether it may be clicked and its picture, referenced.
    struct SlotEntry {
        bool m_Enabled = true;
        oxa::RefPtr<orvo::Texture> m_Texture;
    };

    // The motion of one scroll, advanced on the engine's frame while it runs.
    class ScrollHandler {
    public:
        enum Phase : uint32_t { Accelerating = 0, Cruising = 1, Braking = 2, Idle = 3 };

        ScrollHandler();
        ~ScrollHandler();
        ScrollHandler(const ScrollHandler&) = delete;
        ScrollHandler& operator=(const ScrollHandler&) = delete;

        void SetOwner(ZipWidget* owner) { m_Owner = owner; }
        void SetAcceleration(float acceleration) { m_Acceleration = acceleration; }
        void SetStepDistance(float distance) { m_StepDistance = distance; }
        void Start(ScrollDirection direction);
        // Immediately: the step ends where it is and counts as done.
        // Otherwise the strip brakes to the end of the current step.
        void Stop(bool immediately);
        // Cruises on at the peak speed of a step.
        void Continue();
        void OnDoFrame(uint32_t elapsedMs, uint32_t frame);

        Phase GetPhase() const { return m_Phase; }
        ScrollDirection GetDirection() const { return m_Direction; }
        float GetOffset() const { return m_X; }
        float GetSpeed() const { return m_V; }
        float GetStepDistance() const { return m_StepDistance; }
        float GetAcceleration() const { return m_Acceleration; }
        bool IsFrameSlotEnabled() const { return m_FrameSlot.IsEnabled(); }

    private:
        using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<ScrollHandler>;

        void Finish();
        void PlaceFrame();
        int32_t Step() const { return m_Direction == Left ? 1 : -1; }

        FrameSlot m_FrameSlot;
        ZipWidget* m_Owner = nullptr;
        ScrollDirection m_Direction = None;
        float m_StepDistance = 0.0f;
        float m_Acceleration = 0.0f;
        Phase m_Phase = Idle;
        float m_A = 0.0f;
        float m_V = 0.0f;
        float m_X0 = 0.0f;
        float m_T = 0.0f;
        float m_X = 0.0f;
        bool m_StopRequested = false;
    };

    // An arrow's press, hover and release.
    class ArrowForwarder {
    public:
        ArrowForwarder();
        ~ArrowForwarder();
        ArrowForwarder(const ArrowForwarder&) = delete;
        ArrowForwarder& operator=(const ArrowForwarder&) = delete;

        void Set(ZipWidget* owner, ScrollDirection direction);
        void Connect(Widget2D* arrow);
        void Enable(bool enable);
        bool IsEnabled() const { return m_Enabled; }
        bool IsPressed() const { return m_Pressed; }
        ScrollDirection GetDirection() const { return m_Direction; }

        void OnPress(Resource* sender, bool& handled, bool& stop);
        void OnEnter(Resource* sender);
        void OnLeave(Resource* sender);
        void OnMouseClick(const MouseEvent& event);

    private:
        using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<ArrowForwarder>;
        using CursorSlot = Widget::CursorSignal::Descriptor::FunctionMember<ArrowForwarder>;
        using MouseSlot = InputManager::MouseSignal::Descriptor::FunctionMember<ArrowForwarder>;

        void PressStop();

        ClickSlot m_PressSlot;
        CursorSlot m_LeaveSlot;
        CursorSlot m_EnterSlot;
        MouseSlot m_ReleaseSlot;
        bool m_Enabled = false;
        bool m_Pressed = false;
        ScrollDirection m_Direction = None;
        ZipWidget* m_Owner = nullptr;
    };

    // A clickable slot's click.
    class SlotForwarder {
    public:
        SlotForwarder();
        ~SlotForwarder();
        SlotForwarder(const SlotForwarder&) = delete;
        SlotForwarder& operator=(const SlotForwarder&) = delete;

        void Set(ZipWidget* owner, uint32_t index);
        void Connect(Widget* slot);
        void Enable(bool enable);
        bool IsEnabled() const { return m_Enabled; }

        void OnEnter(Resource*) {}
        void OnLeave(Resource*) {}
        void OnClick(Resource* sender, bool& handled, bool& stop);

    private:
        using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<SlotForwarder>;
        using CursorSlot = Widget::CursorSignal::Descriptor::FunctionMember<SlotForwarder>;

        CursorSlot m_EnterSlot;
        CursorSlot m_LeaveSlot;
        ClickSlot m_ClickSlot;
        bool m_Enabled = false;
        uint32_t m_Index = 0;
        ZipWidget* m_Owner = nullptr;
    };

    ZipWidget();
    ~ZipWidget() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the slots, arrows and scroll images by name, builds the scroll
    // frame and the mask (once), tags the tasks for the render method and
    // shows the strip. Without all five slots and both arrows the bar stays
    // inactive (reported once); missing scroll images are left out.
    void Activate() override;
    // The frame, the names of arrows and slots, the ten state textures, the
    // scroll images' names, an unused float, the empty-slot texture, the
    // acceleration, the children.
    void Serialize(oxa::Serializer& serializer) override;
    // A bar described in a widget file keeps its defaults: nothing is read.
    void Load(oxa::ParsedSection*, bool) override {}
    void Enable(bool enable) override;
    // The children keep their own flags: the strip shows what Update says.
    void Visible(bool visible) override;
    // The strip's canvases are gathered in the render method's group and
    // drawn together, in its pass order, at the next flush.
    void Render(nevra::NodeVisitorRender* visitor) override;

    void PushBackThumbnail(orvo::Texture* texture);
    // An index outside the list is ignored.
    void SetThumbnail(uint32_t index, bool enabled, orvo::Texture* texture);
    void ClearThumbnails();

    void Scroll(ScrollDirection direction);
    void EndScroll();
    // Moves the current index by `n` around the ring; nothing without
    // thumbnails.
    void Shift(int32_t n);
    void ScrollTranslation(float dx);
    void StopScroll() { m_ScrollHandler.Stop(false); }
    void ContinueScroll() { m_ScrollHandler.Continue(); }
    bool IsScrolling() const { return m_Scrolling; }

    void ThumbClicked(uint32_t slotIndex);
    void Highlight(bool pressed);
    void MouseOverScroll();
    void MouseLeaveScroll();
    void OnPause(uint32_t world, uint32_t zone, uint32_t node);

    bool IsZipEnabled() const { return m_ZipEnabled; }
    bool IsActive() const { return m_Active; }
    int32_t GetCurrentIndex() const { return m_CurrentIndex; }
    uint32_t GetThumbnailCount() const { return static_cast<uint32_t>(m_Thumbnails.size()); }
    Canvas* GetSlot(uint32_t slot) const { return slot < kSlotCount ? m_Slots[slot] : nullptr; }
    Canvas* GetOverlay(uint32_t overlay) const { return overlay < kOverlayCount ? m_Overlays[overlay] : nullptr; }
    Widget2D* GetArrow(uint32_t arrow) const { return arrow < 2 ? m_Arrows[arrow] : nullptr; }
    Widget2D* GetScrollFrame() const { return m_ScrollFrame; }
    Canvas* GetStencilMask() const { return m_StencilMask; }
    TextureResource* GetStateTexture(uint32_t index) const
    {
        return index < kStateTextureCount ? m_StateTextures[index] : nullptr;
    }
    TextureResource* GetEmptySlotTexture() const { return m_EmptySlotTexture; }
    ZipRenderMethod* GetRenderMethod() const { return m_RenderMethod.Get(); }
    const ScrollHandler& GetScrollHandler() const { return m_ScrollHandler; }
    const ArrowForwarder& GetArrowForwarder(uint32_t i) const { return m_ArrowForwarders[i]; }
    const SlotForwarder& GetSlotForwarder(uint32_t i) const { return m_SlotForwarders[i]; }
    const oxa::Vector2& GetRestPosition() const { return m_RestPosition; }

    ThumbClickSignal SignalThumbClick;
    ArrowClickSignal SignalArrowClick;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "zip"; }
    static Resource* CreateResource() { return new ZipWidget(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using PauseSlot = ResourceManager::ContextSignal::Descriptor::FunctionMember<ZipWidget>;

    // Texture indices of the scroll images' states, for overlay 0 and 1.
    struct StateTextures {
        uint32_t first;
        uint32_t second;
    };

    void Init();
    void InitArrows();
    void InitSlots();
    void InitRenderMethod();
    void Update();
    void SetRenderTaskType(Canvas* canvas, ZipExternalData::Type type);
    Canvas* CreateCanvas(const char* name, float width, float height, const oxa::Vector2& position, Widget2D* parent);
    void SerializeMember(oxa::Serializer& serializer, oxa::BasicString& name);
    TextureResource* SerializeTexture(oxa::Serializer& serializer);
    void EnableSlotForwarders(bool enable);
    void ShowScrollImages(StateTextures textures);
    // Whether every partner the bar cannot work without was found.
    bool ResolvePartners();

    Canvas* m_Overlays[kOverlayCount] = {};
    PauseSlot m_PauseSlot;
    bool m_ZipEnabled = false;
    oxa::RefPtr<ZipRenderMethod> m_RenderMethod;
    ArrowForwarder m_ArrowForwarders[2];
    Widget2D* m_ScrollFrame = nullptr; // a child resource
    Canvas* m_Slots[kSlotCount] = {};
    Canvas* m_StencilMask = nullptr; // a child resource
    TextureResource* m_EmptySlotTexture = nullptr;
    float m_Unused = 0.0f;
    float m_SlotSpacing = 0.0f;
    SlotForwarder m_SlotForwarders[kClickableSlots];
    int32_t m_CurrentIndex = 0;
    std::vector<SlotEntry> m_Thumbnails;
    oxa::Vector2 m_RestPosition{0.0f, 0.0f};
    ScrollHandler m_ScrollHandler;
    bool m_Scrolling = false;
    bool m_Active = false;
    bool m_MissingReported = false;
    TextureResource* m_StateTextures[kStateTextureCount] = {};
    oxa::BasicString m_OverlayNames[kOverlayCount];
    oxa::BasicString m_SlotNames[kSlotCount];
    oxa::BasicString m_ArrowNames[2];
    Widget2D* m_Arrows[2] = {};
};

} // namespace tavik
