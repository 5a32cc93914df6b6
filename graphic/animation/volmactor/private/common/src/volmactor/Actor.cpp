#include <volmactor/Actor.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/Bone.h>
#include <volmactor/Channel.h>
#include <volmactor/EventEmitter.h>
#include <volmactor/GraphicObject.h>
#include <volmactor/SoundEmitter.h>
#include <volmactor/SoundManager.h>
#include <volmactor/StateEmitter.h>
#include <volmactor/TransformInterfaceImpl.h>

#include <volm/Animation.h>
#include <volm/Clip.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackEvent.h>
#include <volm/TransformElementContainer.h>

#include <base/ErrorManager.h>

#include <algorithm>

namespace VOLMActor {

namespace {

const VOLM::Displacement kNoDisplacement{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Quaternion::Identity};

// The element at `index`, or null past the end.
template <class Element>
Element* At(const oxa::Vector<std::unique_ptr<Element>>& elements, unsigned long index)
{
    return index < elements.size() ? elements[index].get() : nullptr;
}

template <class Element>
const oxa::BasicString& NameAt(const oxa::Vector<std::unique_ptr<Element>>& elements, unsigned long index)
{
    static const oxa::BasicString none;
    const Element* element = At(elements, index);
    return element ? element->GetName() : none;
}

// Takes the elements of the array into `owned`.
template <class Element>
void Take(oxa::Vector<std::unique_ptr<Element>>& owned, unsigned long count, Element** elements)
{
    owned.clear();
    owned.reserve(count);
    for (unsigned long i = 0; i < count; ++i)
        owned.emplace_back(elements[i]);
}

// Moves `accessory` to the end of `to`, out of `from`.
void MoveAccessory(Actor::AccessoryList& from, Actor::AccessoryList& to, Actor* accessory)
{
    from.remove(accessory);
    to.remove(accessory);
    to.push_back(accessory);
}

// Whether `carrier` is `actor` or carries it, attached or detached, at any
// depth. `seen` stops the walk at an actor met before.
bool Carries(const Actor& carrier, const Actor* actor, oxa::Vector<const Actor*>& seen)
{
    if (&carrier == actor)
        return true;
    if (std::find(seen.begin(), seen.end(), &carrier) != seen.end())
        return false;
    seen.push_back(&carrier);
    for (auto it = carrier.GetBeginAccessory(); it != carrier.GetEndAccessory(); ++it) {
        if (*it && Carries(**it, actor, seen))
            return true;
    }
    for (auto it = carrier.GetBeginDetachedAccessory(); it != carrier.GetEndDetachedAccessory(); ++it) {
        if (*it && Carries(**it, actor, seen))
            return true;
    }
    return false;
}

} // namespace

Actor::Actor(const oxa::BasicString& name, unsigned char layerCount, unsigned short subLayerCount)
    : m_Name(name),
      m_TransformInterface(std::make_unique<TransformInterfaceImpl>(static_cast<uint16_t>(2 * layerCount), this)),
      m_Mixer(std::make_unique<VOLM::AnimationMixer>(layerCount, subLayerCount))
{
    m_Displacement.element = std::make_unique<VOLM::TENormal_Displacement>(static_cast<uint16_t>(2 * layerCount),
                                                                           kNoDisplacement, "displacement");
    m_Displacement.element->SetDifferentialValue(kNoDisplacement);
    m_Displacement.element->SetShouldBegin(true);
    m_Displacement.element->SetShouldTerminate(true);
    m_TransformInterface->AddElement(m_Displacement.element.get());
}

// The interface goes first, the mixer last; accessories are only let go.
Actor::~Actor()
{
    m_TransformInterface.reset();
    m_Bones.clear();
    m_EventEmitters.clear();
    m_SoundEmitters.clear();
    m_StateEmitters.clear();
    m_Channels.clear();
    m_GraphicObjects.clear();
    m_Displacement.element.reset();
    m_Mixer.reset();
    m_Accessories.clear();
    m_DetachedAccessories.clear();
    Isolate();
}

// ---- set-up -------------------------------------------------------------------

template <class Element>
void Actor::SetHierarchy(oxa::Vector<std::unique_ptr<Element>>& owned, unsigned long count, Element** elements)
{
    Take(owned, count, elements);
    for (const auto& element : owned) {
        if (!element->GetFather())
            AddChild(element.get());
    }
}

void Actor::SetBones(unsigned long count, Bone** bones)
{
    SetHierarchy(m_Bones, count, bones);
}

void Actor::SetEventEmitters(unsigned long count, EventEmitter** emitters)
{
    SetHierarchy(m_EventEmitters, count, emitters);
}

void Actor::SetSoundEmitters(unsigned long count, SoundEmitter** emitters)
{
    SetHierarchy(m_SoundEmitters, count, emitters);
}

void Actor::SetStateEmitters(unsigned long count, StateEmitter** emitters)
{
    Take(m_StateEmitters, count, emitters);
}

void Actor::SetChannels(unsigned long count, Channel** channels)
{
    Take(m_Channels, count, channels);
}

void Actor::SetGraphicObjects(unsigned long count, GraphicObject** graphicObjects)
{
    Take(m_GraphicObjects, count, graphicObjects);
}

void Actor::Init()
{
    m_Mixer->Init(m_TransformInterface.get());
}

// ---- clips --------------------------------------------------------------------

void Actor::Apply(VOLM::Clip& clip, float transitionIn, float transitionOut, oxa::Vector<float>* weights, float time)
{
    m_Mixer->Apply(m_TransformInterface.get(), clip, transitionIn, transitionOut, weights, time);
}

void Actor::ApplySync(VOLM::Clip& clip, float transitionIn, float transitionOut, oxa::Vector<float>* weights,
                      float time)
{
    m_Mixer->ApplySync(m_TransformInterface.get(), clip, transitionIn, transitionOut, weights, time);
}

void Actor::Apply(VOLM::Clip& clip, float time)
{
    Apply(clip, clip.GetTransitionIn(), clip.GetTransitionOut(), nullptr, time);
}

void Actor::ApplySync(VOLM::Clip& clip, float time)
{
    ApplySync(clip, clip.GetTransitionIn(), clip.GetTransitionOut(), nullptr, time);
}

void Actor::SetBlending(unsigned long layer, float blending)
{
    m_Mixer->SetBlending(m_TransformInterface.get(), static_cast<uint32_t>(layer), blending);
}

void Actor::SetBlending(const VOLM::Clip& clip, unsigned long subLayer, float blending)
{
    m_Mixer->SetBlending(m_TransformInterface.get(), clip, static_cast<uint32_t>(subLayer), blending);
}

void Actor::SetTimeScale(const VOLM::Clip& clip, float scale)
{
    m_Mixer->SetTimeScale(m_TransformInterface.get(), clip, scale);
}

void Actor::SwitchOff(unsigned char layer, float duration)
{
    m_Mixer->SwitchOff(m_TransformInterface.get(), layer, duration);
}

float Actor::GetTime(const VOLM::Clip& clip) const
{
    return m_Mixer->GetTime(m_TransformInterface.get(), clip);
}

float Actor::GetTime(const VOLM::Clip& clip, unsigned long subLayer) const
{
    return m_Mixer->GetTime(m_TransformInterface.get(), clip, static_cast<uint32_t>(subLayer));
}

float Actor::GetScaledTime(const VOLM::Clip& clip) const
{
    return m_Mixer->GetScaledTime(m_TransformInterface.get(), clip);
}

bool Actor::GetPlaying(const VOLM::Clip& clip) const
{
    return m_Mixer->GetPlaying(m_TransformInterface.get(), clip);
}

void Actor::RegisterClipFinishedCallback(Callback callback, void* user)
{
    m_Mixer->RegisterClipFinishedCallback(callback, user);
}

void Actor::RegisterClipReleasedCallback(Callback callback, void* user)
{
    m_Mixer->RegisterClipReleasedCallback(callback, user);
}

void Actor::RegisterClipEndedCallback(Callback callback, void* user)
{
    m_Mixer->RegisterClipEndedCallback(callback, user);
}

// ---- frame --------------------------------------------------------------------

void Actor::AccumulateFrameDisplacement()
{
    if (!m_Displacement.useDisplacement)
        return;
    const VOLM::Displacement& step = m_Displacement.element->GetDifferentialValue();
    m_Displacement.framePosition += step.position;
    m_Displacement.frameRotation = m_Displacement.frameRotation * step.rotation;
}

void Actor::ResetFrameDisplacement()
{
    m_Displacement.framePosition = kNoDisplacement.position;
    m_Displacement.frameRotation = kNoDisplacement.rotation;
}

void Actor::ResetDifferential()
{
    m_Displacement.element->SetDifferentialValue(kNoDisplacement);
}

void Actor::Animate(float dt)
{
    for (const auto& emitter : m_SoundEmitters)
        emitter->ClearEvents();
    for (const auto& emitter : m_EventEmitters)
        emitter->ClearEvents();
    ResetFrameDisplacement();

    m_Mixer->Animate(m_TransformInterface.get(), dt);
    AccumulateFrameDisplacement();

    for (const auto& bone : m_Bones)
        bone->Animate();
    for (const auto& emitter : m_EventEmitters)
        emitter->Animate();
    for (const auto& emitter : m_SoundEmitters)
        emitter->Animate();

    if (m_Displacement.useDisplacement) {
        // The skeleton is posed where the clips' root motion took it; the
        // host moves the actor by that motion instead.
        const VOLM::Displacement& value = m_Displacement.element->GetValue();
        oxa::Matrix44 moved;
        value.rotation.GetMatrix(moved);
        moved(0, 3) = value.position.x;
        moved(1, 3) = value.position.y;
        moved(2, 3) = value.position.z;
        oxa::Matrix44 back;
        back.Inverse(moved);
        for (HierarchyElement* child : GetChildren())
            child->MultLocalMatrix(back);
    }

    for (Actor* accessory : m_Accessories)
        accessory->Animate(dt);
}

void Actor::DoEvents(EventManager& manager)
{
    for (unsigned long i = 0; i < m_EventEmitters.size(); ++i)
        m_EventEmitters[i]->DoEvents(this, i, manager);
    for (Actor* accessory : m_Accessories)
        accessory->DoEvents(manager);
}

void Actor::PlaySounds(SoundManager& manager)
{
    for (unsigned long i = 0; i < m_SoundEmitters.size(); ++i)
        m_SoundEmitters[i]->PlaySounds(this, i, manager);
    for (Actor* accessory : m_Accessories)
        accessory->PlaySounds(manager);
}

void Actor::Draw()
{
    if (m_Hidden) {
        if (!GetFather())
            RefreshThisGlobalMatrix(oxa::Matrix44::Identity);
        return;
    }
    // An accessory gets its matrices from its father's refresh.
    if (!GetFather())
        RefreshGlobalMatrix(oxa::Matrix44::Identity);
    for (const auto& channel : m_Channels)
        channel->Draw();
    for (Actor* accessory : m_Accessories) {
        accessory->Show();
        accessory->Draw();
    }
    for (Actor* accessory : m_DetachedAccessories)
        accessory->Hide();
}

void Actor::GetDisplacement(oxa::Vector3& position, oxa::Quaternion& rotation) const
{
    position = m_Displacement.framePosition;
    rotation = m_Displacement.frameRotation;
}

void Actor::SetUseDisplacement(bool use)
{
    m_Displacement.useDisplacement = use;
    if (use)
        return;
    m_Displacement.element->SetValue(kNoDisplacement);
    ResetDifferential();
    ResetFrameDisplacement();
    m_Displacement.localMatrix = oxa::Matrix44::Identity;
}

void Actor::CurrentAnimationIsFinished(unsigned short slot)
{
    // The motion up to the clip's end is kept before the mixer moves on.
    AccumulateFrameDisplacement();
    m_Mixer->CurrentAnimationIsFinished(m_TransformInterface.get(), slot);
    ResetDifferential();
}

void Actor::StopAllClips(SoundManager& manager)
{
    AccumulateFrameDisplacement();
    m_Mixer->ResetAll(m_TransformInterface.get());
    ResetDifferential();
    ResetFrameDisplacement();
    for (size_t i = 0; i < m_SoundEmitters.size(); ++i)
        manager.StopSound(this, static_cast<unsigned short>(i));
}

void Actor::ResolveResourcesForAnimation(SoundManager& manager, const VOLM::Animation* animation)
{
    const SoundTable* table = GetSoundTable();
    if (!animation || !table)
        return;
    for (auto it = animation->TrackBegin(); it != animation->TrackEnd(); ++it) {
        const VOLM::Track* track = *it;
        if (track->GetType() != VOLM::Track::EVENT)
            continue;
        const auto id = static_cast<unsigned short>(track->GetId());
        const bool heard = std::any_of(m_SoundEmitters.begin(), m_SoundEmitters.end(),
                                       [id](const auto& emitter) { return emitter->ContainsTrack(id); });
        if (!heard)
            continue;
        const auto& events = static_cast<const VOLM::TrackEvent&>(*track);
        for (auto key = events.KeyBegin(); key != events.KeyEnd(); ++key) {
            const unsigned long sound = table->GetSoundID((*key)->Value);
            if (sound != SoundTable::INVALID)
                manager.ResolveSound(sound);
        }
    }
}

// ---- queries ------------------------------------------------------------------

const oxa::BasicString& Actor::GetChannelName(unsigned long index) const
{
    return NameAt(m_Channels, index);
}

GeometricRender* Actor::GetGeometricRender(unsigned long index) const
{
    const Channel* channel = At(m_Channels, index);
    return channel ? channel->GetRenderer() : nullptr;
}

void Actor::SetChannelGeometric(unsigned long index, GeometricObject* geometric)
{
    const GeometricRender* renderer = GetGeometricRender(index);
    if (renderer && renderer->GetGraphic())
        renderer->GetGraphic()->SetGeometric(geometric);
}

Bone* Actor::GetBone(unsigned long index) const
{
    return At(m_Bones, index);
}

unsigned long Actor::GetBoneIndex(const oxa::BasicString& name) const
{
    for (unsigned long i = 0; i < m_Bones.size(); ++i) {
        if (m_Bones[i]->GetName() == name)
            return i;
    }
    return INVALID_INDEX;
}

unsigned long Actor::GetBoneIndex(const HierarchyElement& element) const
{
    for (unsigned long i = 0; i < m_Bones.size(); ++i) {
        if (m_Bones[i].get() == &element)
            return i;
    }
    return INVALID_INDEX;
}

bool Actor::IsAnchor(const HierarchyElement& bone) const
{
    return std::none_of(m_Channels.begin(), m_Channels.end(),
                        [&bone](const auto& channel) { return channel->UsesBone(&bone); });
}

const oxa::BasicString& Actor::GetEventEmitterName(unsigned long index) const
{
    return NameAt(m_EventEmitters, index);
}

const oxa::BasicString& Actor::GetSoundEmitterName(unsigned long index) const
{
    return NameAt(m_SoundEmitters, index);
}

const oxa::BasicString& Actor::GetStateEmitterName(unsigned long index) const
{
    return NameAt(m_StateEmitters, index);
}

void Actor::GetEventGlobalMatrix(unsigned long index, oxa::Matrix44& out) const
{
    const EventEmitter* emitter = At(m_EventEmitters, index);
    if (emitter)
        out = m_Locked ? GetGlobalMatrix() : emitter->GetGlobalMatrix();
}

unsigned long Actor::GetStateEmitterIndex(const oxa::BasicString& name) const
{
    for (unsigned long i = 0; i < m_StateEmitters.size(); ++i) {
        if (m_StateEmitters[i]->IsNamed(name))
            return i;
    }
    return INVALID_INDEX;
}

unsigned long Actor::GetStateTrackIndex(unsigned long emitter, const oxa::BasicString& name) const
{
    const StateEmitter* state = At(m_StateEmitters, emitter);
    if (!state)
        return INVALID_INDEX;
    for (unsigned long i = 0; i < state->GetTrackCount(); ++i) {
        if (state->GetTrackName(i) == name)
            return i;
    }
    return INVALID_INDEX;
}

unsigned short Actor::GetStateTrackValue(unsigned long emitter, unsigned long track) const
{
    const StateEmitter* state = At(m_StateEmitters, emitter);
    return state && track < state->GetTrackCount() ? state->GetTrackValue(track) : 0;
}

GraphicObject* Actor::GetGraphicObject(unsigned long index) const
{
    return At(m_GraphicObjects, index);
}

void Actor::GetSoundChannelPosition(unsigned long index, oxa::Vector3& position)
{
    const SoundEmitter* emitter = At(m_SoundEmitters, index);
    if (emitter)
        (m_Locked ? GetGlobalMatrix() : emitter->GetGlobalMatrix()).GetTranslation(position);
}

VOLM::TransformInterface* Actor::GetTransformInterface() const
{
    return m_TransformInterface.get();
}

VOLM::TransformInterface::const_iterator Actor::TEBegin() const
{
    return m_TransformInterface->TEBegin();
}

VOLM::TransformInterface::const_iterator Actor::TEEnd() const
{
    return m_TransformInterface->TEEnd();
}

const oxa::BasicString& Actor::GetName(VOLM::TransformInterface::const_iterator it)
{
    return VOLM::TransformInterface::GetTEName(it);
}

// ---- appearance and accessories ----------------------------------------------

void Actor::Hide()
{
    for (const auto& channel : m_Channels)
        channel->Hide();
    for (Actor* accessory : m_Accessories)
        accessory->Hide();
    m_Hidden = true;
}

void Actor::SetLockAnimatedDisplayElements(bool lock)
{
    m_Locked = lock;
    for (const auto& bone : m_Bones)
        bone->SetLocked(lock);
    for (const auto& channel : m_Channels)
        channel->SetLocked(lock);
    for (const auto& emitter : m_EventEmitters)
        emitter->SetLocked(lock);
    for (const auto& emitter : m_SoundEmitters)
        emitter->SetLocked(lock);
}

void Actor::AttachTo(HierarchyElement* parent, Actor* accessory)
{
    if (!accessory)
        return;
    // An actor that carries itself would animate and draw itself without end.
    oxa::Vector<const Actor*> seen;
    if (Carries(*accessory, this, seen)) {
        const oxa::BasicString message = "Actor " + accessory->GetName() + " is not attached to " + GetName() +
                                         ", which it carries itself";
        if (oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance()) {
            oxa::ErrorManager::QueryUserFlag flag{};
            manager->DisplayWarning(ActorGlobals::GetErrorCategory(), flag, message.c_str(), __FILE__, __LINE__);
        }
        return;
    }
    accessory->RemoveFather();
    if (parent) {
        parent->AddChild(accessory);
        MoveAccessory(m_DetachedAccessories, m_Accessories, accessory);
    } else {
        MoveAccessory(m_Accessories, m_DetachedAccessories, accessory);
    }
}

void Actor::Detach(Actor* accessory, bool forget)
{
    if (!accessory)
        return;
    accessory->RemoveFather();
    m_Accessories.remove(accessory);
    // A forgotten accessory is in neither list, even if it had been kept.
    m_DetachedAccessories.remove(accessory);
    if (!forget)
        m_DetachedAccessories.push_back(accessory);
}

void Actor::CopyFrom(Actor* other)
{
    if (!other || other == this)
        return;
    Callback callback = nullptr;
    void* user = nullptr;
    other->m_Mixer->GetClipReleasedCallback(callback, user);
    m_Mixer->RegisterClipReleasedCallback(callback, user);
    other->m_Mixer->GetClipFinishedCallback(callback, user);
    m_Mixer->RegisterClipFinishedCallback(callback, user);
    other->m_Mixer->GetClipEndedCallback(callback, user);
    m_Mixer->RegisterClipEndedCallback(callback, user);

    // Turning displacement off resets the local matrix, so the setting goes
    // first and the matrix is carried over after it.
    SetUseDisplacement(other->GetUseDisplacement());
    SetLocalMatrix(other->GetLocalMatrix());
    m_Accessories.splice(m_Accessories.end(), other->m_Accessories);
    m_DetachedAccessories.splice(m_DetachedAccessories.end(), other->m_DetachedAccessories);
}

// ---- tracks -------------------------------------------------------------------

void Actor::AddPositionPoseTrack(VOLM::Animation* animation, unsigned long bone, const oxa::Vector3& value)
{
    if (Bone* b = GetBone(bone))
        b->GetPosition().AddPoseTrack(animation, value);
}

void Actor::AddRotationPoseTrack(VOLM::Animation* animation, unsigned long bone, const VOLM::RotationValue& value)
{
    if (Bone* b = GetBone(bone))
        b->GetRotation().AddPoseTrack(animation, value);
}

void Actor::AddPositionUserTrack(VOLM::Animation* animation, unsigned long bone, VOLM::GetValueContainer& callbacks)
{
    if (Bone* b = GetBone(bone))
        b->GetPosition().AddUserTrack(animation, callbacks);
}

void Actor::AddRotationUserTrack(VOLM::Animation* animation, unsigned long bone, VOLM::GetValueContainer& callbacks)
{
    if (Bone* b = GetBone(bone))
        b->GetRotation().AddUserTrack(animation, callbacks);
}

void Actor::AddPoseTrackDisplacement(VOLM::Animation* animation)
{
    VOLM::TECDetail::AddTrack(animation, m_Displacement.element->CreatePoseTrack(kNoDisplacement));
}

void Actor::AddUserTrackDisplacement(VOLM::Animation* animation, VOLM::GetValue<oxa::Vector3>& position,
                                     VOLM::GetValue<oxa::Quaternion>& rotation)
{
    auto* track = static_cast<VOLM::TrackDisplacement*>(m_Displacement.element->CreateUserTrack());
    if (track) {
        track->GetPositionTrack()->RegisterGetValueCallback(&position);
        track->GetRotationTrack()->RegisterGetValueCallback(&rotation);
    }
    VOLM::TECDetail::AddTrack(animation, track);
}

} // namespace VOLMActor
