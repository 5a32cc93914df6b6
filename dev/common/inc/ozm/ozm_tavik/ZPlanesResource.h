#pragma once

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <utility>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace orvo {
class ArrayVertexPos;
} // namespace orvo

namespace tavik {

class Effect_ZPlanes;

// Turns the z-box render method's depth image into real depth: up to ten
// screen-filling planes at fixed distances in front of the camera, textured
// with the depth image and drawn by the z-planes render method with an alpha
// test against a reference per plane, so that each writes depth only where
// the scenery stands nearer than the plane. While active it keeps the depth
// image requested, and rebuilds the planes whenever the camera turns or
// zooms.
class ZPlanesResource : public NevraNodeResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 62;
    static const uint32_t ms_version = 1;
    // One scene manager per plane in the render method: depths past this
    // count are not kept.
    static constexpr uint32_t kMaxPlanes = 10;

    // (depth, the plane's four positions in world space)
    using Plane = std::pair<float, oxa::RefPtr<orvo::ArrayVertexPos>>;

    ZPlanesResource();
    ~ZPlanesResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Requests the depth image and builds the planes.
    void Activate() override;
    // Releases the depth image; the planes stay until the next activation.
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 2 of the entry names the description file: the plane depths,
    // then the near and the far depth.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // Replaces the plane depths (the first ten are kept) and builds the
    // planes again.
    void SetDepths(const oxa::Vector<float>& depths);
    void SetNearFar(float nearDepth, float farDepth);
    void CreatePlanes();
    // Places every plane so that it fills the view at its depth.
    void UpdatePlanes();
    void OnCameraOrientationChanged(float pitch, float yaw);
    void OnFOVChanged(float fov);
    void OnRecreatedTextures();

    const oxa::Vector<Plane>& GetPlanes() const { return m_Planes; }
    float GetNear() const { return m_Near; }
    float GetFar() const { return m_Far; }
    Effect_ZPlanes* GetEffect() const { return m_Effect.Get(); }
    // The alpha reference of a plane at `depth`: 255 at the near depth, 0 at
    // the far one. Near equal to far maps nothing: every reference is 255,
    // so the planes write nothing.
    uint8_t ComputeDepthAlphaRef(float depth) const;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "zplanes"; }
    static Resource* CreateResource() { return new ZPlanesResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using OrientationSlot = Camera::OrientationSignal::Descriptor::FunctionMember<ZPlanesResource>;
    using FOVSlot = Camera::FOVSignal::Descriptor::FunctionMember<ZPlanesResource>;
    using RecreatedSlot = AfterEffectManager::TexturesRecreatedSignal::Descriptor::FunctionMember<ZPlanesResource>;

    // Keeps the first ten depths and reports the rest.
    void StoreDepths(const oxa::Vector<float>& depths);
    void ConnectSlots();

    OrientationSlot m_OrientationSlot;
    FOVSlot m_FOVSlot;
    RecreatedSlot m_RecreatedSlot;
    oxa::Vector<Plane> m_Planes;
    float m_Near = 0.0f;
    float m_Far = 0.0f;
    oxa::RefPtr<Effect_ZPlanes> m_Effect;
    bool m_DepthImageRequested = false;
};

} // namespace tavik
