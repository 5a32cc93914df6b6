/*
 * Makes emitters and forces follow nodes of the scene graph. While a PSPositional is attached to a
 * parent, its frame slot is enabled and each frame hands the node's global matrix on through
 * SetSelkMatrix. PSForceBase adds the life of a force to this: started on activation, advanced
 * each frame, destroyed on deactivation. The class records that link these types and the renderers
 * to their bases are defined here too.
 */
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/PSRenderer.h>

#include <selk/ParticleSystemManager.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>

namespace tavik {

namespace {

constexpr uint32_t kFrameLevel = 5;

} // namespace

const ozm_base::Class PSPositional::ms_class("PSPositional", &NevraNodeResource::ms_class, 0, nullptr);
const ozm_base::Class PSEmitterBase::ms_class("PSEmitterBase", &PSPositional::ms_class, 0, nullptr);
template <>
const ozm_base::Class PSEmitter<selk::EShape>::ms_class("PSEmitter_EShapes", &PSEmitterBase::ms_class, 0, nullptr);
const ozm_base::Class PSForceBase::ms_class("PSForceBase", &PSPositional::ms_class, 0, nullptr);
template <>
const ozm_base::Class PSForce<selk_forcelib::FFriction>::ms_class("PSForce_FFriction", &PSForceBase::ms_class, 0,
                                                                  nullptr);
template <>
const ozm_base::Class PSForce<selk_forcelib::FWind>::ms_class("PSForce_FWind", &PSForceBase::ms_class, 0, nullptr);
template <>
const ozm_base::Class PSForce<selk_forcelib::FGravityV3>::ms_class("PSForce_FGravityV3", &PSForceBase::ms_class, 0,
                                                                   nullptr);
template <>
const ozm_base::Class PSForce<selk_forcelib::FOrbital>::ms_class("PSForce_FOrbital", &PSForceBase::ms_class, 0,
                                                                 nullptr);
template <>
const ozm_base::Class PSForce<selk_forcelib::FRayRepulsor>::ms_class("PSForce_FRayRepulsor", &PSForceBase::ms_class, 0,
                                                                     nullptr);
const ozm_base::Class PSRendererBase::ms_class("PSRendererBase", &Resource::ms_class, 0, nullptr);
template <>
const ozm_base::Class PSRenderer<selk_renderer::RendererOrvoSprite>::ms_class("PSRenderer_RendererOrvoSprite",
                                                                              &PSRendererBase::ms_class, 0, nullptr);
template <>
const ozm_base::Class PSRenderer<selk_renderer::RendererOrvoGeometry>::ms_class("PSRenderer_RendererOrvoGeometry",
                                                                                &PSRendererBase::ms_class, 0, nullptr);

// Connects the slot once and disables it straight away, so an unattached object gets no frame
// calls. Attaching and detaching then only switch the slot on and off.
PSPositional::PSPositional()
{
    m_FrameSlot.Set(this, &PSPositional::OnFrame);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    m_FrameSlot.Disable();
}

// The slot holds a pointer to this object, so it must leave the engine's signal before the object
// is gone.
PSPositional::~PSPositional()
{
    m_FrameSlot.Disconnect();
}

// Detaches first, so a second call moves the node to the new parent, and a call with null merely
// detaches it. The slot is enabled only once the node has a parent.
void PSPositional::AttachToParent(nevra::Node* parent)
{
    DetachFromParent();
    nevra::Node* node = GetNode();
    if (!parent || !node)
        return;
    parent->AddChild(node);
    m_FrameSlot.Enable();
    SetLocalMatrix(oxa::Matrix44::Identity);
    // The refresh starts at the root because a node's global matrix depends on all its ancestors,
    // whose matrices may be out of date too. Only after it does HandNodeMatrix have a current
    // matrix to pass, so the placement is right before the first frame.
    nevra::Node* root = parent;
    while (root->GetFather())
        root = root->GetFather();
    nevra::NodeVisitorRefresh refresh;
    root->Accept(&refresh);
    HandNodeMatrix();
}

void PSPositional::DetachFromParent()
{
    NevraNodeResource::DetachFromParent();
    m_FrameSlot.Disable();
}

void PSPositional::OnDoFrame(uint32_t, uint32_t)
{
    HandNodeMatrix();
}

// With no node or no global matrix nothing is passed on, and the matrix handed over last stays in
// force.
void PSPositional::HandNodeMatrix()
{
    const nevra::Node* node = GetNode();
    const oxa::Matrix44* global = node ? node->GetGlobalMatrix44() : nullptr;
    if (global)
        SetSelkMatrix(*global);
}

void PSForceBase::Activate()
{
    PSPositional::Activate();
    Start();
}

void PSForceBase::Start()
{
    if (selk::Force* force = GetSelkBaseForce())
        force->Start();
}

void PSForceBase::Stop()
{
    if (selk::Force* force = GetSelkBaseForce())
        force->Stop();
}

void PSForceBase::Deactivate()
{
    PSPositional::Deactivate();
    ReleaseForce();
}

// The manager destroys the force, since it is the one that creates them. ForgetForce comes last
// and runs even without a manager, so that the stale pointer isn't used by a later Start, Stop or
// frame.
void PSForceBase::ReleaseForce()
{
    selk::Force* force = GetSelkBaseForce();
    if (!force)
        return;
    if (selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance())
        manager->DestroyForce(force);
    ForgetForce();
}

// The base call comes first, so the force is updated with this frame's matrix and not the one
// before. A dt of 16 gives a step of 0.016.
void PSForceBase::OnDoFrame(uint32_t dt, uint32_t frame)
{
    PSPositional::OnDoFrame(dt, frame);
    if (selk::Force* force = GetSelkBaseForce()) {
        float step = static_cast<float>(dt) * 0.001f;
        force->Update(step);
    }
}

} // namespace tavik
