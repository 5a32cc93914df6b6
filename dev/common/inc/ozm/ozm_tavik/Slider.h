#pragma once

#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Widget2D.h>

#include <cstdint>

namespace tavik {

// A knob (a button widget) that follows a rail of the scene. The rail does
// the dragging while the cursor manager holds the cursor on it; the slider
// centres the knob on the rail's control point and reports the changes and
// the release. Its record carries no frame: the knob and the rail are what
// the player sees.
class Slider : public Widget2D {
public:
    using PositionSignal = oxa::Signal<oxa::DescArg2<void, Resource*, float>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 61;
    static const uint32_t ms_version = 1;

    Slider();
    ~Slider() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the rail and the knob, follows their signals and places the
    // knob. Without either (a slider described in text names neither) the
    // slider stays inert, which is reported once.
    void Activate() override;
    // The resource fields, the rail's and the knob's names, the children.
    void Serialize(oxa::Serializer& serializer) override;

    // The rail's control point; 0 without a rail.
    float GetSliderPosition() const;
    // Moves the rail's control point; the rail's signal then moves the knob.
    void SetSliderPosition(float position);
    Resource* GetButton() const { return m_Button; }
    RailResource* GetRail() const { return m_Rail; }
    const oxa::BasicString& GetRailName() const { return m_RailName; }
    const oxa::BasicString& GetButtonName() const { return m_ButtonName; }

    // Emitted with the slider and the new position.
    PositionSignal SignalPositionChange;
    // Emitted with the knob and the position at the grab.
    PositionSignal SignalGrab;
    // Emitted with the slider and the position at the release.
    PositionSignal SignalReleased;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "slider"; }
    static Resource* CreateResource() { return new Slider(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<Slider>;
    using PositionSlot = RailResource::PositionSignal::Descriptor::FunctionMember<Slider>;
    using RailSlot = RailResource::RailSignal::Descriptor::FunctionMember<Slider>;

    // False (reported) when the rail or the knob is missing.
    bool ResolveScrollBarResources();
    void ConnectSlots();
    void DisconnectSlots();
    void MoveButton(float position);

    void OnScrollGrab(Resource* sender, bool& handled, bool& stop);
    void OnScrollMove(Resource* sender, float position);
    void OnScrollRelease(Resource* sender, float position);
    void OnRailCurveChanged(Resource* sender);

    Widget* m_Button = nullptr;
    oxa::BasicString m_ButtonName;
    RailResource* m_Rail = nullptr;
    oxa::BasicString m_RailName;
    ClickSlot m_GrabSlot;
    PositionSlot m_MoveSlot;
    PositionSlot m_ReleaseSlot;
    RailSlot m_CurveSlot;
};

} // namespace tavik
