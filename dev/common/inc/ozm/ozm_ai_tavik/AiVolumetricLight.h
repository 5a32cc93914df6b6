#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <orvo/Array.h>

#include <base/ColorPacked.h>
#include <nevra/Node.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace ai {

// Makes shafts of light breathe: each geometry of the object (a shaft
// modelled as a mesh) is stretched along its direction, widened across it
// and brightened or dimmed, each by a value gliding with a quarter-sine ease
// from one random target to the next. The ranges are shared by every shaft;
// each shaft glides its own three values, drawing from the SDK's shared
// generator. After deactivation a shaft keeps its last scale and colours.
class AiVolumetricLight : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // A range of values (scale factors, 1 the modelled size or colour) or
    // of speeds (milliseconds for a glide across the whole value range).
    struct Variation {
        float min = 1.0f;
        float max = 1.0f;
        // The group `key` holding "min" and "max".
        void Serialize(InitStruct& init, const char* key);
    };

    // One gliding value, stepped by the engine's frame while started.
    class SinusInterpolator {
    public:
        using ValueSignal = oxa::Signal<oxa::DescArg1<void, float>, 1>;

        SinusInterpolator() = default;
        SinusInterpolator(const SinusInterpolator&) = delete;
        SinusInterpolator& operator=(const SinusInterpolator&) = delete;

        // From 1, the first glide drawn at the next frame.
        void Start(const Variation& value, const Variation& speed);
        void OnDoFrame(uint32_t elapsed, uint32_t frame);

        float GetValue() const { return m_current; }
        float GetStart() const { return m_start; }
        float GetTarget() const { return m_target; }
        // Milliseconds.
        float GetGlideLength() const { return m_length; }
        float GetGlideTime() const { return m_time; }

        // Each value, once per frame.
        ValueSignal m_signalValue;

    private:
        const Variation* m_value = nullptr;
        const Variation* m_speed = nullptr;
        float m_time = 0.0f;
        float m_length = 0.0f;
        float m_start = 1.0f;
        float m_target = 1.0f;
        float m_change = 0.0f;
        float m_current = 1.0f;
        // Last, so that the frame connection goes first.
        oxa::SlotHolder m_registry;
    };

    // One light shaft.
    class GeometryVolumetricLight {
    public:
        enum Quantity : uint32_t { Length = 0, Width = 1, Intensity = 2 };

        void Serialize(InitStruct& init);
        void Activate(const AiVolumetricLight& owner);
        void Desactivate();

        void OnLength(float value);
        void OnWidth(float value);
        void OnIntensity(float value);

        // Null unless that quantity glides.
        const SinusInterpolator* GetInterpolator(Quantity quantity) const { return m_interpolators[quantity].get(); }
        float GetLengthScale() const { return m_lengthScale; }
        float GetWidthScale() const { return m_widthScale; }
        float GetIntensity() const { return m_intensity; }
        const oxa::Vector3& GetSource() const { return m_source; }
        const oxa::Vector3& GetTip() const { return m_tip; }
        const oxa::Vector3& GetAxis() const { return m_axis; }
        // Radians.
        float GetAngle() const { return m_angle; }
        nevra::Node* GetPivot() const { return m_pivot.Get(); }

        ResPtr m_geometryRes;
        ResPtr m_geometryPos;

    private:
        void StartGliding(Quantity quantity, const Variation& value, const Variation& speed,
                          void (GeometryVolumetricLight::*handler)(float));
        // The shaft's source point P1 and tip P0, and the turn that brings
        // its direction onto the vertical axis.
        bool MeasureShaft(const nevra::Node& shaft);
        void RebuildPivotMatrix();

        std::unique_ptr<SinusInterpolator> m_interpolators[3];
        oxa::Vector3 m_tip{0.0f, 0.0f, 0.0f};
        oxa::Vector3 m_source{0.0f, 0.0f, 0.0f};
        oxa::Vector3 m_axis{1.0f, 0.0f, 0.0f};
        float m_angle = 0.0f;
        float m_lengthScale = 1.0f;
        float m_widthScale = 1.0f;
        float m_intensity = 1.0f;
        oxa::RefPtr<nevra::Node> m_pivot;
        // The modelled shaft, below the pivot once there is one.
        oxa::RefPtr<nevra::Node> m_shaft;
        oxa::RefPtr<orvo::ArrayVertexColor> m_colours;
        oxa::Vector<oxa::ColorPacked> m_modelledColours;
        // After the interpolators, so that its connections to them go first.
        oxa::SlotHolder m_registry;
    };

    AiVolumetricLight() = default;
    AiVolumetricLight(const AiVolumetricLight&) = delete;
    AiVolumetricLight& operator=(const AiVolumetricLight&) = delete;
    ~AiVolumetricLight() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool GetAnimateWidth() const { return m_animateWidthVariation; }
    bool GetAnimateLength() const { return m_animateLengthVariation; }
    bool GetAnimateIntensity() const { return m_animateIntensityVariation; }
    Variation GetLength() const { return m_length; }
    Variation GetLengthSpeed() const { return m_lengthSpeed; }
    Variation GetWidth() const { return m_width; }
    Variation GetWidthSpeed() const { return m_widthSpeed; }
    Variation GetIntensity() const { return m_intensity; }
    Variation GetIntensitySpeed() const { return m_intensitySpeed; }
    oxa::Vector<GeometryVolumetricLight>::iterator Begin() { return m_geometry.begin(); }
    oxa::Vector<GeometryVolumetricLight>::iterator End() { return m_geometry.end(); }

    // Each channel of the modelled colours times the intensity, within
    // [0, 255], written in the same byte order.
    static void Recolour(const oxa::ColorPacked* modelled, oxa::ColorPacked* out, uint32_t count, float intensity);

private:
    Variation m_length;
    Variation m_lengthSpeed;
    Variation m_width;
    Variation m_widthSpeed;
    Variation m_intensity;
    Variation m_intensitySpeed;
    bool m_animateWidthVariation = false;
    bool m_animateLengthVariation = false;
    bool m_animateIntensityVariation = false;
    oxa::Vector<GeometryVolumetricLight> m_geometry;
};

} // namespace ai
