/*
 * Brings an animated actor into the scene, steps it each frame and passes its events on as
 * signals. It is built either by Load from a text entry, or by Serialize, which only reads paths,
 * followed by Activate, which resolves them; both ways go through CreateActor and PublishEffects.
 * Applying a clip enables the frame slot, and from then on OnDoFrame animates, delivers events,
 * adds root motion to the local matrix and draws. Without an actor, the playing methods do
 * nothing.
 */
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmGeometricRender.h>
#include <ozm_tavik/VolmModel.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <volmactor/ActorManager.h>

#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <base/Loader.h>
#include <base/Matrix33.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Quaternion.h>
#include <base/Serializer.h>
#include <base/Vector3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tavik {

const ozm_base::Class VolmActor::ms_class("tavik::VolmActor", &GeometryResource::ms_class, 0, nullptr);

namespace {

// The engine frame level actors step at.
constexpr uint32_t kFrameLevel = 5;

// The instance a channel's render shows, or null.
nevra::GeometricInstance* ChannelInstance(const VOLMActor::Actor& actor, unsigned long channel)
{
    // The unchecked cast relies on CreateActor having given the actor a VolmGeometricRenderCreator
    // to make its renders with.
    auto* render = static_cast<VolmGeometricRender*>(actor.GetGeometricRender(channel));
    return render ? render->GetGeometry() : nullptr;
}

// The values of a description's first section, entry by entry.
std::vector<std::string> FirstSectionValues(oxa::ParsedFile* file)
{
    // Parameters are flattened into one list: an entry with "1" followed by an entry with a path
    // gives two values. The strings are copies, so they outlive the file, and a null file gives an
    // empty list.
    std::vector<std::string> values;
    for (uint32_t i = 0; file && i < file->GetChildCount(); ++i) {
        oxa::ParsedNode* node = file->GetChild(i);
        if (node->GetType() != oxa::ParsedNode::kSection)
            continue;
        const auto* section = static_cast<const oxa::ParsedSection*>(node);
        for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
            if ((*it)->GetType() != oxa::ParsedNode::kEntry)
                continue;
            const auto* entry = static_cast<const oxa::ParsedEntry*>(*it);
            // A null parameter becomes an empty string rather than being skipped, so later values
            // keep their index.
            for (uint32_t p = 0; p < entry->GetParameterCount(); ++p)
                values.emplace_back(entry->GetParameter(p) ? entry->GetParameter(p) : "");
        }
        break;
    }
    return values;
}

} // namespace

VolmActor::VolmActor()
{
    // The slot is connected once and then disabled, so a new actor costs no frame work until
    // SetAnimate enables it. The Engine singleton must already exist.
    m_FrameSlot.Set(this, &VolmActor::OnDoFrame);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    m_FrameSlot.Disable();
}

VolmActor::~VolmActor()
{
    // Disconnecting first makes sure that no frame reaches an actor being taken apart.
    m_FrameSlot.Disconnect();
    // The channels' renders leave the node before it goes.
    m_Actor.reset();
}

void VolmActor::EnsureNode(const char* name)
{
    // An existing node is kept, so repeated calls are harmless, and a null name leaves the node's
    // name alone.
    if (!GetNode()) {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        Set(node.Get());
    }
    if (name)
        GetNode()->SetName(name);
}

VolmModel* VolmActor::FindModel(const char* path)
{
    if (!path || !*path)
        return nullptr;
    // The path may name the model itself or a description file that points to it. The file is
    // tried only when no resource has that path; a resource of another type ends the search with
    // null.
    ResourceManager* manager = ResourceManager::GetSingletonInstance();
    Resource* found = manager->GetResource(path);
    if (!found) {
        // A description file naming the model: a count of 1, then its path.
        oxa::ParsedFile* file = ResourceLoader::GetFile(path);
        const std::vector<std::string> values = FirstSectionValues(file);
        if (file)
            oxa::Loader::ReleaseCachedFiles(file);
        // The values "1" and a path lead to a second lookup. Another count, or text that atoi
        // reads as 0, finds nothing.
        if (values.size() >= 2 && std::atoi(values[0].c_str()) == 1)
            found = manager->GetResource(values[1].c_str());
    }
    return found && found->IsInstanceOf(VolmModel::GetStaticType()) ? static_cast<VolmModel*>(found) : nullptr;
}

bool VolmActor::CreateActor()
{
    if (!m_Model || !m_Model->GetActorModel()) {
        TAVIK_WARNING("The actor \"%s\" has no model; it is not animated.", GetName());
        return false;
    }
    // The creator is built on the node, so the node must exist by now. The null name keeps the one
    // the caller gave it.
    EnsureNode(nullptr);
    m_Creator = std::make_unique<VolmGeometricRenderCreator>(GetNode());
    m_Actor.reset(VOLMActor::ActorManager::GetSingletonInstance()->CreateActorInstanceImpl(
        m_Creator.get(), m_Model->GetActorModel(), kLayerCount, kSubLayerCount));
    // On failure m_Actor stays null, which the other methods check before using it.
    if (!m_Actor) {
        TAVIK_WARNING("The actor \"%s\": its model \"%s\" makes no actor; it does nothing.", GetName(),
                      m_Model->GetName());
        return false;
    }
    // This comes last because it dereferences m_Actor.
    RegisterCallbacks();
    return true;
}

void VolmActor::PublishEffects()
{
    // Both ways of loading come here only after CreateActor has succeeded.
    CreatePixelEffects();
    ShareNamedEffects();
}

bool VolmActor::Load(oxa::ParsedEntry* entry, Context*)
{
    // A null entry counts as having no parameters. Parameter 1 is the node's name, 2 the model's
    // path and 3, if given, the parent.
    const uint32_t count = entry ? entry->GetParameterCount() : 0;
    if (count < 3) {
        TAVIK_WARNING("The actor \"%s\" names no node or no model.", GetName());
        return false;
    }
    EnsureNode(entry->GetParameter(1));
    m_ModelPath = entry->GetParameter(2);
    m_Model = FindModel(m_ModelPath.c_str());
    if (!m_Model) {
        TAVIK_WARNING("The actor \"%s\": no model \"%s\".", GetName(), m_ModelPath.c_str());
        return false;
    }
    // The parent is optional: one that is missing or has no node brings a warning, and the actor
    // loads without it.
    if (count >= 4) {
        Resource* parent = ResourceManager::GetSingletonInstance()->GetResource(entry->GetParameter(3));
        auto* node = parent && parent->IsInstanceOf(NevraNodeResource::GetStaticType())
                         ? static_cast<NevraNodeResource*>(parent)->GetNode()
                         : nullptr;
        if (node)
            node->AddChild(GetNode());
        else
            TAVIK_WARNING("The actor \"%s\": no parent node \"%s\".", GetName(), entry->GetParameter(3));
    }
    if (!CreateActor())
        return false;
    PublishEffects();
    SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
    return true;
}

void VolmActor::Serialize(oxa::Serializer& serializer)
{
    // The order of these calls is the layout of the binary data, so changing it makes existing
    // data unreadable. The parent path is always present, even when m_HasParent is false.
    Resource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_ModelPath);
    serializer.Serialize(m_HasParent);
    SerializeScrambledBlock(serializer, m_ParentPath);
    // Reading only marks the actor for building; the model and the parent are looked up by path in
    // Activate.
    if (serializer.IsReading()) {
        m_FromBinary = true;
        SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
    }
}

Resource* VolmActor::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<VolmActor>(serializer);
}

void VolmActor::Activate()
{
    EnableCollisionEvents(false);
    // The test on m_Actor keeps a second activation from building the actor again, and
    // m_FromBinary keeps out actors that came through Load.
    if (m_FromBinary && !m_Actor) {
        EnsureNode(GetName());
        // A null model is not handled here, because CreateActor tests for it and warns.
        m_Model = FindModel(m_ModelPath.c_str());
        if (m_HasParent) {
            Resource* parent = ResourceManager::GetSingletonInstance()->GetResource(m_ParentPath.c_str());
            if (parent && parent->IsInstanceOf(NevraNodeResource::GetStaticType()) &&
                static_cast<NevraNodeResource*>(parent)->GetNode())
                static_cast<NevraNodeResource*>(parent)->GetNode()->AddChild(GetNode());
        }
        if (CreateActor()) {
            PublishEffects();
            SetExternalData();
        }
    }
    GeometryResource::Activate();
    // Activation always ends with the actor shown, whatever was asked of Visible before.
    Visible(true);
}

void VolmActor::Apply(VolmClip& clip, float a, float, float c)
{
    if (!m_Actor || !clip.GetClip())
        return;
    // The unnamed third parameter is ignored, and the engine gets 0 in its place.
    m_Actor->Apply(*clip.GetClip(), a, 0.0f, nullptr, c);
    VolmClipApplySignal.Emit(this, &clip);
    // Applying a clip is what starts the frame updates; it also sets m_Animate, so they come back
    // after a pause.
    SetAnimate(true);
}

void VolmActor::Goto(VolmClip& clip, float time)
{
    if (!m_Actor || !clip.GetClip())
        return;
    // The time goes in where Apply passes c. No apply signal is sent and the frame slot is left as
    // it is.
    m_Actor->Apply(*clip.GetClip(), 0.0f, 0.0f, nullptr, time);
    // A step of 0 shows the new pose at once without advancing time, even while the slot is
    // disabled.
    OnDoFrame(0, 0);
}

void VolmActor::SetAnimate(bool on)
{
    if (on)
        m_FrameSlot.Enable();
    else
        m_FrameSlot.Disable();
    m_Animate = on;
}

void VolmActor::ResPause()
{
    // Only the slot is switched off; m_Animate keeps its value so that ResResume can tell whether
    // the actor was animating.
    m_FrameSlot.Disable();
    GeometryResource::ResPause();
}

void VolmActor::ResResume()
{
    GeometryResource::ResResume();
    // An actor that was not animating before the pause stays still.
    if (m_Animate)
        m_FrameSlot.Enable();
}

// The channels' renders are switched one by one rather than through the
// node; the flag is kept all the same, so that asking whether the actor is
// visible answers what was last asked of it.
void VolmActor::Visible(bool visible)
{
    if (m_Actor) {
        for (unsigned long c = 0; c < m_Actor->GetChannelCount(); ++c) {
            nevra::GeometricInstance* instance = ChannelInstance(*m_Actor, c);
            // Instances already in the wanted state are left untouched.
            if (instance && instance->GetIsVisible() != visible)
                instance->SetIsVisible(visible);
        }
    }
    KeepVisible(visible);
}

void VolmActor::SetBlendAlpha(float alpha)
{
    if (!m_Actor)
        return;
    // The alpha is not stored, so a value set before the actor exists is lost.
    SetAlphaFunctor functor(alpha);
    for (unsigned long c = 0; c < m_Actor->GetChannelCount(); ++c) {
        if (nevra::GeometricInstance* instance = ChannelInstance(*m_Actor, c))
            instance->ForEachRenderTask(functor);
    }
}

void VolmActor::OnDoFrame(uint32_t step, uint32_t)
{
    if (!m_Actor)
        return;
    // The step is scaled by 0.001 and capped, so that a long stall does not throw the animation
    // far ahead: 16 gives 0.016, while 250 gives 0.1.
    const float dt = step > 100 ? 0.1f : static_cast<float>(step) * 0.001f;
    m_Actor->Animate(dt);
    // Events come after the animation step and reach VolmEventSignal through Events::DoEvent.
    m_Actor->DoEvents(m_Events);

    // Root motion, in the actor's own frame.
    oxa::Vector3 translation(0.0f, 0.0f, 0.0f);
    oxa::Quaternion rotation = oxa::Quaternion::Identity;
    m_Actor->GetDisplacement(translation, rotation);
    oxa::Matrix44 local = m_Actor->GetLocalMatrix();
    oxa::Matrix33 r;
    local.GetMatrix33(r);
    oxa::Vector3 moved;
    // The displacement is turned by the rotation held before this frame's turn. If the actor's x
    // axis points along its parent's y, a move of (1, 0, 0) becomes (0, 1, 0) and is added to
    // m[7].
    r.Transform(moved, translation);
    oxa::Matrix33 turn;
    rotation.GetMatrix(turn);
    // Multiplying on the right applies the turn about the actor's own axes.
    local.SetMatrix33(r * turn);
    local.m[3] += moved.x;
    local.m[7] += moved.y;
    local.m[11] += moved.z;
    // The last row is put back to 0, 0, 0, 1, so the matrix stays a plain rotation and translation
    // over many frames.
    local.m[12] = local.m[13] = local.m[14] = 0.0f;
    local.m[15] = 1.0f;
    // The matrix is set before drawing, so the frame shows the actor where it has just moved to.
    m_Actor->SetLocalMatrix(local);
    m_Actor->Draw();
}

void VolmActor::Events::DoEvent(VOLMActor::Actor* actor, unsigned long emitter, VOLM::TEEvent*,
                                const VOLM::TEEvent::EventItem& event)
{
    // Without listeners the matrix and the name are not fetched at all.
    if (m_Owner.VolmEventSignal.IsEmpty() || !actor)
        return;
    oxa::Matrix44 global;
    actor->GetEventGlobalMatrix(emitter, global);
    const oxa::BasicString& name = actor->GetEventEmitterName(emitter);
    // An event without a key is sent with the value 0.
    m_Owner.VolmEventSignal.Emit(&m_Owner, event.key ? event.key->Value : 0u, name.c_str(), global);
}

void VolmActor::RegisterCallbacks()
{
    // The engine keeps a plain pointer to this object, so m_Actor must not outlive it; the
    // destructor resets m_Actor for that reason too.
    m_Actor->RegisterClipReleasedCallback(&VolmActor::ClipReleasedCallback, this);
    m_Actor->RegisterClipEndedCallback(&VolmActor::ClipClipEndedCallback, this);
    m_Actor->RegisterClipFinishedCallback(&VolmActor::ClipFinishedCallback, this);
}

void VolmActor::EmitClip(ClipSignal& signal, const VOLM::Clip* clip)
{
    // Listeners get the clip resource, not the engine's clip. A clip the model has no resource for
    // sends no signal.
    if (VolmClip* resource = m_Model ? m_Model->GetClipResource(clip) : nullptr)
        signal.Emit(this, resource);
}

void VolmActor::ClipReleasedCallback(void* user, const VOLM::Clip* clip)
{
    // The user pointer is the one given in RegisterCallbacks and must be cast back to exactly that
    // type. The three callbacks differ only in the signal they pass on.
    auto* actor = static_cast<VolmActor*>(user);
    actor->EmitClip(actor->VolmClipReleasedSignal, clip);
}

void VolmActor::ClipClipEndedCallback(void* user, const VOLM::Clip* clip)
{
    auto* actor = static_cast<VolmActor*>(user);
    actor->EmitClip(actor->VolmClipEndedSignal, clip);
}

void VolmActor::ClipFinishedCallback(void* user, const VOLM::Clip* clip)
{
    auto* actor = static_cast<VolmActor*>(user);
    actor->EmitClip(actor->VolmClipFinishSignal, clip);
}

} // namespace tavik
