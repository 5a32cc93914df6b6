#pragma once

#include <base/AllocationOperators.h>
#include <base/ClassDescriptor.h>
#include <base/InstanceManager.h>

namespace VOLM {

class Animation;

// The class descriptor of "VOLM::Animation", through which file archives save
// and re-create animations. It also holds the descriptor that users of
// animations (clips writing their animation) are to use, itself by default.
class AnimationDescriptor final : public oxa::ClassDescriptor {
    friend class oxa::SingletonCreator;

public:
    // Reads an animation into `object`, first creating it when null; an
    // existing animation is cleared before it is read.
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override;

    static oxa::ClassDescriptor& Get();
    // Writes an animation embedded in another record, with the descriptor
    // in use; a missing one is written as an empty animation, since the
    // record has no form for none.
    static void SaveAnimation(oxa::Serializer& serializer, Animation* animation);
    // Reads an animation embedded in another record. An object of another
    // class there raises oxa::Exception (and is let go when it was new).
    static Animation* LoadAnimation(oxa::Serializer& serializer);
    // The descriptor to use from now on; not owned.
    static void Set(oxa::ClassDescriptor& descriptor);
    static void ResetToDefault();

    static AnimationDescriptor* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static AnimationDescriptor* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    AnimationDescriptor();
    ~AnimationDescriptor() = default;
    AnimationDescriptor(const AnimationDescriptor&) = delete;
    AnimationDescriptor& operator=(const AnimationDescriptor&) = delete;

    static AnimationDescriptor* CreateSingletonInstance();
    static AnimationDescriptor& Instance();

    oxa::ClassDescriptor* m_Descriptor;

    static AnimationDescriptor* ms_SingletonInstance;
};

} // namespace VOLM
