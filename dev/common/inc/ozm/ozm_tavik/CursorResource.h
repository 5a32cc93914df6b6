#pragma once

#include <ozm_tavik/Resource.h>

#include <base/Vector3.h>

#include <cstdint>

namespace tavik {

// The description of the 3D hand cursor: where the hand's pivot sits
// relative to the cursor point, its depth and scale, its side, its default
// transparency, and the constants of its lag and tilt with the view's speed.
// Angles are kept in radians; both stored forms carry the units of the text
// form (degrees, except the fixed roll), converted when read.
class CursorResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 9;
    static const uint32_t ms_version = 1;
    // How many values a description holds.
    static constexpr uint32_t kValueCount = 19;
    // Stored data keep the yaw offset in units whose factor to radians is the
    // square of the degree factor, not the degree factor itself.
    static constexpr float kYawOffsetFactor = 0.00030461742f;
    static constexpr float kDegreesToRadians = 0.017453292f;

    CursorResource() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override {}
    void Deactivate() override {}
    // The resource fields, then the values in their stored units. Writing
    // leaves the object unchanged.
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 2 names a parameter file whose first node is a list of the 19
    // values, in order and of their types. A description that does not hold
    // them is refused with a warning, keeping the values it had.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "cursor"; }
    static Resource* CreateResource() { return new CursorResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

    oxa::Vector3 m_pivotOffset{0.0f, 0.0f, 0.0f};
    float m_depth = 1.0f;
    bool m_rightHand = true;
    float m_scale = 1.0f;
    float m_defaultAlpha = 1.0f;
    float m_yawOffset = 0.0f;
    float m_pitchOffset = 0.0f;
    float m_roll = 0.0f;
    float m_speedMin = 0.0f;
    float m_speedMax = 1.0f;
    float m_maxDisplacementX = 0.0f;
    float m_maxDisplacementY = 0.0f;
    float m_displacementSmoothing = 0.0f;
    // Read and written, never used.
    float m_reserved = 0.0f;
    float m_referenceSpeed = 1.0f;
    float m_maxRoll = 0.0f;
    float m_maxPitch = 0.0f;
    float m_maxYaw = 0.0f;
    float m_orientationSmoothing = 0.0f;
};

} // namespace tavik
