#pragma once

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Interpolator.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace oxa {
class Quaternion;
} // namespace oxa

namespace orvo {
class RenderTask;
} // namespace orvo

namespace tavik {

// A lens flare: a chain of textured sprites in screen space along the line
// from the light's position on screen through the view centre. The light is
// a fixed direction (pitch and yaw) or follows a scene node; the flare hides
// while the light is behind the viewer and lays its sprites again whenever
// the camera turns, zooms or changes its frustum.
class FlareResource : public GeometryResource {
public:
    // One sprite of the chain.
    struct TextureParams {
        TextureParams();
        ~TextureParams();
        TextureParams(TextureParams&&) noexcept;
        TextureParams& operator=(TextureParams&&) noexcept;

        Resource* m_TextureResource = nullptr;
        oxa::BasicString m_TextureName;
        // 1 at the light, 0 at the view centre, negative beyond it.
        float m_Position = 0.0f;
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        float m_HalfWidth = 0.0f;
        float m_HalfHeight = 0.0f;
        float m_Scale = 1.0f;
        oxa::RefPtr<nevra::Node> m_Node;
        oxa::RefPtr<orvo::RenderTask> m_Task;
    };

    enum TargetKind : uint32_t { TARGET_NONE = 0, TARGET_ANGLES = 1, TARGET_QUATERNION = 2, TARGET_NODE = 3 };

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 10;
    static const uint32_t ms_version = 1;

    FlareResource();
    ~FlareResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;
    void Visible(bool visible) override;
    void SetBlendAlpha(float alpha) override;
    void SetBlendColor(float red, float green, float blue) override;
    void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) override;

    void SetTarget(float pitchDegrees, float yawDegrees);
    void SetTarget(const NevraNodeResource* target);
    void SetScalingFactor(float scale);
    void SetScalingFactorInterpolator(float from, float to, Interpolator* interpolator);

    // Adds a sprite before the geometry is built (loading, and callers that
    // build a flare by hand); its height follows from the texture and the
    // camera's frustum.
    void AddElement(Resource* textureResource, float position, float width);
    // The sprite nodes and render tasks of every element.
    void SetupGeometry();
    void ComputeLightVector();
    void UpdateEffect();
    void UpdateSpritePositions(TextureParams& element, float x, float y);
    // The screen position of a world direction: true when it lies on the
    // screen; `behind` when it points away from the view.
    static bool CreateScreenPositionFromRay(const Camera::Frustum& frustum, const oxa::Vector3& ray, float& x,
                                            float& y, bool& behind);
    // Pitch in [-pi/2, pi/2] and yaw in [0, 2 pi) of the image of (0, 1, 0).
    static void GetPitchYawFromMatrix(const oxa::Matrix44& matrix, float& pitch, float& yaw);

    bool IsShown() const { return m_Shown; }
    bool IsActivated() const { return m_Activated; }
    float GetPitch() const { return m_Pitch; }
    float GetYaw() const { return m_Yaw; }
    const oxa::Vector3& GetLightVector() const { return m_LightVector; }
    const NevraNodeResource* GetTarget() const { return m_Target; }
    const oxa::BasicString& GetTargetName() const { return m_TargetName; }
    uint32_t GetTargetKind() const { return m_TargetKind; }
    const std::vector<TextureParams>& GetElements() const { return m_Elements; }
    nevra::Node* GetRootNode() const { return m_RootNode.Get(); }
    bool IsFollowingFrames() const { return m_FrameSlot.IsEnabled(); }

    static constexpr float kViewportCenterX = 0.5f;
    static constexpr float kViewportCenterY = 0.5f;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "flare"; }
    static Resource* CreateResource() { return new FlareResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using OrientationSlot = Camera::OrientationSignal::Descriptor::FunctionMember<FlareResource>;
    using FOVSlot = Camera::FOVSignal::Descriptor::FunctionMember<FlareResource>;
    using ChangeSlot = Camera::ChangeSignal::Descriptor::FunctionMember<FlareResource>;
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<FlareResource>;
    using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<FlareResource>;

    void OnCameraOrientationChanged(float pitch, float yaw);
    void OnCameraFovChanged(float fov);
    void OnCameraFrustumChanged();
    void OnDoFrame(uint32_t step, uint32_t frame);
    void OnInterpolatorValueChanged(Resource* sender, ozm_base::Any& value);
    // Connects every camera and frame slot once, disabled.
    void ConnectSlots();
    void SetTargetFromQuaternion(const oxa::Quaternion& rotation);
    // Turns the light to the angles, leaving the target kind as it is.
    void Aim(float pitchDegrees, float yawDegrees);
    void ResetElementSizes(float aspect);
    bool LoadElement(oxa::ParsedRoot* section, Context* context);

    OrientationSlot m_OrientationSlot;
    FOVSlot m_FOVSlot;
    FrameSlot m_FrameSlot;
    ChangeSlot m_FrustumSlot;
    ValueSlot m_ScalingSlot;
    bool m_Shown = true;
    float m_Pitch = 0.0f;
    float m_Yaw = 0.0f;
    oxa::Vector3 m_LightVector{0.0f, 1.0f, 0.0f};
    oxa::BasicString m_TargetName;
    const NevraNodeResource* m_Target = nullptr;
    std::vector<TextureParams> m_Elements;
    oxa::RefPtr<nevra::Node> m_RootNode;
    bool m_Activated = false;
    uint32_t m_TargetKind = TARGET_NONE;
    // The factor logic last scaled every sprite by: a change of the
    // screen's shape sizes the sprites again, at this scale.
    float m_ScalingFactor = 1.0f;
    float m_ScalingFrom = 0.0f;
    float m_ScalingTo = 0.0f;
    Interpolator* m_ScalingInterpolator = nullptr;
    // As stored in the binary form.
    float m_QuaternionValues[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace tavik
