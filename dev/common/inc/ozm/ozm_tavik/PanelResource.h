#pragma once

#include <ozm_tavik/DepthProviderManager.h>
#include <ozm_tavik/GeometryResource.h>

#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace oxa {
class ParsedFile;
class ParsedRoot;
class ParsedSection;
} // namespace oxa

namespace orvo {
class Texture;
} // namespace orvo

namespace tavik {

class ContainerResource;
class MaterialResource;
class TextureResource;
class Video;

namespace FrustumState {
// Where a panel lies relative to the view: near is outside the view but
// inside a view twice as wide.
enum EType : uint32_t { OUTSIDE = 0, NEAR = 1, INSIDE = 2 };
} // namespace FrustumState

// A picture placed in the panorama: a rectangle of width x height cut into
// a grid, at a distance in front of the viewer, turned by a pitch and a yaw
// (or a quaternion) and optionally bent onto the sphere of its distance. It
// shows its current state, one of the children of its "states" container:
// a texture, a video or a material. A state may have a fixed orientation or
// one per frame of the video it plays. The panel reports its orientation,
// its entering and leaving the view and its depth through signals.
//
// Nodes: root (placement) -> pivot (sway of animated panels) -> plane.
class PanelResource : public GeometryResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 27;
    static const uint32_t ms_version = 1;

    // Compared with the panel's quality value.
    static constexpr uint32_t QUALITY_VALUE_FULL = 0;
    static constexpr uint32_t QUALITY_VALUE_FROZEN = 1;
    static constexpr uint32_t QUALITY_VALUE_DISABLED = 2;
    // Beyond this distance a loaded panel goes to the farthest layer.
    static constexpr float kFarLayerDistance = 10.0f;
    static constexpr uint32_t kFarLayerIndex = 5;
    static constexpr int32_t kMaxPriority = 1000000;
    static constexpr uint32_t kNoFrame = 0xFFFFFFFFu;
    // More animation frames than this in a record are refused as corrupt.
    static constexpr uint32_t kMaxAnimationFrames = 1u << 20;

    // (panel, pitch, yaw) in degrees
    using OrientationSignal = oxa::Signal<oxa::DescArg3<void, Resource*, float, float>, 1>;
    using InsideSignal = oxa::Signal<oxa::DescArg2<void, Resource*, bool>, 1>;
    using FrustumSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using DepthSignal = oxa::Signal<oxa::DescArg2<void, Resource*, float>, 1>;
    using Animation = std::vector<oxa::Quaternion>;

    PanelResource();
    ~PanelResource() override;

    // Resource slots.
    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    // A description entry leaves the panel as it is: panels describe
    // themselves in a parameter file (LoadParameters).
    bool Load(oxa::ParsedEntry*, Context*) override { return true; }
    void ToString(oxa::BasicString& out) override;
    uint32_t ID() const override { return ms_id; }
    void SetLayerIndex(uint32_t index) override;
    void SetBlendAlpha(float alpha) override;
    void SetBlendColor(float red, float green, float blue) override;
    void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) override;

    // The slots this class adds.
    virtual void OnVideoFrameChanged(Resource* video, uint32_t frame);
    virtual void ShowWireframe(bool show);
    virtual void SetState(MaterialResource* material);
    virtual void SetState(Video* video);
    virtual void SetState(TextureResource* texture);
    virtual void SetState(Resource* state);
    virtual void SetOrientation(float pitch, float yaw);
    virtual void SetOrientation(const oxa::Quaternion& orientation);
    virtual void SetDepth(float depth);
    virtual void ResetState(Resource* state);
    virtual void LoadParameters(oxa::ParsedFile* file, void* userData);
    virtual void Clear();

    // Placement.
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    float GetDepth() const { return m_Scale * m_Distance; }
    float GetDistance() const { return m_Distance; }
    float GetWidth() const { return m_Scale * m_Width; }
    float GetHeight() const { return m_Scale * m_Height; }
    uint32_t GetSubdivX() const { return m_SubdivX; }
    uint32_t GetSubdivY() const { return m_SubdivY; }
    bool IsSpherised() const { return m_Spherised; }
    void GetOrientation(oxa::Quaternion& orientation) const { orientation = m_Orientation; }
    using NevraNodeResource::GetOrientation;
    void GetOrientationDegrees(float& pitch, float& yaw) const;
    const oxa::Quaternion& GetExtraRotation() const { return m_ExtraRotation; }
    // The four grid corners in world space.
    void GetCornerVertices(std::vector<oxa::Vector3>& corners) const;
    // The texture of stage 0 of the panel effect.
    void SetTexture(orvo::Texture* texture);

    // States.
    Resource* GetCurrentState() const { return m_CurrentState; }
    void EnumerateStates(std::list<Resource*>& states) const;
    ContainerResource* GetStatesContainer() const { return m_States; }
    ContainerResource* GetComponentsContainer() const { return m_Components; }
    // The stored orientation, respectively frame orientations, of a state.
    const oxa::Quaternion* FindOrientation(Resource* state) const;
    const Animation* FindAnimation(Resource* state) const;
    uint32_t GetLastVideoFrame() const { return m_LastVideoFrame; }
    // Whether the state's frame-changed connection exists and is enabled.
    bool IsVideoConnectionEnabled(Resource* state) const;
    size_t GetVideoConnectionCount(Resource* state) const;

    // Depth.
    DepthProviderManager& GetDepthProviders() { return m_DepthProviders; }
    uint8_t GetCurrentDOFDepthValue() const;
    void EnableDepthPanelZBufferWrite(bool enable);
    void SetDepthPanelZBufferWriteAdjust(float adjust) { m_DepthProviders.SetZBufferWriteAdjust(adjust); }
    nevra::Node* GetDepthPanelZBufferWriteNode() const { return m_DepthProviders.GetWriteToZBufferNode(); }

    // Frustum, from the panel optimizer.
    void FrustumState(tavik::FrustumState::EType state);
    tavik::FrustumState::EType GetFrustumState() const { return m_FrustumState; }

    orvo::RenderTask* GetRenderTask() const { return m_MainTask.Get(); }
    orvo::RenderTask* GetLightmapRenderTask() const { return m_SecondTask.Get(); }
    orvo::Effect* GetPanelEffect() const { return m_PanelEffect.Get(); }
    nevra::Node* GetPivotNode() const { return m_PivotNode.Get(); }
    nevra::Node* GetPlaneNode() const { return m_PlaneNode.Get(); }
    nevra::Node* GetWireframeNode() const { return m_WireframeNode.Get(); }
    bool IsWireframeShown() const { return m_WireframeShown; }
    float GetBlendAlphaValue() const { return m_BlendAlpha; }

    // The transparency priority of a depth: depth x 100, within kMaxPriority
    // either way (0 for a depth that is not a number).
    static int32_t PriorityOf(float depth);

    // Loading.
    void SerializeParameters(oxa::Serializer& serializer);
    // The first top-level section of the file with that identifier.
    static oxa::ParsedSection* FindParamSection(oxa::ParsedRoot* file, const char* name);

    OrientationSignal& GetSignalOrientation() { return m_SignalOrientation; }
    InsideSignal& GetSignalInsideFrustum() { return m_SignalInsideFrustum; }
    FrustumSignal& GetSignalEnterFrustum() { return m_SignalEnterFrustum; }
    FrustumSignal& GetSignalLeaveFrustum() { return m_SignalLeaveFrustum; }
    DepthSignal& GetSignalDepth() { return m_SignalDepth; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "panel"; }
    static Resource* CreateResource() { return new PanelResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

    // The plane: (nx + 1) x (ny + 1) vertices, column-major, and one strip
    // of 2 nx ny + 4 nx - 1 indices, in user coordinates; no effect.
    static oxa::RefPtr<orvo::RenderTask> GeneratePlane(float width, float height, uint32_t nx, uint32_t ny,
                                                       float offsetX, float offsetY);

protected:
    // Builds the effect, the tasks and the nodes from the loaded values.
    void BuildPanel();
    void SetPlacementMatrix(const oxa::Matrix44& placement) { m_PlacementMatrix = placement; }
    // (Re)makes the frame-changed connections of a state (or of each child
    // of a container), all disabled.
    void BuildVideoCallbackMap(Resource* state);
    // Degrees from a rotation matrix: +Y turned by it.
    static void GetPitchYawFromMatrix(const oxa::Matrix44& rotation, float& pitch, float& yaw);

private:
    using FrameSlot = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>::Descriptor::FunctionMember<PanelResource>;
    using DepthSlot = DepthProviderManager::DepthSignal::Descriptor::FunctionMember<PanelResource>;
    using StateDeleteSlot = DeleteSignal::Descriptor::FunctionMember<PanelResource>;

    void OnDepthChanged(float value);
    void OnStateDeleted(Resource* state);
    // Places the nodes with the rotation matrix and reports a changed angle.
    void ApplyRotation(const oxa::Matrix44& rotation, float pitch, float yaw);
    void SetPriority(int32_t priority);
    // Subdivisions of 0 cannot cut a grid: read as 1, with a warning.
    void CheckSubdivisions();
    // Reads n orientations, respectively animations, naming their states.
    void SerializeOrientations(oxa::Serializer& serializer);
    void SerializeAnimations(oxa::Serializer& serializer);
    Resource* FindState(const char* name) const;
    void StoreAnimation(Resource* state, uint32_t count, std::vector<std::pair<uint32_t, oxa::Quaternion>>& keys);
    void DisableVideoConnections(Resource* state);
    void AfterLoad();

    OrientationSignal m_SignalOrientation;
    InsideSignal m_SignalInsideFrustum;
    FrustumSignal m_SignalEnterFrustum;
    FrustumSignal m_SignalLeaveFrustum;
    DepthSignal m_SignalDepth;
    float m_Distance = 1.0f;
    float m_Width = 1.0f;
    float m_Height = 1.0f;
    uint32_t m_SubdivX = 1;
    uint32_t m_SubdivY = 1;
    bool m_Spherised = false;
    oxa::Quaternion m_Orientation{0.0f, 0.0f, 0.0f, 1.0f};
    float m_Pitch = 0.0f;
    float m_Yaw = 0.0f;
    float m_BlendAlpha = 1.0f;
    oxa::Vector3 m_BlendColor{1.0f, 1.0f, 1.0f};
    orvo::_OUTPUTBLENDARG m_BlendSrc = orvo::OUTPUTBLENDARG_SRCALPHA;
    orvo::_OUTPUTBLENDARG m_BlendDst = orvo::OUTPUTBLENDARG_INVSRCALPHA;
    oxa::Matrix44 m_PlacementMatrix = oxa::Matrix44::Identity;
    oxa::Matrix44 m_ScaleMatrix = oxa::Matrix44::Identity;
    float m_Scale = 1.0f;
    oxa::RefPtr<orvo::Effect> m_PanelEffect;
    oxa::RefPtr<orvo::RenderTask> m_MainTask;
    oxa::RefPtr<orvo::RenderTask> m_SecondTask;
    oxa::RefPtr<nevra::Node> m_RootNode;
    oxa::RefPtr<nevra::Node> m_PivotNode;
    oxa::RefPtr<nevra::Node> m_PlaneNode;
    std::map<Resource*, oxa::Quaternion> m_Orientations;
    std::map<Resource*, Animation> m_Animations;
    ContainerResource* m_Components = nullptr;
    ContainerResource* m_States = nullptr;
    DepthProviderManager m_DepthProviders;
    tavik::FrustumState::EType m_FrustumState = tavik::FrustumState::INSIDE;
    // The frame-changed connections, each with the state it listens to, in
    // the order they were made. A panel has a few states: a flat list is
    // cheaper to build and to search than an index.
    struct VideoConnection {
        Resource* state;
        std::unique_ptr<FrameSlot> slot;
    };
    std::vector<VideoConnection> m_VideoConnections;
    Resource* m_CurrentState = nullptr;
    // The state may be another panel's and go first: it is forgotten then.
    StateDeleteSlot m_StateDeleteSlot;
    const Animation* m_CurrentAnimation = nullptr;
    oxa::Quaternion m_ExtraRotation{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t m_LastVideoFrame = kNoFrame;
    oxa::RefPtr<nevra::Node> m_WireframeNode;
    bool m_WireframeShown = false;
    DepthSlot m_DepthSlot;
};

} // namespace tavik
