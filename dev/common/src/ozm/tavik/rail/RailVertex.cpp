/*
 * Holds one rail knot: its 3D position and two control points, their 2D projections, and an
 * optional marker for each show type. ProjectReference3D derives the 2D points from the 3D ones,
 * so it has to run again after SetReference3D or a load through Serialize before the markers can
 * follow.
 */
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/RailResource.h>

#include <base/Serializer.h>
#include <base/Vector4.h>

namespace tavik {

namespace {

constexpr float kMarkerHalfSize = 0.06f;

void SerializeVector(oxa::Serializer& serializer, oxa::Vector3& v)
{
    serializer.Begin();
    serializer.Serialize(v.x);
    serializer.Serialize(v.y);
    serializer.Serialize(v.z);
    serializer.End();
}

} // namespace

RailVertex::~RailVertex()
{
    DeleteOverlay(SHOW_REFERENCE);
    DeleteOverlay(SHOW_ACTIVATED);
}

void RailVertex::SetReference3D(const oxa::Vector3& position, const oxa::Vector3& in, const oxa::Vector3& out)
{
    m_Position3D = position;
    m_In3D = in;
    m_Out3D = out;
}

void RailVertex::ProjectPoint(oxa::Vector2& out, const oxa::Matrix44& projection, const oxa::Vector3& point)
{
    oxa::Vector4 q;
    projection.Transform(q, oxa::Vector4(point.x, point.y, point.z, 1.0f));
    // Dividing by q.w, which must not be 0, gives -1 to 1 across the view, mapped here to 0 to 1:
    // q.x = 1 with q.w = 2 gives 0.75.
    out.Set((q.x / q.w + 1.0f) * 0.5f, (q.y / q.w + 1.0f) * 0.5f);
}

void RailVertex::ProjectReference3D(const oxa::Matrix44& projection)
{
    ProjectPoint(m_Position2D, projection, m_Position3D);
    ProjectPoint(m_In2D, projection, m_In3D);
    ProjectPoint(m_Out2D, projection, m_Out3D);
}

void RailVertex::DeleteOverlay(ShowType type)
{
    delete m_Overlays[type];
    // Show takes a non-null entry for a live marker, so the pointer must not outlast it.
    m_Overlays[type] = nullptr;
}

void RailVertex::Show(bool on, ShowType type, orvo::Texture* texture)
{
    if (on) {
        if (m_ActivateDirty)
            DeleteOverlay(type);
        if (!m_Overlays[type]) {
            oxa::Vector2 centre = m_Position2D;
            if (type == SHOW_ACTIVATED && m_Owner)
                centre += m_Owner->GetActivationDelta();
            // The marker is a square in viewport units: a centre at 0.5 spans 0.44 to 0.56.
            const oxa::Vector2 a(centre.x - kMarkerHalfSize, centre.y - kMarkerHalfSize);
            const oxa::Vector2 b(centre.x + kMarkerHalfSize, centre.y + kMarkerHalfSize);
            m_Overlays[type] = GraphicOverlay::Create(a, b);
            // The texture is applied only when a marker is made; an existing one keeps its own.
            if (texture)
                m_Overlays[type]->SetTexture(texture);
            m_ActivateDirty = false;
        }
    }
    if (m_Overlays[type])
        m_Overlays[type]->Visible(on);
}

void RailVertex::Serialize(oxa::Serializer& serializer)
{
    SerializeVector(serializer, m_Position3D);
    SerializeVector(serializer, m_In3D);
    SerializeVector(serializer, m_Out3D);
}

} // namespace tavik
