/*
 * Drives a particle system whatever its kind: starting, stopping, per-frame updates, visibility,
 * render flags and saved states. It reaches the engine object through GetSelkBaseParticleSystem
 * and does without it when that answers null. A frame slot, connected for the object's whole life,
 * is enabled by Start and disabled by Stop, Reset and Deactivate, with m_Running kept in step.
 * CreateChildResources wraps the emitter, renderer and forces as named children, and ApplyState
 * looks up a stored state by the hash of its name and loads it into the engine.
 */
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSGeometryRendererColorSetter.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include "core/Warning.h"
#include "geometry/GeometryVisitors.h"
#include "particles/SteadyStateKey.h"

#include <selk/ParticleSystem.h>
#include <selk/ParticleSystemManager.h>

#include <nevra/Camera.h> // the render visitors hold their camera
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/RenderTask.h>

#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

constexpr uint32_t kFrameLevel = 5;
// Names of steady states longer than this are refused rather than cut.
constexpr size_t kMaxStateNameLength = 255;

// The renderer type is checked before the downcast, so callers get null for a missing system, a
// missing renderer or a sprite renderer, and need no check of their own.
selk_renderer::RendererOrvoGeometry* GeometryRendererOf(const selk::ParticleSystem* system)
{
    selk::Renderer* renderer = system ? system->GetRenderer() : nullptr;
    if (!renderer || renderer->RendererType() != selk::RendererTypeGeometry)
        return nullptr;
    return static_cast<selk_renderer::RendererOrvoGeometry*>(renderer);
}

// The child of the system that a force is wrapped in, by the force's class.
PSForceBase* MakeForceResource(selk::Force* force)
{
    // Each wrapper is typed on the concrete force class, so the class ID must match the cast in
    // its case. A class not listed gives null, and CreateChildResources then leaves that force
    // without a child.
    switch (force->GetClassID()) {
    case selk_forcelib::FGravityV3::ClassID:
        return new PSForce<selk_forcelib::FGravityV3>(static_cast<selk_forcelib::FGravityV3*>(force));
    case selk_forcelib::FWind::ClassID:
        return new PSForce<selk_forcelib::FWind>(static_cast<selk_forcelib::FWind*>(force));
    case selk_forcelib::FFriction::ClassID:
        return new PSForce<selk_forcelib::FFriction>(static_cast<selk_forcelib::FFriction*>(force));
    case selk_forcelib::FOrbital::ClassID:
        return new PSForce<selk_forcelib::FOrbital>(static_cast<selk_forcelib::FOrbital*>(force));
    case selk_forcelib::FRayRepulsor::ClassID:
        return new PSForce<selk_forcelib::FRayRepulsor>(static_cast<selk_forcelib::FRayRepulsor*>(force));
    default:
        return nullptr;
    }
}

} // namespace

const ozm_base::Class ParticleSystemBase::ms_class("ParticleSystemBase", &GeometryResource::ms_class, 0, nullptr);

ParticleSystemBase::ParticleSystemBase()
{
    m_FrameSlot.Set(this, &ParticleSystemBase::OnDoFrame);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    // Connected but silent: no frame reaches the system until Start enables the slot.
    m_FrameSlot.Disable();
}

ParticleSystemBase::~ParticleSystemBase()
{
    m_FrameSlot.Disconnect();
}

void ParticleSystemBase::Activate()
{
    NevraNodeResource::Activate();
    // Hidden until started; but a context activates its resources in name
    // order, and the node's logic may have started the system already.
    Visible(m_Running);
}

void ParticleSystemBase::Deactivate()
{
    NevraNodeResource::Deactivate();
    m_FrameSlot.Disable();
    m_Running = false;
}

bool ParticleSystemBase::Load(oxa::ParsedEntry*, Context*)
{
    ApplyLayerNodeType();
    return true;
}

void ParticleSystemBase::ApplyLayerNodeType()
{
    const selk::ParticleSystem* system = GetSelkBaseParticleSystem();
    const selk::Renderer* renderer = system ? system->GetRenderer() : nullptr;
    // Without a renderer, or with one of another type, the layer node type stays as it was.
    if (!renderer)
        return;
    if (renderer->RendererType() == selk::RendererTypeSprite)
        SetLayerNodeType(Node::LAYER_NODE_RESERVED_7);
    else if (renderer->RendererType() == selk::RendererTypeGeometry)
        SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
}

void ParticleSystemBase::Visible(bool visible)
{
    GeometryResource::Visible(visible);
    selk_renderer::RendererOrvoGeometry* renderer = GeometryRendererOf(GetSelkBaseParticleSystem());
    if (!renderer)
        return;
    // Geometry particles are nodes of their own, so the flag is passed on to every child of the
    // renderer, not just to the particles alive now.
    nevra::NodeVisitorVisibility visitor(visible);
    const uint32_t count = renderer->GetChildrenCount();
    for (uint32_t i = 0; i < count; ++i)
        if (nevra::Node* particle = renderer->GetChild(i))
            particle->Accept(&visitor);
}

// Applies a function to the nodes of the living particles, but only when they are not children of
// the renderer. RenderWireframe and WriteToColor use it to reach nodes beyond those their base
// class call deals with.
template <class F>
void ParticleSystemBase::ForEachDetachedParticleNode(F&& apply)
{
    selk::ParticleSystem* system = GetSelkBaseParticleSystem();
    selk_renderer::RendererOrvoGeometry* renderer = GeometryRendererOf(system);
    if (!renderer || renderer->IsParticlesChildOfRenderer())
        return;
    // The smaller count keeps the index valid for both: with 40 current particles and 64 children,
    // nodes 0 to 39 are visited.
    const uint32_t count = std::min(system->GetCurPartCount(), renderer->GetChildrenCount());
    for (uint32_t i = 0; i < count; ++i)
        if (nevra::Node* particle = renderer->GetChild(i))
            apply(particle);
}

void ParticleSystemBase::RenderWireframe(bool wireframe)
{
    GeometryResource::RenderWireframe(wireframe);
    ForEachDetachedParticleNode([&](nevra::Node* particle) {
        ForEachRenderTask(particle, [&](orvo::RenderTask* task) {
            if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true))
                data->RenderWireframe(wireframe);
        });
    });
}

void ParticleSystemBase::WriteToColor(bool write)
{
    GeometryResource::WriteToColor(write);
    ForEachDetachedParticleNode([&](nevra::Node* particle) {
        ForEachRenderTask(particle, [&](orvo::RenderTask* task) {
            if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true))
                data->WriteToColor(write);
        });
    });
}

void ParticleSystemBase::ResPause()
{
    // A system that is not running is left alone and the flag stays unset, so ResResume does not
    // start something the pause did not stop. A second pause also ends here, with the flag from
    // the first one kept.
    if (!m_Running)
        return;
    Stop();
    GeometryResource::ResPause();
    m_PausedByResource = true;
}

void ParticleSystemBase::ResResume()
{
    if (!m_PausedByResource)
        return;
    Start();
    GeometryResource::ResResume();
    m_PausedByResource = false;
}

void ParticleSystemBase::Start()
{
    selk::ParticleSystem* system = GetSelkBaseParticleSystem();
    if (!system)
        return;
    Visible(true);
    // Initialisation is put off until the first start and skipped on later ones. It comes before
    // the slot is enabled, so OnDoFrame does not update a system that is not ready.
    if (!system->IsInitialized())
        Initialize();
    m_FrameSlot.Enable();
    system->Start();
    m_Running = true;
}

// Halts the updates but leaves the visibility alone, so the particles are not hidden by it.
void ParticleSystemBase::Stop()
{
    if (selk::ParticleSystem* system = GetSelkBaseParticleSystem())
        system->Stop();
    m_FrameSlot.Disable();
    m_Running = false;
}

void ParticleSystemBase::Reset()
{
    if (selk::ParticleSystem* system = GetSelkBaseParticleSystem())
        system->Reset();
    m_FrameSlot.Disable();
    m_Running = false;
}

void ParticleSystemBase::OnDoFrame(uint32_t dt, uint32_t)
{
    // The frame time arrives in milliseconds and the system is given seconds: a dt of 20 becomes
    // 0.02.
    if (selk::ParticleSystem* system = GetSelkBaseParticleSystem())
        system->Update(static_cast<float>(dt) * 0.001f);
}

void ParticleSystemBase::AddState(std::unique_ptr<SteadyState> state)
{
    if (state) {
        // The key is taken out before the pointer is moved. A state whose key is already present
        // replaces the earlier one, which is destroyed.
        const uint32_t key = state->m_Key;
        m_SteadyStates[key] = std::move(state);
    }
}

const ParticleSystemBase::SteadyState* ParticleSystemBase::FindState(uint32_t key) const
{
    const auto found = m_SteadyStates.find(key);
    return found == m_SteadyStates.end() ? nullptr : found->second.get();
}

void ParticleSystemBase::ApplyState(const char* name)
{
    selk::ParticleSystem* system = GetSelkBaseParticleSystem();
    if (!system || !name)
        return;
    // A name of 255 characters passes and one of 256 is refused; the warning prints only its first
    // 32.
    if (std::strlen(name) > kMaxStateNameLength) {
        TAVIK_WARNING("The particle system \"%s\": the state name \"%.32s...\" is "
                      "longer than %u characters.",
                      GetName(), name, static_cast<unsigned>(kMaxStateNameLength));
        return;
    }
    // Only the hash is compared, as the stored states carry no name. An unknown key is no error
    // and returns without a warning.
    const SteadyState* state = FindState(SteadyStateKey(name));
    if (!state)
        return;
    // The state is loaded into an initialised system, so one that was never started is initialised
    // first, without being started.
    if (!system->IsInitialized())
        Initialize();
    bool loaded = false;
    try {
        // The stream reads from the stored state's bytes, and the reader from the stream, so the
        // state must stay in the map until the load is over.
        oxa::InputMemoryStream stream(state->m_Data.data(), static_cast<uint32_t>(state->m_Data.size()));
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        loaded = reader && system->LoadSystemState(*reader);
    } catch (const oxa::Exception&) {
        loaded = false;
    } catch (const UnknownFormat&) {
        // Bytes that are no state stream at all.
        loaded = false;
    }
    if (!loaded)
        TAVIK_WARNING("The particle system \"%s\": its state \"%s\" cannot be "
                      "loaded; the particles stay as they were.",
                      GetName(), name);
}

void ParticleSystemBase::CreateChildResources()
{
    selk::ParticleSystem* system = GetSelkBaseParticleSystem();
    if (!system)
        return;
    auto* emitter = new PSEmitter<selk::EShape>();
    emitter->SetName("emitter");
    // A child the holder refuses is still ours and is deleted here; once accepted, it is not
    // touched again. The renderer and force children follow the same rule.
    if (!AddResource(emitter))
        delete emitter;

    if (selk::Renderer* renderer = system->GetRenderer()) {
        PSRendererBase* child = nullptr;
        if (renderer->RendererType() == selk::RendererTypeSprite) {
            auto* sprite = static_cast<selk_renderer::RendererOrvoSprite*>(renderer);
            // Gives the engine's renderer this resource's node as its parent; the geometry branch
            // does the same.
            sprite->SetParentNode(GetNode());
            child = new PSRenderer<selk_renderer::RendererOrvoSprite>(sprite);
        } else if (renderer->RendererType() == selk::RendererTypeGeometry) {
            auto* geometry = static_cast<selk_renderer::RendererOrvoGeometry*>(renderer);
            geometry->SetParentNode(GetNode());
            geometry->SetColorSetter(PSGeometryRendererColorSetter::GetSingletonInstance());
            child = new PSRenderer<selk_renderer::RendererOrvoGeometry>(geometry);
        }
        if (child) {
            child->SetName("renderer");
            if (!AddResource(child))
                delete child;
        }
    }

    oxa::Vector<selk::Force*> forces;
    system->GetForceList(forces);
    for (selk::Force* force : forces) {
        PSForceBase* child = force ? MakeForceResource(force) : nullptr;
        if (!child)
            continue;
        // A force may have no instance name; the child is then named with an empty string, not a
        // null pointer.
        child->SetName(force->GetInstanceNameConst() ? force->GetInstanceNameConst() : "");
        if (!AddResource(child))
            delete child;
    }
}

} // namespace tavik
