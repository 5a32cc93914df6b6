#pragma once

#include <base/AllocationOperators.h>
#include <base/ClassDescriptor.h>
#include <base/InstanceManager.h>

namespace VOLM {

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
