#pragma once

#include <volmactor/HierarchyElement.h>
#include <volmactor/SoundObject.h>

#include <volm/AnimationMixer.h>
#include <volm/TransformElement.h>
#include <volm/TransformInterface.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace VOLM {
class Animation;
class Clip;
struct GetValueContainer;
class GetValueBase;
template <class T>
class GetValue;
class RotationValue;
} // namespace VOLM

namespace VOLMActor {

class Bone;
class Channel;
class EventEmitter;
class EventManager;
class GeometricObject;
class GeometricRender;
class GraphicObject;
class SoundEmitter;
class SoundManager;
class StateEmitter;
class TransformInterfaceImpl;

// The root motion of an actor: what the clips' displacement tracks moved it
// by during the frame, taken out of its skeleton for the host to apply to
// the actor's own local matrix.
struct ActorDisplacement {
    OXA_GENERAL_ALLOCATION_OPERATORS

    bool useDisplacement = true;
    oxa::Vector3 framePosition{0.0f, 0.0f, 0.0f};
    oxa::Quaternion frameRotation = oxa::Quaternion::Identity;
    // Receives the clips' displacement tracks.
    std::unique_ptr<VOLM::TENormal_Displacement> element;
    oxa::Matrix44 localMatrix = oxa::Matrix44::Identity;
};

// One animated character or object on screen: its skeleton of bones, the
// event, sound and state emitters riding on it, the channels that show it
// through the host's renderers and the mixer that plays clips on it. Each
// frame the host calls Animate, DoEvents and PlaySounds (before the next
// Animate, which forgets the frame's events), GetDisplacement to move the
// actor, then Draw. Other actors can ride on its bones as accessories,
// which it animates and draws with itself but does not own.
class Actor : public HierarchyElement, public SoundObject {
    // Both bases bring their own; one is chosen.
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr unsigned long INVALID_INDEX = 0xFFFFFFFFu;

    using AccessoryList = oxa::List<Actor*>;
    using Callback = VOLM::AnimationMixer::Callback;

    // A mixer of `layerCount` layers, synchronised clips of up to
    // `subLayerCount` animations, and the displacement element.
    Actor(const oxa::BasicString& name, unsigned char layerCount, unsigned short subLayerCount);
    ~Actor() override;

    // ---- set-up: the actor takes the elements of the arrays ----
    // Elements without a father become children of the actor.
    void SetBones(unsigned long count, Bone** bones);
    void SetEventEmitters(unsigned long count, EventEmitter** emitters);
    void SetSoundEmitters(unsigned long count, SoundEmitter** emitters);
    void SetStateEmitters(unsigned long count, StateEmitter** emitters);
    void SetChannels(unsigned long count, Channel** channels);
    void SetGraphicObjects(unsigned long count, GraphicObject** graphicObjects);
    // Binds the mixer to the elements: once they are all registered.
    void Init();

    // ---- clips (the mixer's operations of the same names) ----
    void Apply(VOLM::Clip& clip, float transitionIn, float transitionOut, oxa::Vector<float>* weights, float time);
    void ApplySync(VOLM::Clip& clip, float transitionIn, float transitionOut, oxa::Vector<float>* weights,
                   float time);
    // With the clip's own transitions.
    void Apply(VOLM::Clip& clip, float time);
    void ApplySync(VOLM::Clip& clip, float time);
    void SetBlending(unsigned long layer, float blending);
    void SetBlending(const VOLM::Clip& clip, unsigned long subLayer, float blending);
    void SetTimeScale(const VOLM::Clip& clip, float scale);
    void SwitchOff(unsigned char layer, float duration);
    float GetTime(const VOLM::Clip& clip) const;
    float GetTime(const VOLM::Clip& clip, unsigned long subLayer) const;
    float GetScaledTime(const VOLM::Clip& clip) const;
    bool GetPlaying(const VOLM::Clip& clip) const;
    void RegisterClipFinishedCallback(Callback callback, void* user);
    void RegisterClipReleasedCallback(Callback callback, void* user);
    void RegisterClipEndedCallback(Callback callback, void* user);

    // ---- frame ----
    // Plays the clips for `dt` seconds, poses the skeleton and takes the
    // frame's root motion out of it; then the accessories.
    void Animate(float dt);
    // The events of the frame to `manager`, emitter by emitter, then the
    // accessories'.
    void DoEvents(EventManager& manager);
    // The sounds of the frame to `manager`, emitter by emitter, then the
    // accessories'.
    void PlaySounds(SoundManager& manager);
    // Refreshes the global matrices down the tree (when the actor has no
    // father) and draws the channels, then the accessories.
    void Draw() override;
    // The root motion of the last Animate.
    void GetDisplacement(oxa::Vector3& position, oxa::Quaternion& rotation) const;
    void SetLocalMatrix(const oxa::Matrix44& local) override { m_Displacement.localMatrix = local; }
    const oxa::Matrix44& GetLocalMatrix() const override { return m_Displacement.localMatrix; }
    void GetLocalMatrix(oxa::Matrix44& out) const override { out = m_Displacement.localMatrix; }
    const oxa::BasicString& GetName() const override { return m_Name; }
    bool GetUseDisplacement() const { return m_Displacement.useDisplacement; }
    // Off: the skeleton keeps the clips' root motion, and the root motion
    // and the local matrix are reset.
    void SetUseDisplacement(bool use);
    // The transform interface's notification that a layer slot's clip ended.
    void CurrentAnimationIsFinished(unsigned short slot);
    // Stops every clip without callbacks and every sound of the emitters.
    void StopAllClips(SoundManager& manager);
    // Has `manager` make ready every sound that the animation's tracks of
    // the sound emitters can play.
    void ResolveResourcesForAnimation(SoundManager& manager, const VOLM::Animation* animation);

    // ---- queries: an index out of range answers nothing (the empty name,
    // null, INVALID_INDEX or 0) and leaves an output unchanged ----
    unsigned long GetChannelCount() const { return static_cast<unsigned long>(m_Channels.size()); }
    unsigned long GetBonesCount() const { return static_cast<unsigned long>(m_Bones.size()); }
    unsigned long GetNumberOfGraphicObjects() const { return static_cast<unsigned long>(m_GraphicObjects.size()); }
    const oxa::BasicString& GetChannelName(unsigned long index) const;
    GeometricRender* GetGeometricRender(unsigned long index) const;
    // Gives `geometric` to the graphic object that channel `index` shows.
    void SetChannelGeometric(unsigned long index, GeometricObject* geometric);
    Bone* GetBone(unsigned long index) const;
    unsigned long GetBoneIndex(const oxa::BasicString& name) const;
    unsigned long GetBoneIndex(const HierarchyElement& element) const;
    // No channel shows the bone: it only carries things.
    bool IsAnchor(const HierarchyElement& bone) const;
    unsigned long GetEventEmitterCount() const { return static_cast<unsigned long>(m_EventEmitters.size()); }
    unsigned long GetSoundEmitterCount() const { return static_cast<unsigned long>(m_SoundEmitters.size()); }
    unsigned long GetStateEmitterCount() const { return static_cast<unsigned long>(m_StateEmitters.size()); }
    const oxa::BasicString& GetEventEmitterName(unsigned long index) const;
    const oxa::BasicString& GetSoundEmitterName(unsigned long index) const;
    const oxa::BasicString& GetStateEmitterName(unsigned long index) const;
    // Where event emitter `index` is; the actor itself while its display
    // elements are locked.
    void GetEventGlobalMatrix(unsigned long index, oxa::Matrix44& out) const;
    unsigned long GetStateEmitterIndex(const oxa::BasicString& name) const;
    unsigned long GetStateTrackIndex(unsigned long emitter, const oxa::BasicString& name) const;
    unsigned short GetStateTrackValue(unsigned long emitter, unsigned long track) const;
    GraphicObject* GetGraphicObject(unsigned long index) const;
    // Where sound emitter `index` is; the actor itself while its display
    // elements are locked.
    void GetSoundChannelPosition(unsigned long index, oxa::Vector3& position) override;
    VOLM::TransformInterface* GetTransformInterface() const;
    VOLM::TransformInterface::const_iterator TEBegin() const;
    VOLM::TransformInterface::const_iterator TEEnd() const;
    static const oxa::BasicString& GetName(VOLM::TransformInterface::const_iterator it);
    AccessoryList::const_iterator GetBeginAccessory() const { return m_Accessories.begin(); }
    AccessoryList::const_iterator GetEndAccessory() const { return m_Accessories.end(); }
    AccessoryList::const_iterator GetBeginDetachedAccessory() const { return m_DetachedAccessories.begin(); }
    AccessoryList::const_iterator GetEndDetachedAccessory() const { return m_DetachedAccessories.end(); }

    // ---- appearance and accessories ----
    void Show() { m_Hidden = false; }
    // Hides the channels and the attached accessories; the next Draw of a
    // father shows the actor again.
    void Hide();
    bool IsHidden() const { return m_Hidden; }
    // Locked: bones, emitters and channels ignore the clips, and events and
    // sounds are placed at the actor itself.
    void SetLockAnimatedDisplayElements(bool lock);
    bool GetLockAnimatedDisplayElements() const { return m_Locked; }
    // Attaches `accessory` under `parent` (one of this actor's elements),
    // moving it from wherever it was; a null parent takes it off and keeps
    // it, hidden, among the detached accessories.
    void AttachTo(HierarchyElement* parent, Actor* accessory);
    // Takes the accessory off; unless `forget`, it is kept, hidden, among
    // the detached accessories, else it is in neither list.
    void Detach(Actor* accessory, bool forget);
    // Takes over the clip callbacks, local matrix, displacement setting and
    // accessories of `other`, which keeps none of its accessories.
    void CopyFrom(Actor* other);

    // ---- tracks for animations, made by the element that a bone or the
    // displacement animates; nothing for a bone index out of range ----
    void AddPositionPoseTrack(VOLM::Animation* animation, unsigned long bone, const oxa::Vector3& value);
    void AddRotationPoseTrack(VOLM::Animation* animation, unsigned long bone, const VOLM::RotationValue& value);
    void AddPositionUserTrack(VOLM::Animation* animation, unsigned long bone, VOLM::GetValueContainer& callbacks);
    void AddRotationUserTrack(VOLM::Animation* animation, unsigned long bone, VOLM::GetValueContainer& callbacks);
    void AddPoseTrackDisplacement(VOLM::Animation* animation);
    void AddUserTrackDisplacement(VOLM::Animation* animation, VOLM::GetValue<oxa::Vector3>& position,
                                  VOLM::GetValue<oxa::Quaternion>& rotation);

    VOLM::AnimationMixer& GetMixer() const { return *m_Mixer; }
    VOLM::TENormal_Displacement& GetDisplacementElement() const { return *m_Displacement.element; }

private:
    template <class Element>
    void SetHierarchy(oxa::Vector<std::unique_ptr<Element>>& owned, unsigned long count, Element** elements);
    // Adds the displacement element's motion of the last mixer step to the
    // frame's, while root motion is taken out.
    void AccumulateFrameDisplacement();
    void ResetFrameDisplacement();
    void ResetDifferential();

    oxa::BasicString m_Name;
    bool m_Hidden = false;
    bool m_Locked = false;
    oxa::Vector<std::unique_ptr<Channel>> m_Channels;
    oxa::Vector<std::unique_ptr<Bone>> m_Bones;
    oxa::Vector<std::unique_ptr<EventEmitter>> m_EventEmitters;
    oxa::Vector<std::unique_ptr<SoundEmitter>> m_SoundEmitters;
    oxa::Vector<std::unique_ptr<StateEmitter>> m_StateEmitters;
    oxa::Vector<std::unique_ptr<GraphicObject>> m_GraphicObjects;
    AccessoryList m_Accessories;
    AccessoryList m_DetachedAccessories;
    std::unique_ptr<TransformInterfaceImpl> m_TransformInterface;
    std::unique_ptr<VOLM::AnimationMixer> m_Mixer;
    ActorDisplacement m_Displacement;
};

} // namespace VOLMActor
