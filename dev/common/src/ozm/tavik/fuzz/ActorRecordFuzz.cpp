// Arbitrary animated-actor records (what follows the class identifier of a
// class-22, 24 or 25 file, behind the stream's byte-order header): the first
// byte picks the actor, the model or the multi-actor. What reads is then
// used as a context would: an actor is activated (its model cannot be
// found), a model's animations and clips are looked at, and a multi-actor's
// actors step a few frames.

#include "FuzzSetup.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Use(tavik::Resource& resource)
{
    if (resource.IsInstanceOf(tavik::VolmActor::GetStaticType())) {
        auto& actor = static_cast<tavik::VolmActor&>(resource);
        actor.Activate();
        actor.SetAnimate(true);
        actor.OnDoFrame(40, 1);
    } else if (resource.IsInstanceOf(tavik::VolmModel::GetStaticType())) {
        auto& model = static_cast<tavik::VolmModel&>(resource);
        model.GetVolmAnimation("walk");
        for (auto it = model.GetHolder().Begin(); it != model.GetHolder().End(); ++it) {
            if (it->second && it->second->IsInstanceOf(tavik::VolmClip::GetStaticType()) &&
                model.GetClipResource(static_cast<tavik::VolmClip*>(it->second)->GetClip()) != it->second)
                __builtin_trap();
        }
    } else if (resource.IsInstanceOf(tavik::VolmMultiActor::GetStaticType())) {
        for (uint32_t frame = 1; frame <= 3; ++frame)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(40, frame);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(0);
    static const bool animation = [] {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        return true;
    }();
    static_cast<void>(animation);
    if (!tavik_fuzz::Accept(size))
        return 0;
    const uint32_t classes[] = {tavik::VolmActor::ResourceID(), tavik::VolmModel::ResourceID(),
                                tavik::VolmMultiActor::ResourceID()};
    std::unique_ptr<tavik::Resource> resource(tavik_fuzz::ReadRecord(classes[data[0] % 3], data + 1, size - 1));
    if (resource)
        Use(*resource);
    resource.reset();
    tavik::CCollisionManager::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    return 0;
}
