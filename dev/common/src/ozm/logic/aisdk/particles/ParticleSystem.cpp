/*
 * Flat functions that drive particle systems, their renderers, emitters and forces through
 * handles. A call goes from the handle to the framework resource and from there to the
 * effects-engine object inside it, which a deactivated resource lacks. The helpers at the top make
 * both steps and settle what a failure does: those returning a reference throw, while a null
 * result makes the caller skip its work. Particle numbers from scripts are compared with the
 * system's storage first. State files are loaded from the particle folder of the context that
 * holds the system and saved to a path rebuilt from that context's folder.
 */
#include "../core/BlendNumbers.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystem.h>

#include <selk/SDeathPlane.h>
#include <selk/SLife.h>
#include <selk/SOrbital.h>

#include <nevra/Node.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ai {

namespace {

using selk_partsyslib::PSGenericBase;
using SpriteRenderer = tavik::PSRenderer<selk_renderer::RendererOrvoSprite>;
using GeometryRenderer = tavik::PSRenderer<selk_renderer::RendererOrvoGeometry>;

// The effects-engine classes of the two generic systems.
constexpr uint32_t kGenericSpriteClassID = selk_partsyslib::PSGenericSprite::ClassID;
constexpr uint32_t kGenericGeometryClassID = selk_partsyslib::PSGenericGeometry::ClassID;
// A state file's path, its terminating zero included.
constexpr size_t kStatePathSize = 256;
// Appended straight to the context's path, so that path must end with a separator.
// ParticleSystemSaveState spells the folder out in its own format string; a change here has to be
// made there too.
constexpr const char* kStateFolder = "particles/";

// Does not return, which lets callers dereference right after their null check. A long name is cut
// by snprintf to the exception's text size.
[[noreturn]] void ThrowNoPart(const tavik::Resource* resource, const char* part)
{
    char message[oxa::Exception::kSize];
    std::snprintf(message, sizeof message, "The particle system \"%s\" has no %s.", resource->GetName(), part);
    throw oxa::Exception(message);
}

tavik::ParticleSystemBase* SystemOf(ResPtr& handle) { return handle.Cast<tavik::ParticleSystemBase>(); }

// The effects-engine system; a deactivated resource holds none, which raises.
selk::ParticleSystem& EngineSystemOf(ResPtr& handle)
{
    tavik::ParticleSystemBase* const system = SystemOf(handle);
    selk::ParticleSystem* const engine = system->GetSelkBaseParticleSystem();
    if (!engine)
        ThrowNoPart(system, "system of the effects engine");
    return *engine;
}

// The same, initialised, so that the solvers and signals it makes exist.
selk::ParticleSystem& InitialisedSystemOf(ResPtr& handle)
{
    selk::ParticleSystem& engine = EngineSystemOf(handle);
    // Checked first, so a system already set up is not initialised a second time by a script that
    // just wants a signal.
    if (!engine.IsInitialized())
        SystemOf(handle)->Initialize();
    return engine;
}

// The typed twin of EngineSystemOf: T keeps the engine object's concrete class, so callers need no
// cast to reach its own functions.
template <class T>
T& EngineOf(const tavik::ParticleSystem<T>* system)
{
    auto* const engine = system->GetSelkParticleSystem();
    if (!engine)
        ThrowNoPart(system, "system of the effects engine");
    return *engine;
}

// The generic sprite kind first, then the generic geometry kind, whose cast
// error any other resource raises.
PSGenericBase& GenericOf(ResPtr& handle)
{
    // The class is tested before the cast because a failed cast throws, which would keep the
    // geometry kind from being tried.
    if (handle.IsInstanceOf(tavik::SpriteParticleSystem::GetStaticType()))
        return EngineOf(handle.Cast<tavik::SpriteParticleSystem>());
    return EngineOf(handle.Cast<tavik::GeometryParticleSystem>());
}

selk_partsyslib::PSGenericGeometry& GenericGeometryOf(ResPtr& handle)
{
    return EngineOf(handle.Cast<tavik::GeometryParticleSystem>());
}

// A generic sprite system, or null for any other resource.
selk_partsyslib::PSGenericSprite* GenericSpriteOrNull(ResPtr& handle)
{
    if (!handle.IsInstanceOf(tavik::SpriteParticleSystem::GetStaticType()))
        return nullptr;
    // May be null as well: a sprite system that is deactivated holds no engine object, so callers
    // check once for both cases.
    return handle.Cast<tavik::SpriteParticleSystem>()->GetSelkParticleSystem();
}

// A generic system of the effects engine by its class identifier, whatever
// the resource's class; null for any other.
PSGenericBase* GenericByClassOrNull(ResPtr& handle)
{
    selk::ParticleSystem* const engine = SystemOf(handle)->GetSelkBaseParticleSystem();
    if (!engine)
        return nullptr;
    // The identifier is what makes the static_cast valid: both generic classes derive from
    // PSGenericBase. A system of another class gives null, not an error.
    const uint32_t id = engine->GetClassID();
    return id == kGenericSpriteClassID || id == kGenericGeometryClassID ? static_cast<PSGenericBase*>(engine)
                                                                        : nullptr;
}

selk::SOrbital* OrbitalSolverOf(ResPtr& handle)
{
    // Null covers three cases: no engine object, another class of system, and a generic system
    // without this solver. The orbital setters treat them alike and do nothing.
    PSGenericBase* const generic = GenericByClassOrNull(handle);
    return generic ? generic->GetOrbitalSolver() : nullptr;
}

// Script values index the particle channels: one past the storage would
// reach memory the system does not own.
bool IsParticleIndex(ResPtr& handle, const selk::ParticleSystem& engine, uint32_t index)
{
    // With a maximum of 100, index 99 passes and 100 is refused. The limit is the storage, not the
    // live count, so the index of a particle that is not alive passes too.
    if (index < engine.GetMaxPartCount())
        return true;
    AI_WARNING("The particle index %u of \"%s\" is not below its maximum of %u particles; it is ignored.", index,
               handle.GetName(), engine.GetMaxPartCount());
    return false;
}

selk_renderer::RendererOrvoGeometry& GeometryRendererOf(ResPtr& handle)
{
    GeometryRenderer* const renderer = handle.Cast<GeometryRenderer>();
    if (!renderer->GetSelkRenderer())
        ThrowNoPart(renderer, "renderer");
    return *renderer->GetSelkRenderer();
}

// Takes the node from its parent, so that it can hang somewhere else: a
// node given a second parent would be cloned, the clone left behind.
void Unhang(nevra::Node* node)
{
    // The caller must hold its own reference, as both callers here do: the father's may be the
    // last one, and removing the child would then destroy the node.
    if (node && node->GetFather())
        node->GetFather()->RemoveChild(node);
}

template <class Force>
Force& ForceOf(ResPtr& handle)
{
    // The cast names the exact force, so a wind handle given to a friction function throws here; a
    // force without its engine object throws below.
    tavik::PSForce<Force>* const resource = handle.Cast<tavik::PSForce<Force>>();
    if (!resource->GetSelkForce())
        ThrowNoPart(resource, "force");
    return *resource->GetSelkForce();
}

// The dynamic layers of a generic geometry system, or null.
tavik::IDynamicLayer* DynamicLayersOf(ResPtr& handle)
{
    return GenericGeometryOf(handle).GetInterface<tavik::IDynamicLayer>();
}

// The slot's layer number, or null for an index refused or a system without
// the layers or their storage.
uint32_t* DynamicLayerSlot(ResPtr& handle, uint32_t index)
{
    selk_partsyslib::PSGenericGeometry& engine = GenericGeometryOf(handle);
    if (!IsParticleIndex(handle, engine, index))
        return nullptr;
    tavik::IDynamicLayer* const layers = DynamicLayersOf(handle);
    if (!layers)
        return nullptr;
    const selk::ParticleData<uint32_t>& view = layers->GetData();
    // The pointer reaches into the engine's own storage, so a write through it changes the
    // particle's entry. Use it at once and do not keep it.
    return view.m_Data ? &view[index] : nullptr;
}

// The folder path of the context that holds the resource, or null.
const char* ContextPathOf(const tavik::Resource* resource)
{
    // Starts at the resource itself and climbs, so with nested contexts the nearest one gives the
    // path.
    for (const tavik::Resource* at = resource; at; at = at->GetParent()) {
        if (at->IsInstanceOf(tavik::Context::GetStaticType()))
            return static_cast<const tavik::Context*>(at)->GetPath();
    }
    return nullptr;
}

// Loads "particles/<name>" of the system's context when the file is there.
void LoadStateFile(ResPtr& handle, const oxa::BasicString& name)
{
    tavik::ParticleSystemBase* const system = SystemOf(handle);
    const char* const folder = ContextPathOf(system);
    if (!folder) {
        AI_WARNING("The particle system \"%s\" is in no context: it has no state files.", system->GetName());
        return;
    }
    // A folder "demo/" and the name "fire.state" give "demo/particles/fire.state".
    oxa::BasicString path(folder);
    path += kStateFolder;
    path += name;
    // A missing file is no error: the system keeps its present state and nothing is reported.
    if (oxa::FileManager::Instance().FileExists(path.c_str()))
        system->LoadState(path.c_str());
}

// A name from a script stays inside the context's particle folder.
bool StaysInFolder(const char* name)
{
    if (name[0] == '/' || name[0] == '\\')
        return false;
    // Looks at whole path parts: "a/../b" is refused for its middle part, while "a..b" is one part
    // of four characters and passes. An empty name has no parts and passes.
    for (const char* part = name; *part;) {
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        part += length;
        if (*part)
            ++part;
    }
    return true;
}

// The commands take by value what the flat functions take by reference.
void OrbitalSpeedCommand(ResPtr handle, float low, float high) { PSOrbitalSolverSetSpeed(handle, low, high); }
void LoadStateFromNameCommand(ResPtr& handle, const char* name)
{
    ParticleSystemLoadStateFromName(handle, oxa::BasicString(name));
}

} // namespace

const ozm_base::Class* ParticleSystemClass() { return tavik::ParticleSystemBase::GetStaticType(); }
const ozm_base::Class* PSEmitterClass() { return tavik::PSEmitterBase::GetStaticType(); }
const ozm_base::Class* PSForceClass() { return tavik::PSForceBase::GetStaticType(); }

// These calls go to the framework resource itself and do not ask for the engine object here; the
// counts and rates below do, and throw without it.
void ParticleSystemStart(ResPtr& handle) { SystemOf(handle)->Start(); }
void ParticleSystemStop(ResPtr& handle) { SystemOf(handle)->Stop(); }
void ParticleSystemReset(ResPtr& handle) { SystemOf(handle)->Reset(); }
bool ParticleSystemIsRunning(ResPtr& handle) { return SystemOf(handle)->IsRunning(); }
tavik::Resource* ParticleSystemClone(ResPtr& handle, const char* name) { return SystemOf(handle)->Clone(name); }

uint32_t ParticleSystemGetMaxPartCount(ResPtr& handle) { return EngineSystemOf(handle).GetMaxPartCount(); }
uint32_t ParticleSystemGetCurPartCount(ResPtr& handle) { return EngineSystemOf(handle).GetCurPartCount(); }
void ParticleSystemEmit(ResPtr& handle, uint32_t count) { EngineSystemOf(handle).GenerateNewParticles(count); }
void ParticleSystemEnableManagement(ResPtr& handle, bool enable)
{
    EngineSystemOf(handle).EnableParticleManagement(enable);
}
void ParticleSystemSetGenerationRate(ResPtr& handle, float rate) { EngineSystemOf(handle).SetGenerationRate(rate); }
void ParticleSystemSetTargetPartCount(ResPtr& handle, uint32_t count)
{
    EngineSystemOf(handle).SetTargetPartCount(count);
}
void ParticleSystemSetNeedDeathSignal(ResPtr& handle, bool need) { EngineSystemOf(handle).SetNeedDeathSignal(need); }

ParticleSignal& GetSignalDeathOfParticle(ResPtr& handle)
{
    // Initialising comes first because it makes the death list; tested earlier, a system not yet
    // started would seem to have none.
    selk::ParticleSystem& engine = InitialisedSystemOf(handle);
    if (!engine.GetDeathList())
        ThrowNoPart(SystemOf(handle), "death list");
    return engine.GetSignalDeathOfParticle();
}

ParticleSignal& GetSignalParticleOnPlane(ResPtr& handle)
{
    PSGenericBase& generic = GenericOf(handle);
    // Called for its effect: the death plane solver exists once the system is initialised.
    // GenericOf stands before it so that a system of the wrong class throws without being
    // initialised.
    InitialisedSystemOf(handle);
    if (!generic.GetDeathPlaneSolver())
        ThrowNoPart(SystemOf(handle), "death planes");
    return generic.GetDeathPlaneSolver()->GetSignalCrossing();
}

namespace {

selk::SLife& LifeSolverOf(ResPtr& handle)
{
    // Only the generic geometry kind gets through here, so the two signals below raise the cast
    // error for a sprite system.
    selk_partsyslib::PSGenericGeometry& geometry = GenericGeometryOf(handle);
    InitialisedSystemOf(handle);
    if (!geometry.GetLifeSolver())
        ThrowNoPart(SystemOf(handle), "life time");
    return *geometry.GetLifeSolver();
}

} // namespace

ParticleIndexSignal& GetSignalStartBirthTimeOfParticle(ResPtr& handle) { return LifeSolverOf(handle).GetSignalBirth(); }
ParticleIndexSignal& GetSignalStartLifeTimeOfParticle(ResPtr& handle)
{
    // A particle's life starts when its growth ends, so the end-of-growth signal serves as the
    // start-of-life one.
    return LifeSolverOf(handle).GetSignalEndOfGrowth();
}

// The unnamed handle is not used. A refused index gives the origin, which a real particle may hold
// too, so check the index beforehand if the difference matters.
oxa::Vector3 ParticleSystemGetParticlePosition(ResPtr& handle, ResPtr&, uint32_t index)
{
    PSGenericBase& generic = GenericOf(handle);
    if (!IsParticleIndex(handle, generic, index))
        return oxa::Vector3(0.0f, 0.0f, 0.0f);
    return generic.GetParticlePosition(index);
}

void ParticleSystemKillParticle(ResPtr& handle, uint32_t index)
{
    PSGenericBase& generic = GenericOf(handle);
    if (IsParticleIndex(handle, generic, index))
        generic.KillParticle(index);
}

void ParticleSystemKillParticleSilently(ResPtr& handle, uint32_t index)
{
    PSGenericBase& generic = GenericOf(handle);
    if (IsParticleIndex(handle, generic, index))
        generic.KillParticleSilently(index);
}

bool ParticleSystemHasLifeTime(ResPtr& handle) { return GenericOf(handle).GetHasLifeTime(); }

uint32_t ParticleSystemGetLifeStage(ResPtr& handle, uint32_t index)
{
    PSGenericBase& generic = GenericOf(handle);
    if (!IsParticleIndex(handle, generic, index))
        return 0;
    selk::SLife* const life = generic.GetLifeSolver();
    // Two different fallbacks: a refused index has given 0 above, while a system without a life
    // solver reports Death for every valid index.
    return life ? static_cast<uint32_t>(life->GetLifeStage(index)) : ConstPaticuleLifeStage::Death;
}

void ParticleSystemAddBouncePlane(ResPtr& handle, bool enabled, const oxa::Plane& plane, float factor)
{
    PSGenericBase::BouncePlaneParams params;
    params.m_Enabled = enabled;
    params.m_Plane = plane;
    params.m_SpeedLossFactor = factor;
    GenericOf(handle).AddBounceParams(params);
}

namespace {

void SetBirthColor(ResPtr& handle, const oxa::Vector3& color)
{
    selk_partsyslib::PSGenericSprite* const sprite = GenericSpriteOrNull(handle);
    if (!sprite)
        return;
    // A copy is read, changed and written back whole, so the other life stages keep their colours.
    // Setting minimum and maximum to the same value leaves no range, which fixes the birth colour.
    PSGenericBase::LifeStageParameters<selk::StageColor> params = sprite->GetColorParams();
    params.m_Birth.m_Min = color;
    params.m_Birth.m_Max = color;
    sprite->SetColorParams(params);
}

} // namespace

void ParticleSystemSetColorParamsRGB(ResPtr& handle, float red, float green, float blue)
{
    SetBirthColor(handle, oxa::Vector3(red, green, blue));
}

// Fills the same birth colour as the RGB function and does not switch the colour model;
// ParticleSystemIsColorHSV tells which of the two functions suits the system.
void ParticleSystemSetColorParamsHSV(ResPtr& handle, float hue, float saturation, float value)
{
    // Saturation and value come in percent: 50 becomes 0.5. Hue is passed on unscaled.
    SetBirthColor(handle, oxa::Vector3(hue, saturation * 0.01f, value * 0.01f));
}

bool ParticleSystemIsColorHSV(ResPtr& handle)
{
    const selk_partsyslib::PSGenericSprite* const sprite = GenericSpriteOrNull(handle);
    return sprite && sprite->GetIsColorHsv();
}

uint32_t ParticleSystemGetDynamicLayer(ResPtr& handle, uint32_t index)
{
    const uint32_t* const slot = DynamicLayerSlot(handle, index);
    // A 0 can mean layer 0, a refused index or missing storage.
    return slot ? *slot : 0;
}

// Stores the number only. The particle's node moves when ParticleSystemLoadDynamicLayer next runs.
void ParticleSystemSetDynamicLayer(ResPtr& handle, uint32_t index, uint32_t layer)
{
    if (uint32_t* const slot = DynamicLayerSlot(handle, index))
        *slot = layer;
}

void ParticleSystemLoadDynamicLayer(ResPtr& handle)
{
    selk_partsyslib::PSGenericGeometry& engine = GenericGeometryOf(handle);
    selk::Renderer* const renderer = engine.GetRenderer();
    // The type test makes the static_cast below valid; without a geometry renderer there are no
    // nodes to move.
    if (!renderer || renderer->RendererType() != selk::RendererTypeGeometry)
        return;
    auto* const geometry = static_cast<selk_renderer::RendererOrvoGeometry*>(renderer);
    // Particles that hang under the renderer stay there; only nodes kept apart from it are spread
    // over the layers.
    if (geometry->IsParticlesChildOfRenderer())
        return;
    tavik::Node& root = ContextGetCurrentNode();
    tavik::IDynamicLayer* const layers = engine.GetInterface<tavik::IDynamicLayer>();
    if (!layers)
        return;
    // The view holds the live particles that have storage.
    const selk::ParticleData<uint32_t>& view = layers->GetData();
    // Without storage the count is taken as 0, so view[i] is not read.
    const uint32_t count = view.m_Data ? view.m_Count : 0;
    for (uint32_t i = 0; i < count; ++i) {
        nevra::Node* const node = geometry->GetChild(i);
        if (!node)
            continue;
        // Held while it moves from its previous layer.
        const oxa::RefPtr<nevra::Node> held(node);
        Unhang(node);
        // Slot i of the view and child i of the renderer belong to the same particle; a slot
        // holding 3 puts its node in layer 3 of the current context's node.
        root.AddChildToLayer(view[i], tavik::Node::LAYER_NODE_GEOMETRY, node);
    }
}

void ParticleSystemLoadState(ResPtr& handle)
{
    oxa::BasicString name(SystemOf(handle)->GetName());
    name += ".state";
    LoadStateFile(handle, name);
}

// The name is taken as it is, so it must carry its extension; subfolders such as "boss/fire.state"
// are allowed.
void ParticleSystemLoadStateFromName(ResPtr& handle, const oxa::BasicString& name)
{
    tavik::ParticleSystemBase* const system = SystemOf(handle);
    if (!StaysInFolder(name.c_str())) {
        AI_WARNING("The particle system \"%s\": the state \"%s\" lies outside its context's particle folder; it is "
                   "not loaded.",
                   system->GetName(), name.c_str());
        return;
    }
    LoadStateFile(handle, name);
}

void ParticleSystemSaveState(ResPtr& handle)
{
    tavik::ParticleSystemBase* const system = SystemOf(handle);
    const char* const folder = ContextPathOf(system);
    oxa::PathObject resolved;
    // Outside a context, or when the folder does not resolve to a real path, nothing is saved and
    // nothing is reported; the same holds below for a path without "/global".
    if (!folder || oxa::FileManager::Instance().ResolveVirtualPath(folder, resolved) != oxa::FileManager::MountOk)
        return;
    // Keeps the path from the first "/global" on. With "/data/global/intro" and a system "fire"
    // the state goes to "/gamedata_ldt/global/intro/particles/fire.state".
    const char* const global = std::strstr(resolved.GetLocalPath(), "/global");
    if (!global)
        return;
    const char* const name = handle.GetShortName();
    if (std::strpbrk(name, "/\\")) {
        AI_WARNING("The particle system \"%s\": its name would save its state outside the particle folder; nothing "
                   "is saved.",
                   system->GetName());
        return;
    }
    char path[kStatePathSize];
    const int length = std::snprintf(path, sizeof path, "/gamedata_ldt%s/particles/%s.state", global, name);
    // snprintf returns the length the whole text needs, so 256 or more means it was cut; saving
    // under a cut path would write a different file.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) {
        AI_WARNING("The particle system \"%s\": its state path is longer than %zu characters; nothing is saved.",
                   system->GetName(), kStatePathSize - 1);
        return;
    }
    system->SaveState(path);
}

void PSRendererSetBlendMode(ResPtr& handle, int32_t source, int32_t destination)
{
    // Both engine renderers share this base, which has the blending call; their resources are
    // separate template classes, so each needs its own cast.
    selk_renderer::RendererOrvo* renderer = nullptr;
    if (handle.IsInstanceOf(SpriteRenderer::GetStaticType()))
        renderer = handle.Cast<SpriteRenderer>()->GetSelkRenderer();
    else if (handle.IsInstanceOf(GeometryRenderer::GetStaticType()))
        renderer = handle.Cast<GeometryRenderer>()->GetSelkRenderer();
    else
        return;
    // BlendArgument is applied only to numbers that have passed this check. It comes before the
    // null test, so bad numbers are refused even while the renderer is absent.
    if (!CheckBlendNumbers(source, destination, handle.GetName()))
        return;
    if (renderer)
        renderer->SetBlendingMode(BlendArgument(source), BlendArgument(destination), orvo::OUTPUTBLENDOP_ADD);
}

void PSRendererSpriteSetBlendAlpha(ResPtr& handle, float alpha)
{
    SpriteRenderer* const resource = handle.Cast<SpriteRenderer>();
    // Kept within 0 to 1 (NaN as 0), so that the byte value is defined.
    const float kept = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    // The fraction is dropped: 0.5 gives 127, while 1 and anything above it give 255.
    if (selk_renderer::RendererOrvoSprite* const renderer = resource->GetSelkRenderer())
        renderer->SetBlendingAlpha(static_cast<uint32_t>(kept * 255.0f));
}

void PSRendererSetReferenceGeometry(ResPtr& handle, ResPtr& model)
{
    selk_renderer::RendererOrvoGeometry& renderer = GeometryRendererOf(handle);
    renderer.SetReferenceModel(model.Cast<tavik::NevraNodeResource>()->GetNode());
}

void PSRendererGeometrySetGeometry(ResPtr& handle, uint32_t index, ResPtr& geometry)
{
    PSRendererGeometrySetGeometryNode(handle, index, geometry.Cast<tavik::NevraNodeResource>()->GetNode());
}

void PSRendererGeometrySetGeometryNode(ResPtr& handle, uint32_t index, nevra::Node* node)
{
    // Fetched first: a missing renderer throws before the node has been taken from its parent, so
    // the node stays where it was.
    selk_renderer::RendererOrvoGeometry& renderer = GeometryRendererOf(handle);
    // Keeps the node alive between leaving its old parent and being taken by the renderer.
    const oxa::RefPtr<nevra::Node> held(node);
    Unhang(node);
    renderer.SetParticleGeometry(index, node);
}

nevra::Node* PSRendererGeometryGetGeometryNode(ResPtr& handle, uint32_t index)
{
    return GeometryRendererOf(handle).GetParticleGeometry(index);
}

bool PSRendererGeometryIsParticlesChildOfRenderer(ResPtr& handle)
{
    return GeometryRendererOf(handle).IsParticlesChildOfRenderer();
}

void PSPositionalAttachToParent(ResPtr& handle, ResPtr& parent)
{
    tavik::PSPositional* const positional = handle.Cast<tavik::PSPositional>();
    positional->AttachToParent(parent.Cast<tavik::NevraNodeResource>()->GetNode());
}

void PSPositionalAttachToNode(ResPtr& handle, nevra::Node* node) { handle.Cast<tavik::PSPositional>()->AttachToParent(node); }
void PSPositionalDetachFromParent(ResPtr& handle) { handle.Cast<tavik::PSPositional>()->DetachFromParent(); }

void PSPositionalSetGlobalMatrix(ResPtr& handle, const oxa::Matrix44& matrix)
{
    handle.Cast<tavik::PSPositional>()->SetSelkMatrix(matrix);
}

void PSPositionalGetGlobalMatrix(ResPtr& handle, oxa::Matrix44& out)
{
    handle.Cast<tavik::PSPositional>()->GetGlobalMatrix(out);
}

void PSPositionalSetGlobalPosition(ResPtr& handle, float x, float y, float z, float p, float q, float r)
{
    PSPositionalSetGlobalMatrix(handle, tavik::PlacementMatrix(oxa::Vector3(x, y, z), oxa::Vector3(p, q, r)));
}

void PSShapeEmitterSetEmissionSpeed(ResPtr& handle, float low, float high)
{
    tavik::PSEmitter<selk::EShape>* const emitter = handle.Cast<tavik::PSEmitter<selk::EShape>>();
    selk::EShape* const shape = emitter->GetSelkEmitter();
    // An absent emitter is a warning here, not an exception as for the forces, and the speed is
    // not remembered: call again after the start.
    if (!shape) {
        AI_WARNING("The emitter \"%s\" exists once its particle system starts; its speed is not set.",
                   handle.GetName());
        return;
    }
    shape->SetSpeed(selk::VariableData<float>{low, high});
}

void PSForceStart(ResPtr& handle) { handle.Cast<tavik::PSForceBase>()->Start(); }
void PSForceStop(ResPtr& handle) { handle.Cast<tavik::PSForceBase>()->Stop(); }

void PSFFrictionSetFriction(ResPtr& handle, float friction)
{
    ForceOf<selk_forcelib::FFriction>(handle).SetFriction(friction);
}
float PSFFrictionGetFriction(ResPtr& handle) { return ForceOf<selk_forcelib::FFriction>(handle).GetFriction(); }
void PSFWindSetMaxForce(ResPtr& handle, float force) { ForceOf<selk_forcelib::FWind>(handle).SetMaxForce(force); }
float PSFWindGetMaxForce(ResPtr& handle) { return ForceOf<selk_forcelib::FWind>(handle).GetMaxForce(); }
void PSFWindSetRadius(ResPtr& handle, float radius) { ForceOf<selk_forcelib::FWind>(handle).SetRadius(radius); }
float PSFWindGetRadius(ResPtr& handle) { return ForceOf<selk_forcelib::FWind>(handle).GetRadius(); }
void PSFRayRepulsorSetStrength(ResPtr& handle, float strength)
{
    ForceOf<selk_forcelib::FRayRepulsor>(handle).SetStrength(strength);
}
float PSFRayRepulsorGetStrength(ResPtr& handle) { return ForceOf<selk_forcelib::FRayRepulsor>(handle).GetStrength(); }
void PSFRayRepulsorSetRadius(ResPtr& handle, float radius)
{
    ForceOf<selk_forcelib::FRayRepulsor>(handle).SetRadius(radius);
}
float PSFRayRepulsorGetRadius(ResPtr& handle) { return ForceOf<selk_forcelib::FRayRepulsor>(handle).GetRadius(); }

// The handle is a copy, so a search made here is cached in the copy and the caller's handle stays
// as it was.
void PSEnableOrbitalForce(ResPtr handle, uint32_t index, bool enable)
{
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->EnableOrbitalForce(index, enable);
}

void PSOrbitalSolverSetSpeed(ResPtr handle, const float& low, const float& high)
{
    // The pair is a range from low to high, as in the radius and time setters below; nothing here
    // puts the two in order.
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->SetSpeed(selk::VariableData<float>{low, high});
}

void PSOrbitalSolverSetRadius(ResPtr handle, const float& low, const float& high)
{
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->SetRadius(selk::VariableData<float>{low, high});
}

void PSOrbitalSolverSetChangeOfOrbitTime(ResPtr handle, const float& low, const float& high)
{
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->SetChangeOfOrbitTime(selk::VariableData<float>{low, high});
}

void PSOrbitalSolverSetIsRotationAxisFixed(ResPtr handle, bool fixed)
{
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->IsRotationAxisFixed(fixed);
}

// Gives the axis only; whether it is held fixed is set apart, by
// PSOrbitalSolverSetIsRotationAxisFixed.
void PSOrbitalSolverSetRotationAxis(ResPtr handle, const oxa::Vector3& axis)
{
    if (selk::SOrbital* const solver = OrbitalSolverOf(handle))
        solver->SetRotationAxis(axis);
}

// Two names lead to small wrappers instead of the flat functions: loading by name takes plain
// text, and the orbital speed takes its floats by value. The others name the flat functions
// themselves.
void RegisterCommandsParticleSystem()
{
    CommandManager::AddCommand(MakeCommand("ParticleSystemStart", &ParticleSystemStart));
    CommandManager::AddCommand(MakeCommand("ParticleSystemStop", &ParticleSystemStop));
    CommandManager::AddCommand(MakeCommand("ParticleSystemEmit", &ParticleSystemEmit));
    CommandManager::AddCommand(MakeCommand("ParticleSystemEnableManagement", &ParticleSystemEnableManagement));
    CommandManager::AddCommand(MakeCommand("ParticleSystemSetGenerationRate", &ParticleSystemSetGenerationRate));
    CommandManager::AddCommand(MakeCommand("ParticleSystemSetTargetPartCount", &ParticleSystemSetTargetPartCount));
    CommandManager::AddCommand(MakeCommand("ParticleSystemLoadState", &ParticleSystemLoadState));
    CommandManager::AddCommand(MakeCommand("ParticleSystemLoadStateFromName", &LoadStateFromNameCommand));
    CommandManager::AddCommand(MakeCommand("ParticleSystemSaveState", &ParticleSystemSaveState));
    CommandManager::AddCommand(MakeCommand("PSRendererSetReferenceGeometry", &PSRendererSetReferenceGeometry));
    CommandManager::AddCommand(MakeCommand("PSRendererGeometrySetGeometry", &PSRendererGeometrySetGeometry));
    CommandManager::AddCommand(MakeCommand("PSRendererSetBlendMode", &PSRendererSetBlendMode));
    CommandManager::AddCommand(MakeCommand("PSRendererSpriteSetBlendAlpha", &PSRendererSpriteSetBlendAlpha));
    CommandManager::AddCommand(MakeCommand("PSPositionalAttachToParent", &PSPositionalAttachToParent));
    CommandManager::AddCommand(MakeCommand("PSPositionalDetachFromParent", &PSPositionalDetachFromParent));
    CommandManager::AddCommand(MakeCommand("PSPositionalSetGlobalPosition", &PSPositionalSetGlobalPosition));
    CommandManager::AddCommand(MakeCommand("PSOrbitalSolverSetSpeed", &OrbitalSpeedCommand));
    CommandManager::AddCommand(MakeCommand("PSShapeEmitterSetEmissionSpeed", &PSShapeEmitterSetEmissionSpeed));
    CommandManager::AddCommand(MakeCommand("PSForceStart", &PSForceStart));
    CommandManager::AddCommand(MakeCommand("PSForceStop", &PSForceStop));
    CommandManager::AddCommand(MakeCommand("PSFFrictionSetFriction", &PSFFrictionSetFriction));
    CommandManager::AddCommand(MakeCommand("PSFWindSetMaxForce", &PSFWindSetMaxForce));
    CommandManager::AddCommand(MakeCommand("PSFWindSetRadius", &PSFWindSetRadius));
    CommandManager::AddCommand(MakeCommand("PSEnableOrbitalForce", &PSEnableOrbitalForce));
}

} // namespace ai
