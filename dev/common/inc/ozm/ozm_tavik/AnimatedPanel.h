#pragma once

#include <ozm_tavik/PanelResource.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>

namespace tavik {

// A panel that sways by itself: every frame it skews its picture
// horizontally or vertically, or turns it in its own plane, about a pivot
// point, along a smooth quasi-periodic curve between two angles.
class AnimPanelResource : public PanelResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 28;

    enum AnimationType : uint32_t { ANIMATION_NONE = 0, ANIMATION_SKEW_H = 1, ANIMATION_SKEW_V = 2, ANIMATION_ROTATE = 3 };
    // The engine frame level the sway runs at.
    static constexpr uint32_t kFrameLevel = 5;

    AnimPanelResource();
    ~AnimPanelResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t ID() const override { return ms_id; }
    void Activate() override;
    void Deactivate() override;
    using PanelResource::SetState;
    void SetState(Resource* state) override;
    void LoadParameters(oxa::ParsedFile* file, void* userData) override;

    // One step of the curve: `timeStep` milliseconds.
    virtual void OnDoFrame(uint32_t timeStep, uint32_t frame);

    // Moves the pivot point to the pivot node's origin, the panel staying
    // where it is.
    void PrepareAnimation();

    AnimationType GetAnimationType() const { return m_Type; }
    float GetPhaseAngle() const { return m_PhaseAngle; }
    bool IsAnimating() const { return m_FrameSlot && m_FrameSlot->IsEnabled(); }
    bool HasFrameSlot() const { return m_FrameSlot != nullptr; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static const char* ResourceName() { return "anim_panel"; }
    static Resource* CreateResource() { return new AnimPanelResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using FrameSlot =
        oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 1>::Descriptor::FunctionMember<AnimPanelResource>;

    AnimationType m_Type = ANIMATION_NONE;
    float m_Frequency = 0.0f;
    float m_PivotU = 0.0f;
    float m_PivotV = 0.0f;
    float m_MinAngle = 0.0f;
    float m_MaxAngle = 0.0f;
    float m_Phase = 0.0f;
    std::unique_ptr<FrameSlot> m_FrameSlot;
    float m_SkewBase = 0.0f;
    float m_SkewRange = 0.0f;
    float m_PhaseAngle = 0.0f;
};

} // namespace tavik
