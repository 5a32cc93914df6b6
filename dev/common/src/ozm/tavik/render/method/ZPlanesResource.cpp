/*
 * Turns a list of depths into quads that span the camera's view at those depths and sample the
 * depth image, each with an alpha reference computed from the near and far depth. The list comes
 * from SetDepths, a description file or a serialized stream; CreatePlanes builds geometry and
 * tasks from it, and UpdatePlanes places the corners. Near and far have to be set before
 * CreatePlanes, which computes the references. Signals from the camera and the scratch buffers
 * then keep corners and image current, while an activated resource holds one request for the depth
 * image.
 */
#include <ozm_tavik/ZPlanesResource.h>

#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesExternalData.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>

#include "core/Warning.h"
#include "parameter/ValueHandlers.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Serializer.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cmath>
#include <vector>

namespace tavik {

namespace {

// The planes read the depth image through their second coordinate set.
constexpr int32_t kPlaneTexCoordSet = 1;

ZBoxRenderMethod* ZBox()
{
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    return module ? module->GetZBoxRenderMethod() : nullptr;
}

// Null while no request holds the buffer. The texture can be recreated, so it is looked up on each
// use.
orvo::Texture* DepthImage()
{
    const ZBoxRenderMethod* zbox = ZBox();
    return zbox ? zbox->GetRenderTarget() : nullptr;
}

// The parsed entries of a description file, in order.
std::vector<oxa::ParsedEntry*> EntriesOf(oxa::ParsedFile* file)
{
    std::vector<oxa::ParsedEntry*> entries;
    for (auto it = file->GetBegin(); it != file->GetEnd(); ++it)
        if ((*it)->GetType() == oxa::ParsedNode::kEntry)
            entries.push_back(static_cast<oxa::ParsedEntry*>(*it));
    return entries;
}

// The value is written only on success; a failed parse or another type leaves the caller's
// variable as it was.
bool LoadFloatParameter(oxa::ParsedEntry* entry, float& value)
{
    ozm_base::Any any;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(any, entry))
        return false;
    const float* read = any.Get<float>();
    if (!read)
        return false;
    value = *read;
    return true;
}

} // namespace

const ozm_base::Class ZPlanesResource::ms_class("ZPlanesResource", &NevraNodeResource::ms_class, 0, nullptr);

ZPlanesResource::ZPlanesResource()
{
    m_OrientationSlot.Set(this, &ZPlanesResource::OnCameraOrientationChanged);
    m_FOVSlot.Set(this, &ZPlanesResource::OnFOVChanged);
    m_RecreatedSlot.Set(this, &ZPlanesResource::OnRecreatedTextures);
}

ZPlanesResource::~ZPlanesResource()
{
    // Disconnected first, so that no signal reaches the object while its planes and effect are
    // being dropped.
    m_OrientationSlot.Disconnect();
    m_FOVSlot.Disconnect();
    m_RecreatedSlot.Disconnect();
    if (m_DepthImageRequested)
        if (ZBoxRenderMethod* zbox = ZBox())
            zbox->DecRequestCount();
    m_Planes.clear();
    m_Effect.Reset();
}

void ZPlanesResource::Activate()
{
    NevraNodeResource::Activate();
    // One request per activation, however often the resource is activated.
    if (!m_DepthImageRequested) {
        if (ZBoxRenderMethod* zbox = ZBox()) {
            zbox->IncRequestCount();
            // Set only when the count was really raised, which keeps the later DecRequestCount
            // paired with it; without the method, the next activation tries again.
            m_DepthImageRequested = true;
        }
    }
    // Has to follow the request, because CreatePlanes looks up the depth image, which is null
    // until the buffer is requested.
    CreatePlanes();
}

void ZPlanesResource::Deactivate()
{
    NevraNodeResource::Deactivate();
    if (m_DepthImageRequested) {
        if (ZBoxRenderMethod* zbox = ZBox())
            zbox->DecRequestCount();
        m_DepthImageRequested = false;
    }
    // The camera slots stay connected. CreatePlanes connects this one again on the next
    // activation.
    m_RecreatedSlot.Disconnect();
}

// Maps near to 255 and far to 0 in a straight line, with 0.5 added to round. For near 10 and far
// 110, depth 35 gives 0.75 * 255 + 0.5 = 191.75, stored as 191.
uint8_t ZPlanesResource::ComputeDepthAlphaRef(float depth) const
{
    const float range = m_Far - m_Near;
    // An empty or non-finite range has no usable scale. No alpha byte is greater than 255, so such
    // planes write no depth.
    if (!(range != 0.0f) || !std::isfinite(range))
        return 255;
    const float reference = (1.0f - (depth - m_Near) / range) * 255.0f + 0.5f;
    // Depths outside near..far (or not numbers) would not fit a byte: they
    // stay at the nearest end, a NaN writes nothing.
    if (!(reference < 255.0f))
        return 255;
    // For near 10 and far 110, depth 150 gives -0.4 * 255 + 0.5 = -101.5, which becomes 0.
    if (!(reference > 0.0f))
        return 0;
    return static_cast<uint8_t>(reference);
}

// The new planes have no vertex positions until CreatePlanes runs, and UpdatePlanes skips them
// until then.
void ZPlanesResource::StoreDepths(const oxa::Vector<float>& depths)
{
    m_Planes.clear();
    for (float depth : depths) {
        // Tested before adding, so a list of exactly the maximum length passes without a warning.
        if (m_Planes.size() == kMaxPlanes) {
            TAVIK_WARNING("Z-planes \"%s\": %u depths given, only the first %u planes are drawn.", GetName(),
                          static_cast<unsigned>(depths.size()), kMaxPlanes);
            break;
        }
        m_Planes.emplace_back(depth, oxa::RefPtr<orvo::ArrayVertexPos>());
    }
}

// Rebuilds at once, unlike Serialize and Load, which only store the depths and leave the building
// to activation.
void ZPlanesResource::SetDepths(const oxa::Vector<float>& depths)
{
    StoreDepths(depths);
    CreatePlanes();
}

// Stores the range only: planes already built keep their references until CreatePlanes runs again.
void ZPlanesResource::SetNearFar(float nearDepth, float farDepth)
{
    m_Near = nearDepth;
    m_Far = farDepth;
    if (m_Near == m_Far)
        TAVIK_WARNING("Z-planes \"%s\": near and far depth are both %g; the planes write no depth.", GetName(),
                      static_cast<double>(m_Near));
}

// Runs on every activation and every SetDepths. Each run builds a new instance, level of detail
// and effect, and the new instance takes the old one's place in the node, so planes do not pile
// up.
void ZPlanesResource::CreatePlanes()
{
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    m_Effect = static_cast<Effect_ZPlanes*>(Effect_ZPlanes::Create());
    if (!instance || !lod || !m_Effect)
        return;
    instance->AddLOD(lod.Get());
    GetNode()->SetObject(instance.Get());
    m_Effect->m_texture.Set(DepthImage());
    m_Effect->m_texCoordId.Set(kPlaneTexCoordSet);

    const oxa::Vector2 texCoords[4] = {oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.0f, 1.0f), oxa::Vector2(1.0f, 1.0f),
                                       oxa::Vector2(1.0f, 0.0f)};
    // As a strip this gives the triangles 1-0-2 and 0-2-3, which share the diagonal from the top
    // left corner to the bottom right one.
    const uint16_t indices[4] = {1, 0, 2, 3};
    // The planes differ only in their positions, so one set of coordinates and indices serves them
    // all.
    const oxa::RefPtr<orvo::ArrayVertexTexCoord> sharedCoords(orvo::ArrayVertexTexCoord::Create(4, texCoords));
    const oxa::RefPtr<orvo::ArrayVertexIndex> sharedIndices(orvo::ArrayVertexIndex::Create(4, indices));
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    ZPlanesRenderMethod* method = module ? module->GetZPlanesRenderMethod() : nullptr;
    for (Plane& plane : m_Planes) {
        const oxa::RefPtr<orvo::IndexedTriangleStrip> strip(orvo::IndexedTriangleStrip::Create());
        // Room for four corners without content; UpdatePlanes fills them in below.
        plane.second = orvo::ArrayVertexPos::Create(4, nullptr);
        if (!strip || !plane.second || !sharedCoords || !sharedIndices)
            continue;
        strip->SetArrayVertexPos(plane.second.Get());
        strip->SetArrayVertexTexCoordById(kPlaneTexCoordSet, sharedCoords.Get());
        strip->SetArrayVertexIndex(sharedIndices.Get());
        const oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(strip.Get(), m_Effect.Get(), nullptr));
        const oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
        const oxa::RefPtr<ZPlanesExternalData> data(ZPlanesExternalData::Create());
        if (!task || !container || !data)
            continue;
        data->SetDepthAlphaRef(ComputeDepthAlphaRef(plane.first));
        // ZPlanesRenderMethod finds the reference through this container and drops a task that
        // lacks it.
        container->AddExternalData(data.Get());
        task->SetExternalDataContainer(container.Get());
        lod->AddRenderTask(task.Get());
        task->SetRenderMethod(method);
    }
    UpdatePlanes();
    ConnectSlots();
}

// CreatePlanes comes here repeatedly, so the checks keep a slot from being connected twice.
void ZPlanesResource::ConnectSlots()
{
    Camera* camera = Camera::GetSingletonInstance();
    if (!m_OrientationSlot.IsConnected())
        camera->SignalOrientationChanged.Connect(m_OrientationSlot);
    if (!m_FOVSlot.IsConnected())
        camera->SignalFOVChanged.Connect(m_FOVSlot);
    if (!m_RecreatedSlot.IsConnected())
        AfterEffectManager::GetSingletonInstance()->m_SignalTexturesRecreated.Connect(m_RecreatedSlot);
}

void ZPlanesResource::UpdatePlanes()
{
    // Reading the camera may rebuild it and signal again: not back to here.
    m_OrientationSlot.Disable();
    m_FOVSlot.Disable();
    Camera* camera = Camera::GetSingletonInstance();
    // The corners are derived from the frustum's edges, so a stale one is rebuilt before it is
    // read.
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    const Camera::Frustum& frustum = camera->GetWideFrustum();
    const oxa::Matrix44& toWorld = camera->GetTransformationMatrix();
    for (Plane& plane : m_Planes) {
        if (!plane.second)
            continue;
        const float depth = plane.first;
        // The view widens in proportion to depth: with a near plane at 0.5 and its left edge at
        // -0.4, depth 5 gives a scale of 10 and a left edge of -4. A near plane of 0 shrinks the
        // quad to a point.
        const float scale = frustum.nearPlane != 0.0f ? depth / frustum.nearPlane : 0.0f;
        const float left = frustum.left * scale;
        const float right = frustum.right * scale;
        const float top = frustum.top * scale;
        const float bottom = frustum.bottom * scale;
        // In the order of the shared texture coordinates; y looks ahead.
        const oxa::Vector3 corners[4] = {oxa::Vector3(left, depth, top), oxa::Vector3(left, depth, bottom),
                                         oxa::Vector3(right, depth, bottom), oxa::Vector3(right, depth, top)};
        oxa::Vector3* positions = nullptr;
        // The corners are stored already transformed by the camera's matrix, which is why a change
        // of the camera means rewriting them.
        plane.second->ModifyBegin(positions);
        for (uint32_t i = 0; i < 4; ++i)
            toWorld.TransformPoint(positions[i], corners[i]);
        plane.second->ModifyEnd();
    }
    // A return added before this point would leave the planes deaf to the camera.
    m_OrientationSlot.Enable();
    m_FOVSlot.Enable();
}

void ZPlanesResource::OnCameraOrientationChanged(float, float)
{
    UpdatePlanes();
}

void ZPlanesResource::OnFOVChanged(float)
{
    UpdatePlanes();
}

// The effect would otherwise keep the texture from before the recreation. There is no effect until
// CreatePlanes has run.
void ZPlanesResource::OnRecreatedTextures()
{
    if (m_Effect)
        m_Effect->m_texture.Set(DepthImage());
}

// The stream holds the count, each depth in its own Begin and End pair, then near and far; reading
// and writing have to keep to this order.
void ZPlanesResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    uint32_t count = static_cast<uint32_t>(m_Planes.size());
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (Plane& plane : m_Planes) {
            serializer.Begin();
            serializer.Serialize(plane.first);
            serializer.End();
        }
    } else {
        // One by one: a count beyond the bytes ends with the stream's error
        // before anything is allocated for it.
        oxa::Vector<float> depths;
        for (uint32_t i = 0; i < count; ++i) {
            float depth = 0.0f;
            serializer.Begin();
            serializer.Serialize(depth);
            serializer.End();
            depths.push_back(depth);
        }
        // The depths are all read from the stream before StoreDepths cuts the list to the maximum,
        // so near and far are still found in their place.
        StoreDepths(depths);
    }
    // Reading fills these copies, and SetNearFar then applies both together with its check for
    // equal values.
    float nearDepth = m_Near;
    float farDepth = m_Far;
    serializer.Serialize(nearDepth);
    serializer.Serialize(farDepth);
    if (serializer.IsReading()) {
        SetNearFar(nearDepth, farDepth);
        SetLayerNodeType(Node::LAYER_NODE_ZPLANES);
    }
}

bool ZPlanesResource::Load(oxa::ParsedEntry* entry, Context*)
{
    // The path is the third parameter, hence the test for more than two.
    const char* path = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    if (!file) {
        TAVIK_WARNING("Z-planes \"%s\": no description \"%s\".", GetName(), path ? path : "");
        return false;
    }
    const std::vector<oxa::ParsedEntry*> entries = EntriesOf(file);
    oxa::Vector<float> depths;
    // The first three entries are taken by position: the depth list, near, far. Further ones are
    // ignored, and an empty list is accepted and gives no planes.
    bool read = entries.size() >= 3;
    if (read) {
        oxa::ParsedEntry* list = entries[0];
        for (uint32_t i = 0; i < list->GetParameterCount() && read; ++i) {
            float depth = 0.0f;
            read = ParseValueText(list->GetParameter(i), depth);
            depths.push_back(depth);
        }
    }
    float nearDepth = 0.0f;
    float farDepth = 0.0f;
    // The short circuit keeps entries 1 and 2 from being touched when there are fewer than three.
    read = read && LoadFloatParameter(entries[1], nearDepth) && LoadFloatParameter(entries[2], farDepth);
    // The entries belong to the file, so it is released after the last read, yet before the
    // failure return so that both paths release it.
    oxa::Loader::ReleaseCachedFiles(file);
    if (!read) {
        TAVIK_WARNING("Z-planes \"%s\": \"%s\" gives no depths, near and far depth.", GetName(), path);
        return false;
    }
    // Nothing is stored until everything has parsed, so a failed load leaves the earlier depths
    // and range in place.
    StoreDepths(depths);
    SetNearFar(nearDepth, farDepth);
    SetLayerNodeType(Node::LAYER_NODE_ZPLANES);
    return true;
}

Resource* ZPlanesResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ZPlanesResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ZPlanesResource>(serializer);
}

} // namespace tavik
