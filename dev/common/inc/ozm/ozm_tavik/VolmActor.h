#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>

#include <volmactor/Actor.h>
#include <volmactor/EventManager.h>

#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/Signal.h>

#include <memory>

namespace tavik {

class VolmClip;
class VolmGeometricRenderCreator;
class VolmModel;

// One animated actor of a model, placed in the scene graph under its own
// node (layer node type 5) and stepped on the engine frame while it plays.
// The logic applies the model's clips; the actor tells of clips ending,
// finishing and being released, of clips applied, and of the animation
// events its emitters fire, with the emitter's name and matrix.
class VolmActor : public GeometryResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 22;
    static const uint32_t ms_version = 1;
    // The layer and sub-layer counts every actor is made with.
    static constexpr unsigned char kLayerCount = 10;
    static constexpr unsigned short kSubLayerCount = 10;

    using ClipSignal = oxa::Signal<oxa::DescArg2<void, VolmActor*, VolmClip*>, 1>;
    using EventSignal = oxa::Signal<oxa::DescArg4<void, VolmActor*, uint32_t, const char*, const oxa::Matrix44&>, 1>;

    ClipSignal VolmClipFinishSignal;
    ClipSignal VolmClipEndedSignal;
    ClipSignal VolmClipReleasedSignal;
    ClipSignal VolmClipApplySignal;
    EventSignal VolmEventSignal;

    VolmActor();
    ~VolmActor() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    void Activate() override;
    // The resource fields, the model's path, whether it has a parent, and
    // the parent's path.
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 1 names the actor's node, parameter 2 the model (a resource
    // path, or a description file naming one); parameter 3, when four or
    // more are given, the resource whose node takes the actor's node. False,
    // with a warning, when the model cannot be found or gives no actor.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    void ResPause() override;
    void ResResume() override;
    void Visible(bool visible) override;
    void SetBlendAlpha(float alpha) override;

    // Plays the clip (b is not used) and starts stepping.
    void Apply(VolmClip& clip, float a = 1.0f, float b = 1.0f, float c = 0.0f);
    // Shows the clip's pose at `time` at once, stepping or not.
    void Goto(VolmClip& clip, float time);
    void SetAnimate(bool on);
    bool IsAnimate() const { return m_FrameSlot.IsEnabled(); }

    // Makes the actor of the model under the actor's node and registers
    // the clip callbacks; false, with a warning, when the library refuses.
    bool CreateActor();
    // Publishes the actor's named materials; the blocks of all its bones that
    // share a material's name then draw with that one material.
    void PublishEffects();
    VOLMActor::Actor* GetActor() const { return m_Actor.get(); }
    void SetActor(VOLMActor::Actor* actor) { m_Actor.reset(actor); }
    VolmModel* GetModel() const { return m_Model; }
    const oxa::BasicString& GetModelPath() const { return m_ModelPath; }
    const oxa::BasicString& GetParentPath() const { return m_ParentPath; }
    bool HasParent() const { return m_HasParent; }
    void SetModel(VolmModel* model) { m_Model = model; }

    // One engine frame (step in ms, frame number).
    void OnDoFrame(uint32_t step, uint32_t frame);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "volm_actor"; }
    static Resource* CreateResource() { return new VolmActor(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<VolmActor>;

    // Forwards the actor's events to VolmEventSignal.
    class Events : public VOLMActor::EventManager {
    public:
        explicit Events(VolmActor& owner) : m_Owner(owner) {}
        void DoEvent(VOLMActor::Actor* actor, unsigned long emitter, VOLM::TEEvent* element,
                     const VOLM::TEEvent::EventItem& event) override;

    private:
        VolmActor& m_Owner;
    };

    void RegisterCallbacks();
    void EmitClip(ClipSignal& signal, const VOLM::Clip* clip);
    static void ClipReleasedCallback(void* user, const VOLM::Clip* clip);
    static void ClipClipEndedCallback(void* user, const VOLM::Clip* clip);
    static void ClipFinishedCallback(void* user, const VOLM::Clip* clip);
    // The model of that resource path, or of the description file it names.
    static VolmModel* FindModel(const char* path);
    void EnsureNode(const char* name);

    std::unique_ptr<VOLMActor::Actor> m_Actor;
    VolmModel* m_Model = nullptr;
    bool m_Animate = false;
    FrameSlot m_FrameSlot;
    oxa::BasicString m_ModelPath;
    oxa::BasicString m_ParentPath;
    bool m_HasParent = false;
    bool m_FromBinary = false;
    std::unique_ptr<VolmGeometricRenderCreator> m_Creator;
    Events m_Events{*this};
};

} // namespace tavik
