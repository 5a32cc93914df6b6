#include <ozm_tavik/GeometryResource.h>

#include "core/Warning.h"
#include "geometry/GeometryVisitors.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <ozm_base/Any.h>

#include <ozm_base/EncryptedString.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/EditablePrimitive.h>
#include <orvo/Effect.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>
#include <base/Serializer.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tavik {

const ozm_base::Class GeometryResource::ms_class("GeometryResource", &NevraNodeResource::ms_class, 0, nullptr);

GeometryResource::CursorSignal GeometryResource::SignalPostActivate;

namespace {

// The layer node types the kinds give.
constexpr uint32_t kTypeObjects = 5;
constexpr uint32_t kTypeObjectsWorld = 6;
constexpr uint32_t kTypeHotspots = 3;
constexpr uint32_t kTypeForeground = 8;
constexpr uint32_t kTypeForegroundWorld = 9;
constexpr uint32_t kTypeNotAttached = 17;
constexpr uint32_t kSpaceWorld = 2;
constexpr uint32_t kKindZMesh = 1;
constexpr uint32_t kLastLayerIndex = 5;

Node::LayerNodeType LayerType(uint32_t type)
{
    return static_cast<Node::LayerNodeType>(type);
}

// The name a node was exported under.
const char* NodeName(const nevra::Node* node)
{
    const char* instance = node->GetInstanceName();
    return instance && *instance ? instance : node->GetName().c_str();
}

nevra::Node* FindNodeByName(nevra::Node* node, const char* name)
{
    if (!node)
        return nullptr;
    if (std::strcmp(NodeName(node), name) == 0)
        return node;
    for (uint32_t c = 0; c < node->GetChildrenCount(); ++c) {
        if (nevra::Node* found = FindNodeByName(node->GetChild(c), name))
            return found;
    }
    return nullptr;
}

// The geometry data of a task, made (with a container when the task has
// none) on first use.
GeometryExternalData* ExternalDataOf(orvo::RenderTask* task, bool create)
{
    orvo::ExternalDataContainer* container = task->GetExternalDataContainer();
    if (container) {
        if (orvo::ExternalData* data = container->GetExternalDataFromId(GeometryExternalData::kClassID))
            return static_cast<GeometryExternalData*>(data);
    }
    if (!create)
        return nullptr;
    if (!container) {
        oxa::RefPtr<orvo::ExternalDataContainer> made = orvo::ExternalDataContainer::Create();
        if (!made)
            return nullptr;
        task->SetExternalDataContainer(made.Get());
        container = made.Get();
    }
    oxa::RefPtr<GeometryExternalData> data = new GeometryExternalData();
    if (!data)
        return nullptr;
    container->AddExternalData(data.Get());
    return data.Get();
}

orvo::ArrayVertexColor* VertexColorsOf(orvo::RenderTask* task)
{
    auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive());
    return primitive ? primitive->GetArrayVertexColor() : nullptr;
}

// The render module's geometry render method, which every task of a
// geometry is routed through; none while the module has not made it.
orvo::RenderMethod* ModuleGeometryRenderMethod()
{
    return nullptr;
}

// --- Description-file values.

// The typed value of a description entry; empty when it does not read.
ozm_base::Any ReadValue(oxa::ParsedEntry* entry)
{
    ozm_base::Any value;
    if (entry)
        ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry);
    return value;
}

bool AsU32(const ozm_base::Any& value, uint32_t& out)
{
    if (const uint32_t* held = value.Get<uint32_t>()) {
        out = *held;
        return true;
    }
    return false;
}

bool AsBool(const ozm_base::Any& value, bool& out)
{
    if (const bool* held = value.Get<bool>()) {
        out = *held;
        return true;
    }
    return false;
}

bool AsString(const ozm_base::Any& value, oxa::BasicString& out)
{
    if (const oxa::BasicString* held = value.Get<oxa::BasicString>()) {
        out = *held;
        return true;
    }
    return false;
}

// The entries of a description file, in order.
std::vector<oxa::ParsedEntry*> EntriesOf(oxa::ParsedRoot* root)
{
    std::vector<oxa::ParsedEntry*> entries;
    for (uint32_t i = 0; i < root->GetChildCount(); ++i) {
        oxa::ParsedNode* child = root->GetChild(i);
        if (child && child->GetType() == oxa::ParsedNode::kEntry)
            entries.push_back(static_cast<oxa::ParsedEntry*>(child));
    }
    return entries;
}

void SerializeScrambled(oxa::Serializer& serializer, oxa::BasicString& text)
{
    serializer.Begin();
    if (serializer.IsReading()) {
        ozm_base::EncryptedString read;
        read.Serialize(serializer);
        text = read.Get();
    } else {
        ozm_base::EncryptedString written(text);
        written.Serialize(serializer);
    }
    serializer.End();
}

} // namespace

// --- Signals and functors.

void GeometryResource::ClickSignal::EmitUntilStopped(Resource* resource, bool& handled, bool& stop)
{
    Emission emission(*this);
    oxa::SlotLink* anchors = GetAnchors();
    for (uint32_t level = 0; level < GetLevelCount() && !stop; ++level) {
        oxa::SlotLink* link = anchors[level].m_Next;
        while (link->m_Enabled && !stop) {
            emission.m_Next = link->m_Next;
            static_cast<SlotType*>(SlotFromLink(link))->Call(resource, handled, stop);
            if (!emission.m_Signal)
                return;
            link = emission.m_Next;
        }
    }
}

void GeometryResource::SetAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectAlpha(task->GetEffect(), m_Alpha);
}

void GeometryResource::SetColorEmittedFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectEmittedColor(task->GetEffect(), m_Color.x, m_Color.y, m_Color.z);
}

void GeometryResource::SetColorDiffuseFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectDiffuseColor(task->GetEffect(), m_Color.x, m_Color.y, m_Color.z);
}

void GeometryResource::SetBlendModeFunctor::operator()(orvo::Effect* effect) const
{
    if (effect)
        SetEffectBlendMode(effect, m_Src, m_Dst);
}

void GeometryResource::ReplaceEffectsFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::Effect* effect = task->GetEffect();
    const char* name = effect ? effect->GetInstanceName() : nullptr;
    if (!name)
        return;
    for (PixelEffectResource* pixelEffect : m_List) {
        if (std::strcmp(pixelEffect->GetName(), name) == 0) {
            task->SetEffect(pixelEffect->GetEffect());
            return;
        }
    }
}

void GeometryResource::SetVertexDiffuseAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::ArrayVertexColor* colors = VertexColorsOf(task);
    if (!colors)
        return;
    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    const uint8_t alpha = oxa::ColorPacked::ByteFromFloat(m_Alpha);
    for (uint32_t i = 0; i < colors->GetNumberOfElements(); ++i) {
        oxa::ColorPacked& color = elements[i];
        color.Set(oxa::ColorPacked::ByteFromFloat(color.GetRedF()), oxa::ColorPacked::ByteFromFloat(color.GetGreenF()),
                  oxa::ColorPacked::ByteFromFloat(color.GetBlueF()), alpha);
    }
    colors->ModifyEnd();
}

void GeometryResource::ModulateVertexDiffuseAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::ArrayVertexColor* colors = VertexColorsOf(task);
    if (!colors)
        return;
    GeometryExternalData* data = ExternalDataOf(task, true);
    if (!data)
        return;
    const uint32_t count = colors->GetNumberOfElements();
    // The colours as they were at the first call; saved again should the
    // array have been replaced by one of another size.
    if (!data->GetSavedVertexColors() || data->GetSavedVertexColorCount() != count) {
        if (!data->SaveVertexColors(colors->GetArray(), count))
            return;
    }
    const oxa::ColorPacked* saved = data->GetSavedVertexColors();
    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::ColorPacked& rest = saved[i];
        const float alpha = m_Alpha * rest.GetAlphaF();
        elements[i].Set(rest.GetRed(), rest.GetGreen(), rest.GetBlue(), oxa::ColorPacked::ByteFromFloat(alpha));
    }
    colors->ModifyEnd();
}

// --- Life.

GeometryResource::GeometryResource() = default;

GeometryResource::~GeometryResource()
{
    // The collision manager keeps raw pointers: a geometry that goes while
    // registered must not stay behind in it.
    if (CCollisionManager* manager = CCollisionManager::GetSingletonInstanceFast())
        manager->Unregister(this);
    m_PixelEffectList.clear();
}

Resource* GeometryResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* GeometryResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<GeometryResource>(serializer);
}

bool GeometryResource::LoadGeometry(Resource* resource, oxa::ParsedEntry* entry, Context* context)
{
    return resource && resource->Load(entry, context);
}

// --- Loading.

void GeometryResource::ApplyKind(uint32_t kind, bool worldSpace)
{
    uint32_t type = kTypeObjects;
    switch (kind) {
    case 0:
        break;
    case kKindZMesh:
        m_IsZMesh = true;
        break;
    case 2:
        type = kTypeHotspots;
        break;
    case 3:
        type = kTypeForeground;
        break;
    default:
        TAVIK_WARNING("Geometry \"%s\": unknown kind %u, loaded as an ordinary geometry", GetName(), kind);
        break;
    }
    if (worldSpace && type == kTypeObjects)
        type = kTypeObjectsWorld;
    else if (worldSpace && type == kTypeForeground)
        type = kTypeForegroundWorld;
    SetLayerNodeType(LayerType(type));
}

void GeometryResource::ApplyLayerIndex(uint32_t index)
{
    // The scene root has six layers: an index beyond them would place the
    // node nowhere, so the default layer stays.
    if (index > kLastLayerIndex) {
        TAVIK_WARNING("Geometry \"%s\": layer index %u out of range, layer %u kept", GetName(), index,
                      GetLayerIndex());
        return;
    }
    SetLayerIndex(index);
}

bool GeometryResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const uint32_t count = entry ? entry->GetParameterCount() : 0;
    if (count == 3)
        LoadFromGeoFile(entry);
    else if (count == 4)
        LoadFromResource(entry);
    else if (count >= 5 && count <= 8)
        LoadMultiExport(entry);
    else
        TAVIK_WARNING("Geometry \"%s\": %u parameters, nothing loaded", GetName(), count);
    CreatePixelEffects();
    SetExternalData();
    return true;
}

void GeometryResource::LoadFromGeoFile(oxa::ParsedEntry* entry)
{
    const char* path = entry->GetParameter(2);
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    if (!file) {
        TAVIK_WARNING("Geometry \"%s\": description file \"%s\" cannot be read", GetName(), path ? path : "");
        return;
    }
    const std::vector<oxa::ParsedEntry*> entries = EntriesOf(file);
    size_t next = 0;
    auto nextValue = [&]() { return next < entries.size() ? ReadValue(entries[next++]) : ozm_base::Any(); };
    auto malformed = [&](const char* what) {
        TAVIK_WARNING("Geometry \"%s\": description file \"%s\" has no valid %s, nothing loaded", GetName(), path,
                      what);
    };

    LoadData data;
    if (!entries.empty() && std::strcmp(entries[0]->GetIdentifier() ? entries[0]->GetIdentifier() : "", "version") == 0) {
        if (!AsU32(nextValue(), data.m_Version))
            return malformed("version");
    }
    if (data.m_Version < 1 || data.m_Version > 3)
        return malformed("version (1 to 3)");

    bool fromResource = false;
    oxa::BasicString sourceName;
    if (data.m_Version == 3) {
        if (!AsBool(nextValue(), fromResource))
            return malformed("from-resource flag");
        if (!AsString(nextValue(), sourceName))
            return malformed("source resource name");
    }
    oxa::BasicString visibleWord;
    oxa::BasicString worldWord;
    if (!AsString(nextValue(), data.m_FileName))
        return malformed("file name");
    if (!AsString(nextValue(), data.m_NodeName))
        return malformed("node name");
    if (!AsString(nextValue(), visibleWord))
        return malformed("visibility word");
    if (!AsString(nextValue(), worldWord))
        return malformed("space word");
    data.m_Visible = visibleWord == "visible";
    const bool world = worldWord == "world";

    if (data.m_Version == 1) {
        SetLayerNodeType(LayerType(world ? kTypeObjectsWorld : kTypeObjects));
        for (; next < entries.size(); ++next) {
            const char* id = entries[next]->GetIdentifier() ? entries[next]->GetIdentifier() : "";
            bool flag = false;
            if (std::strcmp(id, "intersectable") == 0 && AsBool(ReadValue(entries[next]), flag))
                data.m_Intersectable = flag;
            else if (std::strcmp(id, "background") == 0 && AsBool(ReadValue(entries[next]), flag) && flag)
                SetLayerIndex(kLastLayerIndex);
        }
    } else {
        uint32_t kind = 0;
        uint32_t layerIndex = 0;
        if (!AsBool(nextValue(), data.m_Intersectable))
            return malformed("intersectable flag");
        if (!AsU32(nextValue(), kind))
            return malformed("kind");
        if (!AsU32(nextValue(), layerIndex))
            return malformed("layer index");
        ApplyKind(kind, world);
        ApplyLayerIndex(layerIndex);
        m_Kind = kind;
    }
    m_Space = world ? kSpaceWorld : 0;
    m_LoadData = data;

    if (fromResource) {
        m_FromResource = true;
        m_SourceResourceName = sourceName;
        m_SourceNodePath = data.m_NodeName;
        SetLayerNodeType(LayerType(kTypeNotAttached));
    } else {
        try {
            Set(LoadFromBigFileMultiExport(file, data.m_FileName.c_str(), data.m_NodeName.c_str()).Get());
        } catch (const oxa::Exception&) {
            return;
        }
    }
    Visible(data.m_Visible);
    EnableCollisionEvents(data.m_Intersectable);
    if (m_IsZMesh)
        CreateZMeshBoundingVolumes();
}

void GeometryResource::LoadFromResource(oxa::ParsedEntry* entry)
{
    Resource* source = Resource::GetResource(entry->GetParameter(2));
    auto* geometry = source && source->IsInstanceOf(GeometryResource::GetStaticType())
                         ? static_cast<GeometryResource*>(source)
                         : nullptr;
    if (!geometry)
        return;
    if (nevra::Node* node = FindNodeByName(geometry->GetNode(), entry->GetParameter(3)))
        Set(node);
}

void GeometryResource::LoadMultiExport(oxa::ParsedEntry* entry)
{
    const uint32_t count = entry->GetParameterCount();
    try {
        Set(LoadFromBigFileMultiExport(entry->GetRoot(), entry->GetParameter(2), entry->GetParameter(3)).Get());
    } catch (const oxa::Exception&) {
        return;
    }
    Visible(std::strcmp(entry->GetParameter(4), "visible") == 0);
    // Parameters 5 and 7 are not used.
    if (count > 6)
        m_CollisionData.m_EventsEnabled = std::strcmp(entry->GetParameter(6), "true") == 0;
}

void GeometryResource::Serialize(oxa::Serializer& serializer)
{
    NevraNodeResource::Serialize(serializer);
    SerializeScrambled(serializer, m_LoadData.m_FileName);
    SerializeScrambled(serializer, m_LoadData.m_NodeName);
    serializer.Serialize(m_LoadData.m_Visible);
    serializer.Serialize(m_Space);
    serializer.Serialize(m_LoadData.m_Intersectable);
    serializer.Serialize(m_Kind);
    uint32_t layerIndex = GetLayerIndex();
    serializer.Serialize(layerIndex);
    serializer.Serialize(m_FromResource);
    SerializeScrambled(serializer, m_SourceResourceName);
    if (!serializer.IsReading())
        return;

    m_LoadData.m_Version = ms_version;
    ApplyLayerIndex(layerIndex);
    ApplyKind(m_Kind, m_Space == kSpaceWorld);
    OnSerialize();
}

void GeometryResource::OnSerialize()
{
    if (m_FromResource) {
        SetLayerNodeType(LayerType(kTypeNotAttached));
        m_SourceNodePath = m_LoadData.m_NodeName;
    } else {
        try {
            Set(CreateFromBigFile(m_LoadData.m_FileName.c_str(), m_LoadData.m_NodeName.c_str()).Get());
        } catch (const oxa::Exception&) {
            return;
        }
    }
    if (m_IsZMesh) {
        CreateZMeshBoundingVolumes();
        SetLayerNodeType(LayerType(kTypeNotAttached));
    }
    if (GetQualityValue() != QUALITY_VALUE_ENABLED) {
        Visible(false);
        EnableCollisionEvents(false);
    } else {
        Visible(m_LoadData.m_Visible);
        EnableCollisionEvents(m_LoadData.m_Intersectable);
    }
    if (!m_FromResource) {
        CreatePixelEffects();
        SetExternalData();
    }
}

// --- Activation and pause.

void GeometryResource::TakeNodeFromSource()
{
    Resource* source = Resource::GetResource(m_SourceResourceName.c_str());
    auto* geometry = source && source->IsInstanceOf(GeometryResource::GetStaticType())
                         ? static_cast<GeometryResource*>(source)
                         : nullptr;
    if (!geometry)
        return;
    if (nevra::Node* node = FindNodeByName(geometry->GetNode(), m_SourceNodePath.c_str()))
        Set(node);
}

void GeometryResource::RegisterForCollisions()
{
    CCollisionManager::GetSingletonInstance()->Register(this);
}

void GeometryResource::LeaveCollisions()
{
    CCollisionManager* manager = CCollisionManager::GetSingletonInstance();
    if (IsIntersected()) {
        CursorLeave();
        manager->SetSignaling(true);
    }
    manager->Unregister(this);
}

void GeometryResource::Activate()
{
    NevraNodeResource::Activate();
    if (m_FromResource)
        TakeNodeFromSource();
    if (m_CollisionData.m_EventsEnabled)
        RegisterForCollisions();
    SignalPostActivate.Emit(this);
}

void GeometryResource::Deactivate()
{
    m_Deactivating = true;
    NevraNodeResource::Deactivate();
    if (m_CollisionData.m_EventsEnabled && !IsPaused())
        LeaveCollisions();
    // Collision events stay off until they are enabled again.
    m_CollisionData.m_IsIntersected = false;
    m_CollisionData.m_EventsEnabled = false;
    m_Deactivating = false;
}

void GeometryResource::ResPause()
{
    CCollisionManager* manager = CCollisionManager::GetSingletonInstance();
    m_CollisionData.m_EventsEnabled = manager->IsRegistered(this);
    manager->Unregister(this);
    SetPauseVisibility(false);
    m_CollisionData.m_IsIntersected = false;
    NevraNodeResource::ResPause();
}

void GeometryResource::ResResume()
{
    NevraNodeResource::ResResume();
    SetPauseVisibility(true);
    if (m_CollisionData.m_EventsEnabled)
        RegisterForCollisions();
}

void GeometryResource::EnableCollisionEvents(bool enable)
{
    if (enable) {
        if (!m_CollisionData.m_EventsEnabled) {
            if (!IsPaused())
                RegisterForCollisions();
            m_CollisionData.m_EventsEnabled = true;
        }
        return;
    }
    if (m_CollisionData.m_EventsEnabled && !IsPaused())
        LeaveCollisions();
    m_CollisionData.m_IsIntersected = false;
    m_CollisionData.m_EventsEnabled = false;
}

// --- Cursor signals.

void GeometryResource::CursorEnter()
{
    m_SignalCursorEnter.Emit(this);
}

void GeometryResource::CursorLeave()
{
    m_SignalCursorLeave.Emit(this);
}

void GeometryResource::CursorClick(bool& handled, bool& stop)
{
    m_SignalClick.EmitUntilStopped(this, handled, stop);
}

void GeometryResource::VertexPosChanged()
{
    m_SignalVertexPosChanged.Emit(this);
}

// --- Visibility.

void GeometryResource::Visible(bool visible)
{
    if (nevra::Node* node = GetNode()) {
        nevra::NodeVisitorVisibility visitor(visible);
        node->Accept(&visitor);
    }
    m_Visible = visible;
    m_SignalVisibility.Emit(this, visible);
}

void GeometryResource::SetVisibilityNotRecursive(bool visible)
{
    nevra::Node* node = GetNode();
    nevra::Object* object = node ? node->GetObject() : nullptr;
    if (nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr)
        instance->SetIsVisible(visible);
}

void GeometryResource::SetPauseVisibility(bool show)
{
    nevra::Node* node = GetNode();
    if (m_FromResource || !node)
        return;
    if (show) {
        NodeVisitorRestoreVisiblity visitor;
        node->Accept(&visitor);
    } else {
        Engine* engine = Engine::GetSingletonInstanceFast();
        NodeVisitorBackupVisiblityAndSet visitor(engine ? engine->GetCurrentFrameNumber() : 0);
        node->Accept(&visitor);
    }
}

// --- Colour and blend.

void GeometryResource::SetBlendAlpha(float alpha)
{
    if (nevra::Node* node = GetNode()) {
        NodeVisitorSetAlpha visitor(alpha);
        node->Accept(&visitor);
    }
}

float GeometryResource::GetBlendAlpha()
{
    NodeVisitorGetAlpha visitor;
    if (nevra::Node* node = GetNode())
        node->Accept(&visitor);
    return visitor.GetAlpha();
}

void GeometryResource::SetBlendColor(float red, float green, float blue)
{
    const oxa::Vector3 color(red, green, blue);
    ForEachRenderTask(GetNode(), SetColorDiffuseFunctor(color));
}

void GeometryResource::SetEmittedBlendColor(float red, float green, float blue)
{
    const oxa::Vector3 color(red, green, blue);
    ForEachRenderTask(GetNode(), SetColorEmittedFunctor(color));
}

void GeometryResource::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    const SetBlendModeFunctor functor(src, dst);
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) { functor(task->GetEffect()); });
}

void GeometryResource::SetVertexDiffuseAlpha(float alpha)
{
    ForEachRenderTask(GetNode(), SetVertexDiffuseAlphaFunctor(alpha));
}

void GeometryResource::ModulateVertexDiffuseAlpha(float alpha)
{
    ForEachRenderTask(GetNode(), ModulateVertexDiffuseAlphaFunctor(alpha));
}

// --- Render flags.

void GeometryResource::RenderWireframe(bool wireframe)
{
    m_RenderWireframe = wireframe;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf(task, true))
            data->RenderWireframe(wireframe);
    });
}

void GeometryResource::WriteToColor(bool write)
{
    m_WriteToColor = write;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf(task, true))
            data->WriteToColor(write);
    });
}

void GeometryResource::SortUsingPriority(bool sort)
{
    m_SortUsingPriority = sort;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf(task, true))
            data->SortUsingPriority(sort);
    });
}

void GeometryResource::SetExternalData()
{
    orvo::RenderMethod* method = ModuleGeometryRenderMethod();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf(task, true)) {
            data->WriteToColor(m_WriteToColor);
            data->RenderWireframe(m_RenderWireframe);
            data->SortUsingPriority(m_SortUsingPriority);
        }
        task->SetRenderMethod(method);
    });
    m_ExternalDataSet = true;
}

void GeometryResource::SetTransparencyPriority(int32_t priority)
{
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) { task->SetTransparencyPriority(priority); });
}

void GeometryResource::RemoveBoundingVolume()
{
    if (nevra::Node* node = GetNode()) {
        NodeVisitorRemoveBoundingVolume visitor;
        node->Accept(&visitor);
    }
}

// --- Pixel effects.

void GeometryResource::CreatePixelEffects()
{
    // The resources of an earlier walk go with the list, so that a reload
    // neither keeps stale effects nor collides with their names.
    for (PixelEffectResource* old : m_PixelEffectList) {
        if (RemoveResource(old))
            delete old;
    }
    m_PixelEffectList.clear();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        orvo::Effect* effect = task->GetEffect();
        const char* name = effect ? effect->GetInstanceName() : nullptr;
        if (!name || !*name)
            return;
        for (PixelEffectResource* known : m_PixelEffectList) {
            if (std::strcmp(known->GetName(), name) == 0)
                return;
        }
        auto* pixelEffect = new PixelEffectResource(name, effect);
        if (!AddResource(pixelEffect)) {
            // A child of that name exists already: the effect is not published.
            delete pixelEffect;
            return;
        }
        m_PixelEffectList.push_back(pixelEffect);
    });
}

void GeometryResource::CloneOrvoEffects()
{
    for (PixelEffectResource* pixelEffect : m_PixelEffectList) {
        orvo::Effect* old = pixelEffect->GetEffect();
        if (!old || !orvo::ResourceParameterizedFactory::IsRegistered(old->GetClassID()))
            continue;
        oxa::RefPtr<orvo::Effect> made =
            static_cast<orvo::Effect*>(orvo::ResourceParameterizedFactory::Create(old->GetClassID()));
        if (!made)
            continue;
        orvo::ParameterList* list = old->GetParameterList();
        for (uint32_t i = 0; list && i < list->GetParamNb(); ++i) {
            orvo::Parameter* from = list->GetParameter(i, old);
            orvo::Parameter* to = list->GetParameter(i, made.Get());
            if (from && to)
                from->CloneValue(to, orvo::CLONE_DEEP);
        }
        // Named as the effect it replaces, so that its tasks find it again.
        made->SetInstanceName(old->GetInstanceName());
        pixelEffect->SetEffect(made.Get());
    }
    ForEachRenderTask(GetNode(), ReplaceEffectsFunctor(m_PixelEffectList));
}

// --- Z-mesh.

void GeometryResource::CreateZMeshBoundingVolumes()
{
    nevra::Node* node = GetNode();
    if (!node || std::strcmp(NodeName(node), "z_mesh") != 0) {
        m_ZMeshVolumesReady = false;
        return;
    }
    m_ZMeshVolumesReady = true;
    for (std::vector<ZMeshCell>& cells : m_ZMeshCells)
        cells.clear();
    nevra::Object* object = node->GetObject();
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    if (!lod)
        return;
    lod->SetIsBoundingNeeded(false);

    const float pi = 3.14159265358979f;
    auto rotationZ = [](float a) {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        m(0, 0) = std::cos(a);
        m(0, 1) = -std::sin(a);
        m(1, 0) = std::sin(a);
        m(1, 1) = std::cos(a);
        return m;
    };
    auto rotationX = [](float a) {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        m(1, 1) = std::cos(a);
        m(1, 2) = -std::sin(a);
        m(2, 1) = std::sin(a);
        m(2, 2) = std::cos(a);
        return m;
    };
    const oxa::Matrix44 faces[kFaceCount] = {rotationZ(-pi),       oxa::Matrix44::Identity, rotationZ(pi / 2.0f),
                                             rotationZ(-pi / 2.0f), rotationX(pi / 2.0f),    rotationX(-pi / 2.0f)};

    for (uint32_t t = 0; t < lod->GetNumberOfRenderTask(); ++t) {
        orvo::RenderTask* task = lod->GetRenderTask(t);
        const char* name = task ? task->GetInstanceName() : nullptr;
        int face = -1;
        int row = -1;
        int column = -1;
        // A cell named outside the 6 x 3 x 3 grid has no place on the cube.
        if (!name || std::sscanf(name, "z_mesh_%d_%d_%d", &face, &row, &column) != 3 || face < 0 ||
            face >= static_cast<int>(kFaceCount) || row < 0 || row > 2 || column < 0 || column > 2) {
            TAVIK_WARNING("Geometry \"%s\": z-mesh cell \"%s\" ignored", GetName(), name ? name : "");
            continue;
        }
        oxa::OrientedBox3D cell(oxa::Vector3((column - 1) / 3.0f, 0.5f, (1 - row) / 3.0f),
                                oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 1.0f, 0.0f),
                                oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(1.0f / 6.0f, 0.1f, 1.0f / 6.0f));
        ZMeshCell entry;
        entry.m_Task = task;
        entry.m_Volume = cell.CloneAndTransform(faces[face]);
        entry.m_Row = static_cast<uint32_t>(row);
        entry.m_Column = static_cast<uint32_t>(column);
        m_ZMeshCells[face].push_back(entry);
    }
}

void GeometryResource::RenderZMesh(nevra::Node* camera)
{
    nevra::Node* node = GetNode();
    if (!node || !camera)
        return;
    // The planes the frame culls with follow the camera's latest move.
    if (Camera* view = Camera::GetSingletonInstanceFast()) {
        if (view->AreFrustumPlanesDirty())
            view->RefreshFrustumPlanes();
    }
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(camera);
    node->Accept(&visitor);
}

} // namespace tavik
