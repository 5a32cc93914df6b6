/*
 * Builds the geometry of a panel: a textured grid drawn as one triangle strip, optionally bent
 * onto a sphere, and a wireframe over the same vertices. BuildPanel corrects the subdivision
 * counts, has GeneratePlane make the main task, shares its primitive with a second, hidden task
 * and hangs both below a pivot and a root node. ShowWireframe needs that pivot and does nothing
 * without it. Both sides rely on one vertex order, column by column with m_SubdivY + 1 vertices in
 * each.
 */
#include <ozm_tavik/PanelResource.h>

#include "core/Warning.h"

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/RenderTask.h>

#include <cmath>
#include <vector>

namespace tavik {

namespace {

// Share of the panel's distance by which the wireframe is moved along y towards the origin. At
// distance 1000 that is -10, so the lines lie in front of the plane and not in it.
constexpr float kWireframeOffset = -0.01f;

nevra::GeometricInstance* GeometricInstanceOf(nevra::Node* node)
{
    nevra::Object* object = node ? node->GetObject() : nullptr;
    return object ? object->GetGeometricInstance() : nullptr;
}

const orvo::ArrayVertexPos* PositionsOf(orvo::RenderTask* task)
{
    // Gives null for a missing task and also for a primitive that is not editable.
    auto* primitive = task ? dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive()) : nullptr;
    return primitive ? primitive->GetArrayVertexPos() : nullptr;
}

// Wraps the tasks in a node with a single level of detail. Their order is kept and matters, since
// the first one becomes render task 0.
oxa::RefPtr<nevra::Node> NodeWithTasks(std::initializer_list<orvo::RenderTask*> tasks)
{
    const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->ReserveRenderTasks(static_cast<uint32_t>(tasks.size()));
    for (orvo::RenderTask* task : tasks)
        lod->AddRenderTask(task);
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->AddLOD(lod.Get());
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetObject(instance.Get());
    return node;
}

// The material every panel effect starts with: white emitted light only.
template <class Effect>
void SetPlainMaterial(Effect& effect)
{
    effect.m_material.m_alpha.Set(1.0f);
    effect.m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect.m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect.m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect.m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
}

// Whether a grid of nx x ny cells has at least one cell and no more vertices
// than the strip's 16-bit indices address. Each side is bounded first: the
// product of two 32-bit counts plus one can wrap even in 64 bits.
bool GridFits(uint32_t nx, uint32_t ny)
{
    // The limit counts vertices, not cells: 255 x 255 gives 256 * 256 = 65536 and fits, 256 x 255
    // gives 257 * 256 = 65792 and does not.
    return nx != 0 && ny != 0 && nx < 0x10000u && ny < 0x10000u &&
           (static_cast<uint64_t>(nx) + 1) * (static_cast<uint64_t>(ny) + 1) <= 0x10000u;
}

} // namespace

// Centres the grid on the offset and returns a task without an effect, which the caller has to
// set. Before the conversion to user coordinates, width 200 with nx 4 and offset 0 puts the
// columns at x = -100, -50, 0, 50 and 100.
oxa::RefPtr<orvo::RenderTask> PanelResource::GeneratePlane(float width, float height, uint32_t nx, uint32_t ny,
                                                           float offsetX, float offsetY)
{
    // The strip's 16-bit indices address at most 65536 vertices, and a plane
    // has at least one cell: any other grid is drawn as one cell.
    if (!GridFits(nx, ny))
        nx = ny = 1;
    const uint32_t column = ny + 1;
    const uint32_t vertexCount = (nx + 1) * column;
    // Each of the nx columns of cells takes 2 * (ny + 1) indices and one repeat at its end, and
    // all but the first take one more at the start: nx * (2 * ny + 3) + nx - 1 in all. A 2 x 1
    // grid needs 11. The loop below must write exactly this many.
    const uint32_t indexCount = 2 * nx * ny + 4 * nx - 1;
    // The grid is written straight into the arrays' own storage.
    const oxa::RefPtr<orvo::IndexedTriangleStrip> strip(orvo::IndexedTriangleStrip::Create());
    const oxa::RefPtr<orvo::ArrayVertexPos> positionArray(orvo::ArrayVertexPos::Create(vertexCount, nullptr));
    const oxa::RefPtr<orvo::ArrayVertexTexCoord> coordinateArray(
        orvo::ArrayVertexTexCoord::Create(vertexCount, nullptr));
    const oxa::RefPtr<orvo::ArrayVertexIndex> indexArray(orvo::ArrayVertexIndex::Create(indexCount, nullptr));
    oxa::Vector3* positions = nullptr;
    oxa::Vector2* coordinates = nullptr;
    uint16_t* indices = nullptr;
    positionArray->ModifyBegin(positions);
    coordinateArray->ModifyBegin(coordinates);
    indexArray->ModifyBegin(indices);
    // An array that could not get its storage holds no element: the grid is
    // written only where all of it fits.
    const bool stored = positionArray->GetNumberOfElements() == vertexCount &&
                        coordinateArray->GetNumberOfElements() == vertexCount &&
                        indexArray->GetNumberOfElements() == indexCount;
    if (stored) {
        // The grid is laid out in x and y and then converted; BuildPanel treats y of the result as
        // the distance axis.
        const oxa::Matrix44& toUser = nevra::Camera::GetOrvoToUserCoordinateSystem();
        for (uint32_t i = 0; i <= nx; ++i) {
            for (uint32_t j = 0; j <= ny; ++j) {
                const uint32_t index = i * column + j;
                const oxa::Vector3 position(
                    offsetX - width / 2.0f + static_cast<float>(i) * width / static_cast<float>(nx),
                    offsetY - height / 2.0f + static_cast<float>(j) * height / static_cast<float>(ny), 0.0f);
                toUser.TransformPoint(positions[index], position);
                coordinates[index] = oxa::Vector2(static_cast<float>(i) / static_cast<float>(nx),
                                                  static_cast<float>(j) / static_cast<float>(ny));
            }
        }
        uint16_t* index = indices;
        // A 2 x 1 grid writes 0 2 1 3 3 and then 2 2 4 3 5 5. The repeated indices make triangles
        // without area, which join one column to the next within a single strip. The indices of
        // column i proper start at i * (2 * ny + 4), an even position, so its triangles keep the
        // same winding as those of the first column.
        for (uint32_t i = 0; i < nx; ++i) {
            for (uint32_t j = 0; j <= ny; ++j) {
                if (i > 0 && j == 0)
                    *index++ = static_cast<uint16_t>(i * column);
                *index++ = static_cast<uint16_t>(i * column + j);
                *index++ = static_cast<uint16_t>((i + 1) * column + j);
                if (j == ny)
                    *index++ = static_cast<uint16_t>((i + 1) * column + j);
            }
        }
    }
    // Outside the test on purpose: each ModifyBegin is paired with a ModifyEnd even when nothing
    // was written.
    indexArray->ModifyEnd();
    coordinateArray->ModifyEnd();
    positionArray->ModifyEnd();
    strip->SetArrayVertexPos(positionArray.Get());
    strip->SetArrayVertexTexCoordById(0, coordinateArray.Get());
    strip->SetArrayVertexIndex(indexArray.Get());
    return oxa::RefPtr<orvo::RenderTask>(orvo::RenderTask::Create(strip.Get(), nullptr, nullptr));
}

// Writes the corrected counts back to the members, so that ShowWireframe later walks the same grid
// that GeneratePlane built. The fallback inside GeneratePlane changes only its own parameters.
void PanelResource::CheckSubdivisions()
{
    // Zeros are replaced before GridFits is asked, because it refuses them as well: 0 x 8 becomes
    // 1 x 8 here and not 1 x 1.
    if (m_SubdivX == 0 || m_SubdivY == 0) {
        TAVIK_WARNING("Panel \"%s\": %u x %u subdivisions, 0 read as 1", GetName(), m_SubdivX, m_SubdivY);
        m_SubdivX = m_SubdivX == 0 ? 1 : m_SubdivX;
        m_SubdivY = m_SubdivY == 0 ? 1 : m_SubdivY;
    }
    // The strip's 16-bit indices address at most 65536 vertices.
    if (!GridFits(m_SubdivX, m_SubdivY)) {
        TAVIK_WARNING("Panel \"%s\": %u x %u subdivisions are more than a grid can hold, read as 1 x 1", GetName(),
                      m_SubdivX, m_SubdivY);
        m_SubdivX = 1;
        m_SubdivY = 1;
    }
}

void PanelResource::BuildPanel()
{
    CheckSubdivisions();
    using PanelEffect = orvo_shader::Effect_1Tex_Modulate;
    const oxa::RefPtr<PanelEffect> effect(static_cast<PanelEffect*>(PanelEffect::Create()));
    if (effect) {
        SetPlainMaterial(*effect);
        effect->m_blendSrc.Set(m_BlendSrc);
        effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
        effect->m_blendDst.Set(m_BlendDst);
        effect->m_texCoordId.Set(0);
    }
    m_PanelEffect = effect.Get();

    m_MainTask = GeneratePlane(m_Width, m_Height, m_SubdivX, m_SubdivY, 0.0f, 0.0f);
    // Both tasks share one primitive, so the bending below applies to the second one too.
    m_SecondTask = orvo::RenderTask::Create(m_MainTask->GetPrimitive(), nullptr, nullptr);
    m_PlacementMatrix.SetTranslation(oxa::Vector3(0.0f, m_Distance, 0.0f));

    if (m_Spherised) {
        auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(m_MainTask->GetPrimitive());
        orvo::ArrayVertexPos* positions = primitive ? primitive->GetArrayVertexPos() : nullptr;
        oxa::Vector3* elements = nullptr;
        positions->ModifyBegin(elements);
        for (uint32_t i = 0; i < positions->GetNumberOfElements(); ++i) {
            // Vertices are relative to the plane's centre, so the distance is added to get the
            // direction from the origin and taken off again once the vertex lies on the sphere of
            // radius m_Distance. At distance 100 the vertex (75, 0, 0) has the direction (0.6,
            // 0.8, 0) and ends at (60, -20, 0).
            oxa::Vector3 n(elements[i].x, elements[i].y + m_Distance, elements[i].z);
            const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // A vertex at the origin has no direction, and normalising it would divide by zero.
            if (length > 0.0f)
                n = oxa::Vector3(n.x / length, n.y / length, n.z / length);
            elements[i] = oxa::Vector3(m_Distance * n.x, m_Distance * n.y - m_Distance, m_Distance * n.z);
        }
        positions->ModifyEnd();
    }

    // The main task goes first because DepthProviderManager takes render task 0 of this node's
    // copy as the one to give its own effect.
    m_PlaneNode = NodeWithTasks({m_MainTask.Get(), m_SecondTask.Get()});
    m_PlaneNode->SetName(GetName());
    m_PivotNode = nevra::Node::Create();
    m_PivotNode->AddChild(m_PlaneNode.Get());
    m_RootNode = nevra::Node::Create();
    m_RootNode->AddChild(m_PivotNode.Get());
    Set(m_RootNode.Get());
    m_MainTask->SetEffect(m_PanelEffect.Get());
    // The second task has no effect at this point and starts hidden.
    m_SecondTask->SetVisible(false);
}

void PanelResource::ShowWireframe(bool show)
{
    if (!m_PivotNode)
        return;
    if (!show) {
        // Hiding only detaches the node. It stays in m_WireframeNode and is attached again at the
        // next showing without being rebuilt.
        if (m_WireframeShown) {
            m_PivotNode->RemoveChild(m_WireframeNode.Get());
            m_WireframeShown = false;
        }
        return;
    }
    // Going on would add the node to the pivot a second time.
    if (m_WireframeShown)
        return;
    if (!m_WireframeNode) {
        // These are the positions after any bending in BuildPanel, so the lines follow the curved
        // surface.
        const orvo::ArrayVertexPos* positions = PositionsOf(m_MainTask.Get());
        const uint32_t column = m_SubdivY + 1;
        // Lines only over a grid the plane really has.
        if (positions &&
            positions->GetNumberOfElements() < (static_cast<uint64_t>(m_SubdivX) + 1) * (static_cast<uint64_t>(column)))
            positions = nullptr;
        std::vector<oxa::Vector3> lines;
        // Two points for each edge: a 2 x 1 grid has 3 + 4 = 7 edges and so 14 points.
        lines.reserve(2 * (m_SubdivY * (m_SubdivX + 1) + m_SubdivX * (m_SubdivY + 1)));
        auto at = [&](uint32_t i, uint32_t j) { return positions->GetArray()[i * column + j]; };
        // Each vertex adds the edges to its next neighbours in j and in i, where they exist, so no
        // edge is added twice. Without usable positions the loop does not run and the list stays
        // empty.
        for (uint32_t i = 0; positions && i <= m_SubdivX; ++i) {
            for (uint32_t j = 0; j <= m_SubdivY; ++j) {
                if (j < m_SubdivY) {
                    lines.push_back(at(i, j));
                    lines.push_back(at(i, j + 1));
                }
                if (i < m_SubdivX) {
                    lines.push_back(at(i, j));
                    lines.push_back(at(i + 1, j));
                }
            }
        }
        using WireEffect = orvo_shader::Effect_0Tex;
        const oxa::RefPtr<WireEffect> effect(static_cast<WireEffect*>(WireEffect::Create()));
        if (effect) {
            SetPlainMaterial(*effect);
            // Source times one plus destination times zero: the lines replace what is behind them,
            // whatever blending the panel itself uses.
            effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
            effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
            effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        }
        const oxa::RefPtr<orvo::LineList> list(orvo::LineList::Create());
        const oxa::RefPtr<orvo::ArrayVertexPos> array(
            orvo::ArrayVertexPos::Create(static_cast<uint32_t>(lines.size()), lines.data()));
        list->SetArrayVertexPos(array.Get());
        const oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(list.Get(), effect.Get(), nullptr));
        m_WireframeNode = NodeWithTasks({task.Get()});
        oxa::Matrix44 offset;
        offset.SetTranslation(oxa::Vector3(0.0f, kWireframeOffset * m_Distance, 0.0f));
        m_WireframeNode->SetLocalMatrix(offset);
    }
    m_PivotNode->AddChild(m_WireframeNode.Get());
    if (nevra::GeometricInstance* instance = GeometricInstanceOf(m_WireframeNode.Get()))
        instance->SetIsVisible(true);
    // Done at each showing, after the node has joined the pivot, and not just when the wireframe
    // is first built.
    SetExternalData();
    SetPriority(PriorityOf(m_Distance));
    SortUsingPriority(true);
    m_WireframeShown = true;
}

} // namespace tavik
