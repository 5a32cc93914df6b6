#pragma once

#include <ozm_tavik/BezierCurveDerivative.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <ozm_base/Any.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class ParsedEntry;
class ParsedRoot;
class Serializer;
} // namespace oxa

namespace orvo {
class Texture;
} // namespace orvo

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

class GeometryResource;
class GraphicOverlay;
class RailResource;

// One knot of a rail: a point and its incoming and outgoing Bezier control
// points in world space, and the same three projected onto the rail's view
// (x and y across the wide viewport, 0 to 1).
class RailVertex {
public:
    enum ShowType : uint32_t { SHOW_REFERENCE = 0, SHOW_ACTIVATED = 1, SHOW_TYPE_COUNT = 2 };

    explicit RailVertex(RailResource* owner = nullptr) : m_Owner(owner) {}
    virtual ~RailVertex();
    RailVertex(const RailVertex&) = delete;
    RailVertex& operator=(const RailVertex&) = delete;

    virtual uint32_t GetType() const { return 0; }

    void SetReference3D(const oxa::Vector3& position, const oxa::Vector3& in, const oxa::Vector3& out);
    // The point through `projection` (x, y, z, 1), divided by w and mapped
    // from -1..1 to 0..1.
    static void ProjectPoint(oxa::Vector2& out, const oxa::Matrix44& projection, const oxa::Vector3& point);
    void ProjectReference3D(const oxa::Matrix44& projection);
    // Shows or hides the marker of that type; a dirty vertex makes its
    // marker again where the vertex now stands. Hiding a marker never made
    // does nothing.
    void Show(bool on, ShowType type, orvo::Texture* texture);
    // Three groups of three floats: position, in-vector, out-vector.
    void Serialize(oxa::Serializer& serializer);

    const oxa::Vector3& GetReferencePosition3D() const { return m_Position3D; }
    const oxa::Vector3& GetReferenceInVector3D() const { return m_In3D; }
    const oxa::Vector3& GetReferenceOutVector3D() const { return m_Out3D; }
    const oxa::Vector2& GetReferencePosition2D() const { return m_Position2D; }
    const oxa::Vector2& GetReferenceInVector2D() const { return m_In2D; }
    const oxa::Vector2& GetReferenceOutVector2D() const { return m_Out2D; }
    float GetSnapFactor() const { return m_SnapFactor; }
    void SetSnapFactor(float factor) { m_SnapFactor = factor; }
    float GetParametricPosition() const { return m_ParametricPosition; }
    void SetParametricPosition(float position) { m_ParametricPosition = position; }
    RailResource* GetOwner() const { return m_Owner; }
    void SetOwner(RailResource* owner) { m_Owner = owner; }
    GraphicOverlay* GetOverlay(ShowType type) const { return m_Overlays[type]; }
    bool IsActivateDirty() const { return m_ActivateDirty; }
    void SetActivateDirty(bool dirty) { m_ActivateDirty = dirty; }

private:
    void DeleteOverlay(ShowType type);

    oxa::Vector3 m_Position3D{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_In3D{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_Out3D{0.0f, 0.0f, 0.0f};
    oxa::Vector2 m_Position2D{0.0f, 0.0f};
    oxa::Vector2 m_In2D{0.0f, 0.0f};
    oxa::Vector2 m_Out2D{0.0f, 0.0f};
    float m_SnapFactor = 0.0f;
    float m_ParametricPosition = 0.0f;
    RailResource* m_Owner = nullptr;
    GraphicOverlay* m_Overlays[SHOW_TYPE_COUNT] = {nullptr, nullptr};
    bool m_ActivateDirty = true;
};

// The piece of a rail between two knots: a cubic Bezier segment in world
// space and its projection, and the share [start, end] of the rail's
// parametric range 0..1 it covers.
class RailSegment {
public:
    enum DirectionType : uint32_t {
        DIRECTION_FORWARD = 0,
        DIRECTION_BACKWARD = 1,
        DIRECTION_BIDIRECTIONAL = 2,
        DIRECTION_NONE = 3,
    };
    // What a move along the segment did.
    enum MoveResult : uint32_t {
        MOVE_PASSED_START = 0,
        MOVE_PASSED_END = 1,
        MOVE_BLOCKED = 2,
        MOVE_BROKE_MAX_ANGLE = 3,
        MOVE_INSIDE = 4,
    };
    // Halvings of a move step before a curve that keeps turning blocks it.
    static constexpr uint32_t kMaxHalvings = 16;

    RailSegment(RailResource* owner, uint32_t knotStart, uint32_t knotEnd);
    ~RailSegment();
    RailSegment(const RailSegment&) = delete;
    RailSegment& operator=(const RailSegment&) = delete;

    // The curves from the owner's knots and the 2D length.
    void Init();
    void SetPositions(float start, float end);
    void GetPositions(float& start, float& end) const
    {
        start = m_Start;
        end = m_End;
    }
    float GetStart() const { return m_Start; }
    float GetEnd() const { return m_End; }
    float GetSpan() const { return m_Span; }
    void SetMaxAngle(float degrees);
    float GetMaxAngle() const { return m_MaxAngle; }
    void SetSensitivity(float sensitivity) { m_Sensitivity = sensitivity; }
    float GetSensitivity() const { return m_Sensitivity; }
    void SetDirection(DirectionType direction) { m_Direction = direction; }
    DirectionType GetDirection() const { return m_Direction; }
    float GetLength() const { return m_Length; }
    uint32_t GetKnotStartIndex() const { return m_KnotStart; }
    uint32_t GetKnotEndIndex() const { return m_KnotEnd; }

    // The point at parametric `position`; false (and nothing written) outside
    // start..end.
    bool GetReferencePoint2D(oxa::Vector2& out, float position) const;
    bool GetReferencePoint3D(oxa::Vector3& out, float position) const;
    // The reference point moved by the owner's activation delta.
    bool GetActivatedPoint2D(oxa::Vector2& out, float position) const;
    // The start or end of the segment when `vertex` is its start or end
    // knot; false otherwise.
    bool GetParametricPositionOfVertex(float& out, uint32_t vertex) const;
    // The unit tangent of the 2D curve at curve parameter t.
    oxa::Vector2 Get2DCurveTangent(float t) const;
    // How fast the 2D curve's point goes on screen per unit of t, at t.
    float Get2DCurveSpeed(float t) const;

    // Moves the parametric `position` by the screen motion `delta`.
    MoveResult Move(float& position, const oxa::Vector2& delta) const;
    MoveResult MoveRec(float& t, const oxa::Vector2& delta, uint32_t depth = 0) const;
    MoveResult MoveSubdivision(float& t, const oxa::Vector2& tangent, const oxa::Vector2& step) const;
    float Compute2DLength() const;
    // The red line list of the 3D curve under the owner's node.
    void BuildOrvoLine();
    bool IsLineBuilt() const { return m_LineBuilt; }
    nevra::Node* GetLineNode() const { return m_LineNode.Get(); }

private:
    RailResource* m_Owner;
    uint32_t m_KnotStart;
    uint32_t m_KnotEnd;
    float m_Start = 0.0f;
    float m_End = 1.0f;
    float m_Span = 1.0f;
    float m_Length = 0.0f;
    BezierCurveDerivative m_Curve2D;
    bool m_LineBuilt = false;
    DirectionType m_Direction = DIRECTION_BIDIRECTIONAL;
    float m_Sensitivity = 0.1f;
    float m_MaxAngle = 0.0f;
    float m_CosMaxAngle = 1.0f;
    oxa::RefPtr<nevra::Node> m_LineNode;
    oxa::Vector3 m_Curve3D[4] = {};
};

// A path over the panorama along which the cursor drags a control point: a
// spline of cubic Bezier segments in world space, seen from an orientation
// of its own through the camera's projection. The cursor's motion on screen
// moves the control point (a parametric position 0..1) along the projected
// curve within the rail's direction, angle, snapping and range rules; the
// rail reports it through its signals, can carry a hotspot geometry along
// and can move the control point by itself over time.
class RailResource : public NevraNodeResource {
public:
    using PositionSignal = oxa::Signal<oxa::DescArg2<void, Resource*, float>, 1>;
    using VertexSignal = oxa::Signal<oxa::DescArg3<void, Resource*, uint32_t, float>, 1>;
    using RailSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using DirectionType = RailSegment::DirectionType;

    // What one cursor step did to the control point.
    enum UpdateStatus : uint32_t {
        UPDATE_BROKE_ANGLE = 0,
        UPDATE_NEW_VERTEX = 1,
        UPDATE_MOVED = 2,
        UPDATE_SNAPPED = 3,
    };

    // A texture read from its file on first use and kept.
    class LazyTexture {
    public:
        explicit LazyTexture(const char* fileName);
        ~LazyTexture();
        LazyTexture(const LazyTexture&) = delete;
        LazyTexture& operator=(const LazyTexture&) = delete;
        orvo::Texture* GetTexture();
        void Release();

    private:
        oxa::RefPtr<orvo::Texture> m_Texture;
        oxa::BasicString m_FileName;
        bool m_Tried = false;
    };

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 31;
    static const uint32_t ms_version = 1;
    static constexpr uint32_t kNoVertex = 0xFFFFFFFFu;
    // The longest directory a spline file is looked for in.
    static constexpr uint32_t kMaxDirectoryLength = 256;
    static constexpr const char* kReferenceTextureFile = "/gamedata/common/textures/reticule_alpha.png";
    static constexpr const char* kActivatedTextureFile = "/gamedata/common/textures/reticule_alpha_green.png";

    PositionSignal m_SignalControlPointChanged;
    PositionSignal m_SignalReleased;
    PositionSignal m_SignalForcedRelease;
    VertexSignal m_SignalControlPointAtVertex;
    RailSignal m_SignalBustedMaxAngle;
    RailSignal m_SignalMoveToFinished;
    RailSignal m_SignalFOVChanged;

    RailResource();
    ~RailResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;
    void SetLocalMatrix(const oxa::Matrix44& matrix) override;

    // Builds everything that follows from the loaded spline.
    void Init();
    // Deletes the overlay, the shown segments, the vertices and segments.
    void Clear();

    // Driving.
    void Grab(bool updateCursor);
    void MoveCursor(const oxa::Vector2& delta, bool fixed3D);
    // A pointer's motion over the window (full-viewport units), which the
    // control point follows one to one along the projected curve: the
    // motion is taken into the wide viewport and scaled to undo each
    // segment's sensitivity and its length measure, and to go at the
    // curve's pace on screen where the control point is.
    void FollowPointer(const oxa::Vector2& delta, bool fixed3D);
    void Release();
    void SetControlPoint(float position);
    void SetControlPointOnVertex(uint32_t vertex);
    void MoveTo(float target, float speed);
    void StopMoveTo();

    // Queries.
    bool GetScreenPosition(oxa::Vector2& out, float position) const;
    bool Get3DPosition(oxa::Vector3& out, float position) const;
    float GetVertexPosition(uint32_t vertex) const;
    uint32_t GetClosestVertexIndex() const;
    uint32_t GetSegmentIndexOfControlPoint(float position) const;
    float VertexIndexToParametricPosition(uint32_t vertex, long& segment) const;
    void GetRange(float& min, float& max) const
    {
        min = m_Range[0];
        max = m_Range[1];
    }

    // Settings, for one index or for all with -1.
    void SetDirection(long index, DirectionType direction);
    void SetSensitivity(long index, float sensitivity);
    void SetMaxAngle(long index, float degrees);
    void SetSnapFactor(long index, float factor);
    void SetRange(float min, float max);
    void SetAttachedHotspot(GeometryResource* hotspot);
    void SetAttachedToCamera(bool attached) { m_AttachedToCamera = attached; }
    bool IsAttachedToCamera() const { return m_AttachedToCamera; }

    // Display.
    void ShowReferenceVertices(bool on);
    void ShowActivatedVertices(bool on);
    void ShowReferenceSegments(bool on);
    bool IsShowing() const { return m_Showing; }

    // The overlay that follows the cursor (owned); the rail's display and
    // cursor motion move it.
    GraphicOverlay* GetOverlay() const { return m_Overlay; }

    RailVertex* VertexAt(uint32_t index) const { return index < m_Vertices.size() ? m_Vertices[index].get() : nullptr; }
    uint32_t GetNumberOfVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    RailSegment* SegmentAt(uint32_t index) const { return index < m_Segments.size() ? m_Segments[index].get() : nullptr; }
    uint32_t GetNumberOfSegments() const { return static_cast<uint32_t>(m_Segments.size()); }
    bool IsClosed() const { return m_Closed; }
    float GetTotalLength() const { return m_TotalLength; }
    bool IsGrabbed() const { return m_Grabbed; }
    bool IsUpdatingCursorPos() const { return m_UpdatingCursorPos; }
    bool IsMoving() const { return m_Moving; }
    bool IsSnapping() const { return m_Snapping; }
    uint32_t GetSnapVertex() const { return m_SnapVertex; }
    float GetSnapAccumulator() const { return m_SnapAccumulator; }
    void GetOrientation(float& pitch, float& yaw) const override
    {
        pitch = m_Pitch;
        yaw = m_Yaw;
    }
    const oxa::Vector3& GetLookAtPoint() const { return m_LookAtPoint; }
    const oxa::Matrix44& GetOrientationMatrix() const { return m_Orientation; }
    const oxa::Matrix44& GetViewMatrix() const { return m_View; }
    GeometryResource* GetHotspot() const { return m_Hotspot; }
    const oxa::BasicString& GetHotspotName() const { return m_HotspotName; }
    const oxa::Matrix44& GetHotspotMatrix() const { return m_HotspotMatrix; }
    uint16_t GetInitialVertex() const { return m_InitialVertex; }
    const oxa::Vector2& GetInitialPoint() const { return m_InitialPoint; }
    float GetControlPoint() const { return m_ControlPoint; }
    uint32_t GetCurrentSegment() const { return m_CurrentSegment; }
    const oxa::Vector2& GetActivationDelta() const { return m_ActivationDelta; }
    float GetSensitivity() const { return m_Sensitivity; }
    DirectionType GetDirection() const { return m_Direction; }
    float GetSnapFactor() const { return m_SnapFactor; }
    float GetMaxAngle() const { return m_MaxAngle; }
    InterpolatorLinear<float>& GetInterpolator() { return m_Interpolator; }

    // The projection of world points onto the rail's view.
    const oxa::Matrix44& GetProjection() const { return m_Projection; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "rail"; }
    static Resource* CreateResource() { return new RailResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);
    // The direction a description word names; false for any other word.
    static bool ParseDirection(const char* word, DirectionType& direction);

protected:
    // The overlay that follows the cursor, taken over (tests and callers
    // that make one); the previous one is deleted.
    void SetOverlay(GraphicOverlay* overlay);

private:
    friend class RailSegment;
    using FOVSlot = Camera::FOVSignal::Descriptor::FunctionMember<RailResource>;
    using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<RailResource>;
    using FinishedSlot = Interpolator::FinishedSignal::Descriptor::FunctionMember<RailResource>;

    void InitOrientation();
    void InitVertices(bool withSnap);
    void CreateSegments();
    void InitSegments();
    void InitParametricPositions();
    void InitControlPoint();
    void InitHotspot();
    void InitSnap(uint32_t vertex);
    UpdateStatus UpdateControlPoint(const oxa::Vector2& delta);
    // The cursor, hotspot, overlay and signals after a move.
    void FinishMove(UpdateStatus status, bool clamped, bool fixed3D);
    // The move, in wide-viewport units, that takes the control point from
    // where it is now as far along the rail on screen as a pointer's move
    // `wide` goes along it; `aspect` is the wide viewport's width over its
    // height in pixels.
    oxa::Vector2 PointerStepHere(const oxa::Vector2& wide, float aspect) const;
    // The range rule after a move; whether it changed the control point.
    bool ClampToRange();
    void MoveHotspot();
    void ConnectSlots();
    void DisconnectSlots();
    // The description and spline files.
    bool LoadSpline(const char* descriptionPath, const char* splineName);
    bool LoadVertices(oxa::ParsedRoot* section);
    void ApplyLoadedValues(uint32_t storedInitialVertex);

    void OnFOVChanged(float fov);
    void OnLerpValueChanged(Resource* sender, ozm_base::Any& value);
    void OnLerpFinished(Resource* sender);

    std::vector<std::unique_ptr<RailVertex>> m_Vertices;
    std::vector<std::unique_ptr<RailSegment>> m_Segments;
    bool m_Closed = false;
    float m_TotalLength = 0.0f;
    bool m_SegmentsBuilt = false;
    bool m_Showing = false;
    bool m_HasOverlay = false;
    float m_Sensitivity = 0.5f;
    DirectionType m_Direction = RailSegment::DIRECTION_BIDIRECTIONAL;
    float m_SnapFactor = 0.0f;
    float m_MaxAngle = 180.0f;
    bool m_AttachedToCamera = false;
    bool m_Grabbed = false;
    bool m_UpdatingCursorPos = true;
    bool m_Moving = false;
    bool m_Snapping = false;
    uint32_t m_SnapVertex = 0;
    float m_SnapAccumulator = 0.0f;
    float m_Pitch = 0.0f;
    float m_Yaw = 0.0f;
    oxa::Vector3 m_LookAtPoint{0.0f, 1.0f, 0.0f};
    oxa::Matrix44 m_Orientation = oxa::Matrix44::Identity;
    oxa::Matrix44 m_View = oxa::Matrix44::Identity;
    oxa::Matrix44 m_Projection = oxa::Matrix44::Identity;
    oxa::BasicString m_HotspotName;
    GeometryResource* m_Hotspot = nullptr;
    oxa::Matrix44 m_HotspotInitialMatrix = oxa::Matrix44::Identity;
    float m_HotspotDepth = 0.0f;
    float m_HotspotPlaneWidth = 0.0f;
    float m_HotspotPlaneHeight = 0.0f;
    oxa::Vector3 m_HotspotInitialPosition{0.0f, 0.0f, 0.0f};
    oxa::Matrix44 m_HotspotMatrix = oxa::Matrix44::Identity;
    uint16_t m_InitialVertex = 0;
    oxa::Vector2 m_InitialPoint{0.0f, 0.0f};
    float m_ControlPoint = 0.0f;
    uint32_t m_CurrentSegment = 0;
    oxa::Vector2 m_ActivationDelta{0.0f, 0.0f};
    float m_Range[2] = {0.0f, 1.0f};
    FOVSlot m_FOVSlot;
    ValueSlot m_LerpValueSlot;
    FinishedSlot m_LerpFinishedSlot;
    InterpolatorLinear<float> m_Interpolator;
    LazyTexture m_ReferenceTexture{kReferenceTextureFile};
    LazyTexture m_ActivatedTexture{kActivatedTextureFile};
    GraphicOverlay* m_Overlay = nullptr;
};

} // namespace tavik
