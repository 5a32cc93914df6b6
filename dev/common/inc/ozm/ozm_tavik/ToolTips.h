#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TextWidget.h>

#include <cstdint>

namespace tavik {

// A text widget shown over a target widget or geometry while the cursor is
// on it: it fades in at once when the cursor enters the target and fades
// out when it leaves, an enter or leave during a fade starting a new fade
// from the alpha reached. Without its target it is never shown.
class ToolTips : public TextWidget {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 59;
    static const uint32_t ms_version = 1;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.1f;

    ToolTips();
    // The text widget's font, size and relative font height, with no
    // background and left alignment.
    ToolTips(const char* fontName, float width, float height, float relativeFontHeight);
    ~ToolTips() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The text widget's activation, then the target's cursor events
    // followed; the tool tip starts hidden.
    void Activate() override;
    // The text widget's record, then the target's name.
    void Serialize(oxa::Serializer& serializer) override;
    // The text widget's ten nodes, 11 the target's name, the children from
    // node 12 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    // Shown only while the cursor is over the tool tip itself, so that a
    // parent made visible does not reveal it.
    void Visible(bool visible) override;

    void Show();
    void Hide();

    bool IsFading() const { return m_FrameSlot.IsEnabled(); }
    Resource* GetTarget() const { return m_Target; }
    const oxa::BasicString& GetTargetName() const { return m_TargetName; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "tooltips"; }
    static Resource* CreateResource() { return new ToolTips(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using CursorSlot = Widget::CursorSignal::Descriptor::FunctionMember<ToolTips>;
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<ToolTips>;

    void BindSlots();
    void OnEnter(Resource* sender);
    void OnLeave(Resource* sender);
    void OnDoFrame(uint32_t elapsedMs, uint32_t frame);
    void StartFade(float duration, float to);
    void DisconnectSlots();

    oxa::BasicString m_TargetName;
    Resource* m_Target = nullptr;
    float m_FadeTime = 0.0f;
    float m_FadeDuration = 0.0f;
    float m_StartAlpha = 0.0f;
    float m_EndAlpha = 0.0f;
    CursorSlot m_EnterSlot;
    CursorSlot m_LeaveSlot;
    FrameSlot m_FrameSlot;
};

} // namespace tavik
