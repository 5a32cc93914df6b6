#pragma once

#include <ozm_tavik/Resource.h>

#include <volm/Animation.h>
#include <volm/Clip.h>
#include <volmactor/ActorModel.h>

#include <base/RefPtr.h>

#include <map>
#include <string>

namespace tavik {

class VolmClip;

// An actor model with its animations and, as children, its clips: a clip
// per clip file of the model's folder and one over every animation that no
// clip file names.
class VolmModel : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 24;
    static const uint32_t ms_version = 1;

    VolmModel();
    ~VolmModel() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The binary form: the resource fields, the actor model, an unused flag,
    // the geometry root, then the named animations. A record cut short or
    // holding an unknown track raises the serialiser's exception.
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 1 names the model's folder below the context's "anim/":
    // "<name>/<name>.mac" and its "anim/" folder of ".mcl.bin" clips and
    // ".man.bin" animations. False, with a warning, without a model file.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    VOLMActor::ActorModel* GetActorModel() const { return m_Model.Get(); }
    void SetActorModel(VOLMActor::ActorModel* model) { m_Model = model; }
    // A child clip of that name over `clip`; null, with a warning, when the
    // name is taken.
    VolmClip* AddClip(const char* name, VOLM::Clip* clip);
    // The animation of that name, or null.
    VOLM::Animation* GetVolmAnimation(const char* name) const;
    // The child holding that clip, or null.
    VolmClip* GetClipResource(const VOLM::Clip* clip) const;
    uint32_t GetAnimationCount() const { return static_cast<uint32_t>(m_Animations.size()); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "volm_model"; }
    static Resource* CreateResource() { return new VolmModel(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    // A clip child over every animation that no child names.
    void AddAnimationClips();

    oxa::RefPtr<VOLMActor::ActorModel> m_Model;
    std::map<std::string, oxa::RefPtr<VOLM::Animation>> m_Animations;
    oxa::BasicString m_GeometryRoot;
};

} // namespace tavik
