#include <volm/Animation.h>
#include <volm/AnimationDescriptor.h>

#include <base/Exception.h>
#include <base/Mem.h>
#include <base/RefPtr.h>
#include <base/Serializer.h>

namespace VOLM {

AnimationDescriptor* AnimationDescriptor::ms_SingletonInstance = nullptr;

AnimationDescriptor::AnimationDescriptor() : ClassDescriptor("VOLM::Animation"), m_Descriptor(this) {}

AnimationDescriptor* AnimationDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<AnimationDescriptor, &oxa::Mem::GetSmallAlloc>();
}

AnimationDescriptor& AnimationDescriptor::Instance()
{
    AnimationDescriptor* instance = GetSingletonInstance();
    if (!instance)
        throw oxa::MemoryException();
    return *instance;
}

oxa::ClassDescriptor& AnimationDescriptor::Get()
{
    return *Instance().m_Descriptor;
}

void AnimationDescriptor::Set(oxa::ClassDescriptor& descriptor)
{
    Instance().m_Descriptor = &descriptor;
}

void AnimationDescriptor::ResetToDefault()
{
    AnimationDescriptor& instance = Instance();
    instance.m_Descriptor = &instance;
}

void AnimationDescriptor::SaveAnimation(oxa::Serializer& serializer, Animation* animation)
{
    oxa::RefPtr<Animation> written(animation ? animation : new Animation);
    serializer.Save(Get(), written.Get());
}

Animation* AnimationDescriptor::LoadAnimation(oxa::Serializer& serializer)
{
    // The archive re-creates whatever class the record names. The classes
    // embedded in this library's records are counted resources, so a wrong
    // one is told apart by its dynamic type.
    void* object = serializer.Load();
    if (!object)
        return nullptr;
    auto* counted = static_cast<oxa::RefCounted*>(object);
    if (auto* animation = dynamic_cast<Animation*>(counted))
        return animation;
    if (counted->GetRefCount() == 0)
        counted->Release();
    throw oxa::Exception("The record holds another class where an animation is expected!");
}

void AnimationDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    if (!object) {
        // A new animation that fails to read is nobody's yet: it goes with
        // the error instead of being left behind.
        Animation* animation = new Animation;
        if (!animation)
            return;
        try {
            animation->Serialize(serializer);
        } catch (...) {
            delete animation;
            throw;
        }
        object = animation;
        return;
    }
    Animation* animation = static_cast<Animation*>(object);
    if (serializer.IsReading())
        animation->Clear();
    animation->Serialize(serializer);
}

} // namespace VOLM
