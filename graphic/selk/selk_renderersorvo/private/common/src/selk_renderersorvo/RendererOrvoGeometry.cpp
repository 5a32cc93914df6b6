/*
 * Draws particles as scene nodes, one node per particle, each carrying a clone of a reference
 * model. Initialize makes the nodes, the particle system creates channels and writes to them
 * through locks, and EndUpdate carries the result over as visibility, colours and local matrices.
 * The nodes live either as children of the renderer's node or in a separate list, and a flag says
 * which; ParticleNode and ParticleNodeCount hide the difference. Channel arrays are sized by the
 * maximum particle count, so Initialize must come before CreateParticleData.
 */
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/Node.h>
#include <nevra/Camera.h>
#include <nevra/NodeVisitorRender.h>

#include <base/Matrix44.h>

#include <algorithm>
#include <new>

namespace selk_renderer {

namespace {

// Capacity elements of `value`; false when the memory cannot be had.
template <class T>
bool Fill(oxa::Vector<T>& storage, uint32_t count, const T& value)
{
    try {
        storage.assign(count, value);
    } catch (const std::bad_alloc&) {
        // Drops whatever the storage held before, so that a failed channel keeps no memory.
        storage = oxa::Vector<T>();
        return false;
    }
    return true;
}

template <class T>
void Lock(oxa::Vector<T>& storage, bool present, void*& data, uint32_t& stride)
{
    // The outputs are left untouched for a missing channel; the caller has set them to null and 0
    // beforehand.
    if (!present)
        return;
    data = storage.data();
    stride = sizeof(T);
}

// Scaled by `scale`, then turned by the unit quaternion `q`, then moved to
// `position`, in the column-vector convention; a missing part is left out.
oxa::Matrix44 ParticleMatrix(const oxa::Vector3* position, const oxa::Quaternion* q, const oxa::Vector3* scale)
{
    // Rows are stored one after the other, and each column is multiplied by the scale of its own
    // axis. A quarter turn about z, with z and w near 0.7071, and a scale of 2, 1, 1 puts 2 in
    // element 4 and -1 in element 1: the x axis points along y at double length.
    oxa::Matrix44 m = oxa::Matrix44::Identity;
    const float sx = scale ? scale->x : 1.0f;
    const float sy = scale ? scale->y : 1.0f;
    const float sz = scale ? scale->z : 1.0f;
    if (q) {
        const float x = q->x, y = q->y, z = q->z, w = q->w;
        const float rotation[3][3] = {
            {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - z * w), 2.0f * (x * z + y * w)},
            {2.0f * (x * y + z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - x * w)},
            {2.0f * (x * z - y * w), 2.0f * (y * z + x * w), 1.0f - 2.0f * (x * x + y * y)},
        };
        for (int row = 0; row < 3; ++row) {
            m.m[row * 4 + 0] = rotation[row][0] * sx;
            m.m[row * 4 + 1] = rotation[row][1] * sy;
            m.m[row * 4 + 2] = rotation[row][2] * sz;
        }
    } else {
        m.m[0] = sx;
        m.m[5] = sy;
        m.m[10] = sz;
    }
    if (position) {
        m.m[3] = position->x;
        m.m[7] = position->y;
        m.m[11] = position->z;
        m.m[15] = 1.0f;
    }
    return m;
}

// Sets the local matrix of the first `count` nodes, `node(i)` the node and
// `matrix(i)` its matrix.
template <class NodeAt, class MatrixAt>
void MoveNodes(uint32_t count, const NodeAt& node, const MatrixAt& matrix)
{
    // The nodes lie apart in memory: the loads of a node a few places ahead
    // are started early, so that moving it does not wait on them.
    constexpr uint32_t kAhead = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // The last four rounds have no node that far ahead, so they start no loads.
        if (i + kAhead < count) {
            // Everything from the node's start to the end of its local
            // matrix, where moving it reads and writes.
            const nevra::Node* ahead = node(i + kAhead);
            const char* const begin = reinterpret_cast<const char*>(ahead);
            const char* const end = reinterpret_cast<const char*>(ahead->GetLocalMatrix() + 1);
            // Steps of 64 bytes from an unaligned start can miss the last cache line, which is why
            // the final byte is fetched separately. A start at 32 with an end at 132 touches 32
            // and 96, while byte 131 lies in the line from 128 on.
            for (const char* line = begin; line < end; line += 64)
                __builtin_prefetch(line, 1);
            __builtin_prefetch(end - 1, 1);
        }
        node(i)->SetLocalMatrix(matrix(i));
    }
}

} // namespace

selk::Renderer* RendererOrvoGeometry::CreateRenderer()
{
    return new RendererOrvoGeometry;
}

RendererOrvoGeometry::RendererOrvoGeometry() : m_ReferenceModel(nevra::Node::Create()) {}

RendererOrvoGeometry::~RendererOrvoGeometry() = default;

bool RendererOrvoGeometry::Initialize(uint32_t maxParticleCount)
{
    selk::Renderer::Initialize(maxParticleCount);
    // A second initialisation starts from no particle nodes again.
    if (m_ParticlesChildOfRenderer) {
        // All children go, because in this mode the index of a child is the index of its particle.
        while (GetNode()->GetChildrenCount() > 0)
            GetNode()->RemoveChild(GetNode()->GetChild(0));
    }
    m_ParticleNodes.clear();
    m_MaxParticleCount = maxParticleCount;
    for (uint32_t i = 0; i < maxParticleCount; ++i) {
        const oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        // Each particle gets its own clone, so that its visibility and colour can be set apart
        // from the others. Without a model the particle node stays empty.
        if (m_ReferenceModel)
            node->AddChild(m_ReferenceModel->Clone(orvo::CLONE_SHARED), nullptr, false);
        if (m_ParticlesChildOfRenderer)
            GetNode()->AddChild(node.Get(), nullptr, false);
        else
            m_ParticleNodes.push_back(node);
    }
    // The new nodes have not been shown or hidden yet; the next EndUpdate does that.
    m_VisibilityDirty = true;
    return true;
}

void RendererOrvoGeometry::Shutdown()
{
    selk::Renderer::Shutdown();
    // A later Initialize makes bare particle nodes unless a model is set again first.
    m_ReferenceModel = nullptr;
}

selk::Renderer* RendererOrvoGeometry::Clone()
{
    auto* clone = new RendererOrvoGeometry;
    if (clone)
        clone->OnClone(this);
    return clone;
}

void RendererOrvoGeometry::OnClone(const RendererOrvoGeometry* source)
{
    // Copies what the two bases copy and no more: the clone keeps the model node from its
    // constructor and makes its particle nodes in its own Initialize.
    RendererOrvo::OnClone(source);
    selk::Renderer::OnClone(source);
}

// Gives each channel a neutral start: the origin, a scale of 1, no rotation, white. Creating a
// channel again resets its values. False means a channel this renderer does not know or a lack of
// memory.
bool RendererOrvoGeometry::CreateParticleData(uint32_t interfaceId)
{
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        m_HasPositions = Fill(m_Positions, m_MaxParticleCount, oxa::Vector3(0.0f, 0.0f, 0.0f));
        return m_HasPositions;
    case selk::IColorRGBAF::ClassInterfaceID:
        return CreateColorParticleData(m_MaxParticleCount);
    case selk::IScaleV3::ClassInterfaceID:
        m_HasScales = Fill(m_Scales, m_MaxParticleCount, oxa::Vector3(1.0f, 1.0f, 1.0f));
        return m_HasScales;
    case selk::IOrientationQuat::ClassInterfaceID:
        m_HasOrientations = Fill(m_Orientations, m_MaxParticleCount, oxa::Quaternion::Identity);
        return m_HasOrientations;
    default:
        return false;
    }
}

void RendererOrvoGeometry::LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride,
                                             selk::DataAccessType)
{
    data = nullptr;
    stride = 0;
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        Lock(m_Positions, m_HasPositions, data, stride);
        break;
    case selk::IColorRGBAF::ClassInterfaceID:
        // The data stays null here if the colour channel was never created, and the dirty mark is
        // set all the same; EndUpdate therefore tests for the colours too.
        LockColorParticleData(data, stride);
        break;
    case selk::IScaleV3::ClassInterfaceID:
        Lock(m_Scales, m_HasScales, data, stride);
        break;
    case selk::IOrientationQuat::ClassInterfaceID:
        Lock(m_Orientations, m_HasOrientations, data, stride);
        break;
    default:
        break;
    }
}

void RendererOrvoGeometry::UnlockParticleData(uint32_t) {}

void RendererOrvoGeometry::DestroyParticleData(uint32_t interfaceId)
{
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        m_Positions = oxa::Vector<oxa::Vector3>();
        m_HasPositions = false;
        break;
    case selk::IColorRGBAF::ClassInterfaceID:
        DestroyColorParticleData();
        break;
    case selk::IScaleV3::ClassInterfaceID:
        m_Scales = oxa::Vector<oxa::Vector3>();
        m_HasScales = false;
        break;
    case selk::IOrientationQuat::ClassInterfaceID:
        m_Orientations = oxa::Vector<oxa::Quaternion>();
        m_HasOrientations = false;
        break;
    default:
        break;
    }
}

void RendererOrvoGeometry::SetCurParticleCount_(uint32_t)
{
    // The count is not used yet; EndUpdate asks for it when it applies the visibility.
    m_VisibilityDirty = true;
}

void RendererOrvoGeometry::BeginUpdate(float) {}

void RendererOrvoGeometry::EndUpdate()
{
    // The smallest of the three keeps every index below inside both the channel arrays and the
    // nodes.
    const uint32_t count = std::min({GetCurParticleCount(), m_MaxParticleCount, ParticleNodeCount()});
    if (m_VisibilityDirty) {
        ApplyVisibility();
        m_VisibilityDirty = false;
    }
    // Without a setter or a colour channel the mark stays set, so the colours wait for the first
    // update that can show them.
    if (IsColorFloatDirty() && m_ColorSetter && GetColors()) {
        ApplyColors(count);
        IsColorFloatDirty(false);
    }
    // Positions, rotations and scales have no dirty mark, so the matrices are set at every update.
    ApplyTransforms(count);
}

void RendererOrvoGeometry::ApplyVisibility()
{
    // Goes through the nodes of dead particles as well, to hide them: with 10 nodes and 4 living
    // particles, 0 to 3 are shown and 4 to 9 hidden.
    const uint32_t nodes = std::min(m_MaxParticleCount, ParticleNodeCount());
    const uint32_t count = std::min(GetCurParticleCount(), nodes);
    for (uint32_t i = 0; i < nodes; ++i) {
        nevra::NodeVisitorVisibility visibility(i < count);
        ParticleNode(i)->Accept(&visibility);
    }
}

void RendererOrvoGeometry::ApplyColors(uint32_t count)
{
    const selk::ColorRGBAF* colors = GetColors();
    if (IsColorHSV()) {
        // The buffer is kept between updates, since the HSV conversion skips unchanged elements
        // and relies on their earlier bytes.
        if (m_PackedColors.size() != m_MaxParticleCount) {
            try {
                m_PackedColors.assign(m_MaxParticleCount, oxa::ColorPacked());
            } catch (const std::bad_alloc&) {
                m_PackedColors = oxa::Vector<oxa::ColorPacked>();
                return;
            }
        }
        ConvertHsvToRgb(m_PackedColors.data(), count);
        for (uint32_t i = 0; i < count; ++i) {
            nevra::Node* node = ParticleNode(i);
            // This opacity already contains the blending alpha, which the conversion multiplied
            // in.
            m_ColorSetter->SetAlpha(node, oxa::ColorPacked::FloatFromByte(m_PackedColors[i].GetAlpha()));
            m_ColorSetter->SetColor(node, m_PackedColors[i]);
        }
        return;
    }
    // The setter shows the opacity itself: the packed colour is opaque and
    // the blending alpha does not enter.
    for (uint32_t i = 0; i < count; ++i) {
        nevra::Node* node = ParticleNode(i);
        const selk::ColorRGBAF& color = colors[i];
        m_ColorSetter->SetAlpha(node, color.a);
        m_ColorSetter->SetColor(
            node, PackBytes(ByteFromFloat(color.r), ByteFromFloat(color.g), ByteFromFloat(color.b), 0xFF));
    }
}

void RendererOrvoGeometry::ApplyTransforms(uint32_t count)
{
    // Looked up once, so that the loop does not ask for the storage mode through GetNode for each
    // particle.
    nevra::Node* const father = m_ParticlesChildOfRenderer ? GetNode() : nullptr;
    const auto node = [&](uint32_t i) { return father ? father->GetChild(i) : m_ParticleNodes[i].Get(); };
    // With every part present, the matrix is built without a test.
    if (m_HasPositions && m_HasOrientations && m_HasScales) {
        MoveNodes(count, node, [&](uint32_t i) {
            return ParticleMatrix(&m_Positions[i], &m_Orientations[i], &m_Scales[i]);
        });
        return;
    }
    MoveNodes(count, node, [&](uint32_t i) {
        // A null part is left out of the matrix; with no channel at all the node gets the
        // identity.
        return ParticleMatrix(m_HasPositions ? &m_Positions[i] : nullptr,
                              m_HasOrientations ? &m_Orientations[i] : nullptr, m_HasScales ? &m_Scales[i] : nullptr);
    });
}

void RendererOrvoGeometry::SetReferenceModel(nevra::Node* model)
{
    m_ReferenceModel = model;
    // Before initialisation the model is just stored, and Initialize clones it into the nodes.
    if (IsInitialized())
        UpdateReferenceModel();
}

void RendererOrvoGeometry::UpdateReferenceModel()
{
    const uint32_t nodes = std::min(m_MaxParticleCount, ParticleNodeCount());
    for (uint32_t i = 0; i < nodes; ++i) {
        nevra::Node* node = ParticleNode(i);
        // The model clone is expected as the first child; further children stay.
        if (node->GetChildrenCount() > 0)
            node->RemoveChild(node->GetChild(0));
        if (m_ReferenceModel)
            node->AddChild(m_ReferenceModel->Clone(orvo::CLONE_SHARED), nullptr, false);
    }
    // The fresh clones have not seen the visibility of their particles, so it has to be applied
    // again.
    m_VisibilityDirty = true;
}

// Puts the given node itself, not a clone, in place of everything below one particle. It lasts
// until the reference model is updated or the renderer initialised again. A null geometry leaves
// the particle empty, and an index out of range does nothing.
void RendererOrvoGeometry::SetParticleGeometry(uint32_t index, nevra::Node* geometry)
{
    nevra::Node* node = GetChild(index);
    if (!node)
        return;
    // Held while the old geometry goes: it may be the very node given.
    const oxa::RefPtr<nevra::Node> held(geometry);
    while (node->GetChildrenCount() > 0)
        node->RemoveChild(node->GetChild(0));
    if (geometry)
        node->AddChild(geometry, nullptr, false);
}

nevra::Node* RendererOrvoGeometry::GetChild(uint32_t index) const
{
    if (index >= m_MaxParticleCount || index >= ParticleNodeCount())
        return nullptr;
    return ParticleNode(index);
}

uint32_t RendererOrvoGeometry::GetChildrenCount() const
{
    return ParticleNodeCount();
}

nevra::Node* RendererOrvoGeometry::ParticleNode(uint32_t index) const
{
    // The index is not checked here. With particles under the renderer's node it is the child's
    // position, so other children must not be put among them.
    return m_ParticlesChildOfRenderer ? GetNode()->GetChild(index) : m_ParticleNodes[index].Get();
}

uint32_t RendererOrvoGeometry::ParticleNodeCount() const
{
    return m_ParticlesChildOfRenderer ? GetNode()->GetChildrenCount() : static_cast<uint32_t>(m_ParticleNodes.size());
}

void RendererOrvoGeometry::SetParticlesChildOfRenderer(bool childOfRenderer)
{
    const bool changed = childOfRenderer != m_ParticlesChildOfRenderer;
    // Must be read before the flag changes, since the flag decides which store is counted.
    const uint32_t count = ParticleNodeCount();
    m_ParticlesChildOfRenderer = childOfRenderer;
    // Before initialisation there are no nodes to move; Initialize reads the flag and puts them in
    // the right place.
    if (!IsInitialized() || !changed)
        return;
    nevra::Node* rendererNode = GetNode();
    if (childOfRenderer) {
        // The nodes join the scene while the list still holds them, and the list is emptied
        // afterwards, so none is released on the way.
        for (const oxa::RefPtr<nevra::Node>& node : m_ParticleNodes)
            rendererNode->AddChild(node.Get(), nullptr, false);
        m_ParticleNodes.clear();
        return;
    }
    // References are taken to all children before any is removed. Removing at once could free a
    // node, and it would shift the indices: without child 0, the former child 1 answers to 0.
    for (uint32_t i = 0; i < count; ++i)
        m_ParticleNodes.emplace_back(rendererNode->GetChild(i));
    for (const oxa::RefPtr<nevra::Node>& node : m_ParticleNodes)
        rendererNode->RemoveChild(node.Get());
}

} // namespace selk_renderer
