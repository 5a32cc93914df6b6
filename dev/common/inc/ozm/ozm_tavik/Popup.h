#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Widget2D.h>

#include <cstdint>

namespace tavik {

// The modal question box: up to three answer buttons in a window. Popping
// it switches off the scene's hotspots, every other widget and the
// keyboard and fades it in; the first click on one of its buttons fades it
// out, switches everything back on and reports the button's number.
class Popup : public Widget2D {
public:
    using ButtonPressedSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;
    using ActivateButtonSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;
    using DeactivateButtonSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 56;
    static const uint32_t ms_version = 1;
    static constexpr float kFadeSeconds = 0.3f;

    Popup();
    ~Popup() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the window and the buttons by name and hooks the buttons' clicks;
    // the pop-up starts hidden. A window or first button that is not found
    // is reported, and the pop-up then refuses to pop.
    void Activate() override;
    void Deactivate() override;
    // The frame, the names of the window and the three buttons, the children.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3 the frame, 4 to 7 the names, the children from node 8 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    void PostRefresh() override {}

    // Shows the pop-up modally; nothing without its window and first button.
    void Pop();

    bool IsFading() const { return m_Fading; }
    uint32_t GetPressedButton() const { return m_PressedButton; }
    Widget* GetWindow() const { return m_Window; }
    Widget* GetButton(uint32_t number) const { return number >= 1 && number <= 3 ? m_Buttons[number - 1] : nullptr; }

    // Emitted with (pop-up, button number) once the pop-up has closed.
    ButtonPressedSignal SignalButtonPressed;
    // Emitted with (button, number) for each button of a pop-up activated,
    // and with each button of a pop-up deactivated.
    static inline ActivateButtonSignal SignalActivatePopupButton;
    static inline DeactivateButtonSignal SignalDeactivatePopupButton;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "popup"; }
    static Resource* CreateResource() { return new Popup(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    void OnButton1Click(Resource* button, bool& handled, bool& stop);
    void OnButton2Click(Resource* button, bool& handled, bool& stop);
    void OnButton3Click(Resource* button, bool& handled, bool& stop);

private:
    using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<Popup>;
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<Popup>;

    void OnEngineDoFrame(uint32_t elapsedMs, uint32_t frame);
    void StartFade(float from, float to);
    void ButtonClicked(uint32_t number);
    // "NULL" names no button; every other name is looked up.
    static Widget* FindWidget(const oxa::BasicString& name);

    Widget* m_Window = nullptr;
    Widget* m_Buttons[3] = {};
    oxa::BasicString m_WindowName;
    oxa::BasicString m_ButtonNames[3];
    ClickSlot m_ClickSlots[3];
    FrameSlot m_FrameSlot;
    bool m_Fading = false;
    float m_FadeTime = 0.0f;
    float m_FadeDuration = 0.0f;
    float m_StartAlpha = 0.0f;
    float m_TargetAlpha = 0.0f;
    uint32_t m_PressedButton = 0;
};

} // namespace tavik
