#pragma once

#include <ozm_tavik/ClickSignal.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/UserDataHolder.h>

#include <orvo/ParameterRenderEnum.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <list>
#include <vector>

namespace oxa {
class BoundingVolume;
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace orvo {
class Effect;
class RenderTask;
} // namespace orvo

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

class PixelEffectResource;
class rippleModifier;

// A scene-graph subtree of geometry owned by the framework: a mesh, a
// hotspot shape, an overlay quad or a z-mesh (the 6 x 3 x 3 cells of a cube
// around the viewpoint). It loads its subtree from the data bundles, hangs
// it on a layer of its context's scene, takes part in cursor picking,
// changes the colour, alpha and blend of every effect below it, and routes
// its render tasks through the geometry render method.
class GeometryResource : public NevraNodeResource, public UserDataHolder {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 12;
    static const uint32_t ms_version = 2;

    // Compared with the resource's quality value: any value but ENABLED
    // disables the geometry.
    static constexpr uint32_t QUALITY_VALUE_ENABLED = 0;
    static constexpr uint32_t QUALITY_VALUE_DISABLED = 1;

    // How closely the collision manager tests the cursor ray.
    enum CollisionPrecision : uint32_t {
        COLLISION_PRECISION_BOUNDING_VOLUME = 0,
        COLLISION_PRECISION_TRIANGLE = 1,
        COLLISION_PRECISION_TEXEL = 2,
    };

    // The picking record the collision manager reads and writes.
    struct CollisionData {
        bool m_IsIntersected = false;
        float m_SquaredDistance = 0.0f;
        bool m_EventsEnabled = true;
        CollisionPrecision m_Precision = COLLISION_PRECISION_BOUNDING_VOLUME;
        float m_AlphaTestValue = 0.04f;
        oxa::Vector2 m_UV{0.0f, 0.0f};
        bool m_ComputeUV = false;
        uint32_t m_Priority = 10;
        bool m_IsSound = false;
    };

    // What both loading paths read before they build the subtree.
    struct LoadData {
        uint32_t m_Version = 1;
        oxa::BasicString m_FileName;
        oxa::BasicString m_NodeName;
        bool m_Visible = true;
        bool m_Intersectable = false;
    };

    using CursorSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using VisibilitySignal = oxa::Signal<oxa::DescArg2<void, Resource*, bool>, 1>;
    // The click signal: its slots are called level by level only as long as
    // none of them has set `stop`.
    using ClickSignal = tavik::ClickSignal<10>;
    using PixelEffectList = std::list<PixelEffectResource*>;

    // One z-mesh cell: the render task drawing it and its volume on the cube.
    struct ZMeshCell {
        oxa::RefPtr<orvo::RenderTask> m_Task;
        oxa::RefPtr<oxa::BoundingVolume> m_Volume;
        uint32_t m_Row = 0;
        uint32_t m_Column = 0;
    };
    static constexpr uint32_t kFaceCount = 6;

    // Render-task functors. Each is built from one value; tasks without an
    // effect are skipped.
    class SetAlphaFunctor {
    public:
        explicit SetAlphaFunctor(float alpha) : m_Alpha(alpha) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        float m_Alpha;
    };
    class SetColorEmittedFunctor {
    public:
        explicit SetColorEmittedFunctor(const oxa::Vector3& color) : m_Color(color) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        const oxa::Vector3& m_Color;
    };
    class SetColorDiffuseFunctor {
    public:
        explicit SetColorDiffuseFunctor(const oxa::Vector3& color) : m_Color(color) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        const oxa::Vector3& m_Color;
    };
    // Applied to effects rather than to tasks.
    class SetBlendModeFunctor {
    public:
        SetBlendModeFunctor(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) : m_Src(src), m_Dst(dst) {}
        void operator()(orvo::Effect* effect) const;

    private:
        orvo::_OUTPUTBLENDARG m_Src;
        orvo::_OUTPUTBLENDARG m_Dst;
    };
    // A task whose effect carries an instance name takes the effect of the
    // first pixel effect resource of that exact name.
    class ReplaceEffectsFunctor {
    public:
        explicit ReplaceEffectsFunctor(const PixelEffectList& list) : m_List(list) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        const PixelEffectList& m_List;
    };
    // Every vertex colour keeps its red, green and blue and gets this alpha.
    class SetVertexDiffuseAlphaFunctor {
    public:
        explicit SetVertexDiffuseAlphaFunctor(float alpha) : m_Alpha(alpha) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        float m_Alpha;
    };
    // Every vertex alpha becomes this factor times the alpha the vertex had
    // before the first modulation (kept in the task's external data).
    class ModulateVertexDiffuseAlphaFunctor {
    public:
        explicit ModulateVertexDiffuseAlphaFunctor(float alpha) : m_Alpha(alpha) {}
        void operator()(orvo::RenderTask* task) const;

    private:
        float m_Alpha;
    };

    GeometryResource();
    ~GeometryResource() override;

    // Resource slots.
    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;

    // The slots this class adds.
    virtual void Visible(bool visible);
    virtual void SetVisibilityNotRecursive(bool visible);
    virtual void CursorEnter();
    virtual void CursorLeave();
    virtual void CursorClick(bool& handled, bool& stop);
    virtual void VertexPosChanged();
    virtual void SetBlendAlpha(float alpha);
    virtual void SetBlendColor(float red, float green, float blue);
    virtual void SetVertexDiffuseAlpha(float alpha);
    virtual void ModulateVertexDiffuseAlpha(float alpha);
    virtual void SetEmittedBlendColor(float red, float green, float blue);
    virtual void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst);
    virtual float GetBlendAlpha();
    virtual void RenderWireframe(bool wireframe);
    virtual void WriteToColor(bool write);
    virtual void SetPauseVisibility(bool show);
    virtual void SetExternalData();

    void EnableCollisionEvents(bool enable);
    void RemoveBoundingVolume();
    void SetTransparencyPriority(int32_t priority);
    void SortUsingPriority(bool sort);
    void CreatePixelEffects();
    // Draws every task whose effect has the name of a published one with the
    // published effect, so that a change to it shows on all of them.
    void ShareNamedEffects();
    void CloneOrvoEffects();
    // Draws the subtree through `camera`'s camera.
    void RenderZMesh(nevra::Node* camera);
    // Moves the vertices of each child node of the scene node (or of the node
    // itself when it has none) by the ripples, in the space of the node's
    // local matrix, which then becomes the identity.
    void ApplyRippleModifiers(const oxa::List<rippleModifier*>& ripples, uint32_t dt);

    // Calls the resource's Load; whether it gave a result.
    static bool LoadGeometry(Resource* resource, oxa::ParsedEntry* entry, Context* context);

    bool IsVisible() const { return m_Visible; }
    bool IsWritingToColor() const { return m_WriteToColor; }
    bool IsRenderingWireframe() const { return m_RenderWireframe; }
    bool IsSortedUsingPriority() const { return m_SortUsingPriority; }
    bool IsZMesh() const { return m_IsZMesh; }
    bool AreZMeshVolumesReady() const { return m_ZMeshVolumesReady; }
    const std::vector<ZMeshCell>& GetZMeshCells(uint32_t face) const { return m_ZMeshCells[face]; }
    // True only while Deactivate runs.
    bool IsDeactivating() const { return m_Deactivating; }
    bool IsFromResource() const { return m_FromResource; }
    const oxa::BasicString& GetSourceResourceName() const { return m_SourceResourceName; }
    const oxa::BasicString& GetSourceNodePath() const { return m_SourceNodePath; }

    // The collision record.
    bool IsIntersected() const { return m_CollisionData.m_IsIntersected; }
    void IsIntersected(bool intersected) { m_CollisionData.m_IsIntersected = intersected; }
    bool AreCollisionEventsEnabled() const { return m_CollisionData.m_EventsEnabled; }
    float CollisionSquaredDistance() const { return m_CollisionData.m_SquaredDistance; }
    void CollisionSquaredDistance(float distance) { m_CollisionData.m_SquaredDistance = distance; }
    CollisionPrecision GetCollisionPrecision() const { return m_CollisionData.m_Precision; }
    void SetCollisionPrecision(CollisionPrecision precision) { m_CollisionData.m_Precision = precision; }
    float GetCollisionAlphaTestValue() const { return m_CollisionData.m_AlphaTestValue; }
    void SetCollisionAlphaTestValue(float value) { m_CollisionData.m_AlphaTestValue = value; }
    const oxa::Vector2& GetCollisionUV() const { return m_CollisionData.m_UV; }
    void SetCollisionUV(const oxa::Vector2& uv) { m_CollisionData.m_UV = uv; }
    bool ComputeCollisionUV() const { return m_CollisionData.m_ComputeUV; }
    void ComputeCollisionUV(bool compute) { m_CollisionData.m_ComputeUV = compute; }
    uint32_t GetCollisionPriority() const { return m_CollisionData.m_Priority; }
    void SetCollisionPriority(uint32_t priority) { m_CollisionData.m_Priority = priority; }
    bool GetCollisionIsSound() const { return m_CollisionData.m_IsSound; }
    void SetCollisionIsSound(bool sound) { m_CollisionData.m_IsSound = sound; }
    const CollisionData& GetCollisionData() const { return m_CollisionData; }

    PixelEffectList& GetPixelEffectList() { return m_PixelEffectList; }

    CursorSignal& GetSignalCursorEnter() { return m_SignalCursorEnter; }
    CursorSignal& GetSignalCursorLeave() { return m_SignalCursorLeave; }
    ClickSignal& GetSignalClick() { return m_SignalClick; }
    CursorSignal& GetSignalVertexPosChanged() { return m_SignalVertexPosChanged; }
    VisibilitySignal& GetSignalVisibility() { return m_SignalVisibility; }

    // Emitted with the geometry at the end of every activation.
    static CursorSignal SignalPostActivate;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "geometry"; }
    static GeometryResource* Create() { return new GeometryResource(); }
    static Resource* CreateResource() { return Create(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // The bounding volumes of the z-mesh cells; clears the z-mesh flag of
    // its volumes when the node is not a z-mesh.
    void CreateZMeshBoundingVolumes();
    // Keeps the visible flag and tells the visibility signal: the end of
    // every Visible, whichever way a kind shows and hides what it draws.
    void KeepVisible(bool visible);

private:
    // The three text forms.
    void LoadFromGeoFile(oxa::ParsedEntry* entry);
    void LoadFromResource(oxa::ParsedEntry* entry);
    void LoadMultiExport(oxa::ParsedEntry* entry);
    // What both binary and version-2 text loading do with the kind.
    void ApplyKind(uint32_t kind, bool worldSpace);
    // A layer index within the scene root's six layers, else the one kept.
    void ApplyLayerIndex(uint32_t index);
    void OnSerialize();
    // The node, or the one found in another geometry resource.
    void TakeNodeFromSource();
    // Registration with the collision manager, and leaving it.
    void RegisterForCollisions();
    void LeaveCollisions();

    CursorSignal m_SignalCursorEnter;
    CursorSignal m_SignalCursorLeave;
    ClickSignal m_SignalClick;
    CursorSignal m_SignalVertexPosChanged;
    VisibilitySignal m_SignalVisibility;
    bool m_Visible = true;
    bool m_WriteToColor = true;
    bool m_RenderWireframe = false;
    bool m_SortUsingPriority = false;
    bool m_ExternalDataSet = false;
    bool m_Deactivating = false;
    bool m_FromResource = false;
    oxa::BasicString m_SourceResourceName;
    oxa::BasicString m_SourceNodePath;
    bool m_IsZMesh = false;
    bool m_ZMeshVolumesReady = false;
    std::vector<ZMeshCell> m_ZMeshCells[kFaceCount];
    CollisionData m_CollisionData;
    PixelEffectList m_PixelEffectList;
    // What was loaded, as the binary form stores it.
    LoadData m_LoadData;
    uint32_t m_Space = 0;
    uint32_t m_Kind = 0;
};

} // namespace tavik
