#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {
class rippleModifier;
}

namespace ai {

class InitStruct;

// Makes one geometry ripple like a water surface: an ordered list of waves
// (ripple modifiers), each with its amplitude, factor, frequency, plane and
// vertex weighting, some driven by interpolators, applied to the geometry's
// vertices once per frame. The list is set up from the init file and can
// be changed at run time.
//
// An index at or past the end of the list is refused by every operation:
// nothing changes, and out-arguments keep the values they had.
class AiRipple : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    using ModifierList = oxa::List<tavik::rippleModifier*>;

    AiRipple() = default;
    AiRipple(const AiRipple&) = delete;
    AiRipple& operator=(const AiRipple&) = delete;
    ~AiRipple() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnPlayNextFrame(uint32_t elapsed, uint32_t frame);
    void DoRipple(uint32_t elapsed);
    void Start();
    void Stop();

    void AddModifier();
    void RemoveModifier(const uint32_t& index);
    void SwitchModifiers(const uint32_t& a, const uint32_t& b);
    tavik::rippleModifier* GetModifier(const uint32_t& index);
    void GetNumModifiers(uint32_t& out) const;
    void GetGeometryToRipple(ResPtr& out) const;
    // What the init file asked for; the list may have changed since.
    uint32_t GetNumModifierRead() const { return m_numModifier; }

    void SetAmplitude(const uint32_t& index, const float& value);
    void SetFactor(const uint32_t& index, const float& value);
    void SetFrequency(const uint32_t& index, const float& value);
    void GetAmplitude(const uint32_t& index, float& out);
    void GetFactor(const uint32_t& index, float& out);
    void GetFrequency(const uint32_t& index, float& out);
    void SetIsPlanar(const uint32_t& index, const bool& value);
    void SetIsVertexWeightInverted(const uint32_t& index, const bool& value);
    void SetUseVertexWeight(const uint32_t& index, const bool& value);
    void GetIsPlanar(const uint32_t& index, bool& out);
    void GetIsVertexWeightInverted(const uint32_t& index, bool& out);
    void GetUseVertexWeight(const uint32_t& index, bool& out);
    void SetVectorNormalToPlane(const uint32_t& index, const float& x, const float& y, const float& z);
    void GetVectorNormalToPlane(const uint32_t& index, float& x, float& y, float& z);
    // A handle that names nothing removes that driver; one naming an
    // interpolator becomes it; anything else is ignored.
    void SetAmplitudeInterpolator(const uint32_t& index, ResPtr& interpolator);
    void SetFactorInterpolator(const uint32_t& index, ResPtr& interpolator);
    void SetFrequencyInterpolator(const uint32_t& index, ResPtr& interpolator);
    void Clear();

private:
    ModifierList m_modifiers;
    ResPtr m_geometryToRipple;
    uint32_t m_numModifier = 0;
};

// Adds the thirteen ripple commands, in their fixed order.
void RegisterAiRippleCommands();

} // namespace ai
