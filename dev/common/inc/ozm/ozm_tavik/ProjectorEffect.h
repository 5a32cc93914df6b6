#pragma once

#include <ozm_tavik/TextureBoxRenderEffect.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector3.h>

namespace orvo {
class Effect;
} // namespace orvo

namespace tavik {

class GeometryResource;
class LightsetResource;
class TextureEffectBaseResource;

// A light that throws a texture onto chosen geometries from a position, an
// orientation and a field of view of its own. The scene is drawn once lit
// on (into scratch 0), the projector's geometries once through their
// projector effects (into scratch 1), the scene again lit off on the
// target, and the lit picture laid over it through the projection.
// Without per-pixel projection the scene is only drawn lit on.
class ProjectorEffect : public TextureBoxRenderEffect {
public:
    ProjectorEffect();
    // De-initialises, then lets go of the mask and the lists.
    ~ProjectorEffect() override;

    const char* Name() const override { return "ProjectorEffect"; }
    void Init() override;
    void DeInit() override;
    uint32_t GetNbrOfScratchBuffers() const override;
    void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const override;
    void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) override;

    // The lightset is not owned.
    void SetLightset(LightsetResource* lightset) { m_Lightset = lightset; }
    void SetIntensityOn(const oxa::Vector3& intensity) { m_IntensityOn = intensity; }
    void SetIntensityOff(const oxa::Vector3& intensity) { m_IntensityOff = intensity; }

    void SetProjectorPosition(const oxa::Vector3& position);
    void GetProjectorPosition(oxa::Vector3& position) const { position = m_Position; }
    // Degrees in, radians kept (x the pitch, y the heading; z unused).
    void SetProjectorOrientation(const oxa::Vector3& degrees);
    void GetProjectorOrientation(oxa::Vector3& radians) const { radians = m_Orientation; }
    // Degrees; builds the projection from the rendering camera's near and
    // far distances.
    void SetProjectorFov(float degrees);

    // Each name at most once; every change rebuilds the lists.
    void AddGeometry(const oxa::BasicString& name);
    void RemoveGeometry(const oxa::BasicString& name);
    void RemoveAllGeometries();
    // Texture 1 of every projector resource.
    void SetBackFaceMaskTexture(orvo::Texture* texture);

    void OnChangedCameraOrientation(float pitch, float yaw);

    const oxa::List<oxa::BasicString>& GetGeometryNames() const { return m_GeometryNames; }
    const oxa::List<GeometryResource*>& GetGeometries() const { return m_Geometries; }
    const oxa::List<TextureEffectBaseResource*>& GetProjectorResources() const { return m_ProjectorResources; }
    orvo::Texture* GetBackFaceMaskTexture() const { return m_BackFaceMask.Get(); }
    const oxa::Matrix44& GetProjectorView() const { return m_ProjectorView; }
    const oxa::Matrix44& GetProjectorProjection() const { return m_ProjectorProjection; }
    const oxa::Matrix44& GetStage0Matrix() const { return m_Stage0Matrix; }
    const oxa::Matrix44& GetStage1Matrix() const { return m_Stage1Matrix; }
    bool AreMatricesDirty() const { return m_MatricesDirty; }
    bool IsPerPixelProjection() const { return m_PerPixelProjection; }
    orvo::Effect* GetBlendEffect() const { return m_BlendEffect.Get(); }
    // Rebuilds the texture-coordinate matrices when dirty.
    void BuildMatrices();

private:
    using OrientationSlot = oxa::DescArg2<void, float, float>::FunctionMember<ProjectorEffect>;

    void RebuildLists();
    void BuildProjectorView();
    void RenderProjectorPass();
    void SetLightsetIntensity(const oxa::Vector3& intensity);

    oxa::List<oxa::BasicString> m_GeometryNames;
    oxa::List<GeometryResource*> m_Geometries;
    oxa::List<TextureEffectBaseResource*> m_ProjectorResources;
    LightsetResource* m_Lightset = nullptr;
    oxa::Vector3 m_IntensityOn{1.0f, 1.0f, 1.0f};
    oxa::Vector3 m_IntensityOff{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_Orientation{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_Position{0.0f, 0.0f, 0.0f};
    float m_Fov = 0.0f;
    oxa::Matrix44 m_CameraTransform = oxa::Matrix44::Identity;
    oxa::Matrix44 m_ContextTransform = oxa::Matrix44::Identity;
    oxa::Matrix44 m_ProjectorView = oxa::Matrix44::Identity;
    oxa::Matrix44 m_ProjectorProjection = oxa::Matrix44::Identity;
    oxa::Matrix44 m_Stage0Matrix = oxa::Matrix44::Identity;
    oxa::Matrix44 m_Stage1Matrix = oxa::Matrix44::Identity;
    bool m_MatricesDirty = true;
    oxa::RefPtr<nevra::Node> m_BlendQuad;
    oxa::RefPtr<orvo::Effect> m_BlendEffect;
    oxa::RefPtr<orvo::Texture> m_BackFaceMask;
    bool m_PerPixelProjection = true;
    OrientationSlot m_CameraSlot;
};

} // namespace tavik
