#pragma once

#include <base/AllocationOperators.h>
#include <base/ClassDescriptor.h>
#include <base/InstanceManager.h>

namespace VOLM {

// The class descriptor of "VOLM::Clip", through which file archives save
// and re-create clips. It also holds the descriptor that users of clips
// are to use, itself by default.
class ClipDescriptor final : public oxa::ClassDescriptor {
    friend class oxa::SingletonCreator;

public:
    // Reads a clip into `object`, first creating it when null; an
    // existing clip is cleared before it is read. A clip created here that
    // fails to read is destroyed and the error goes on.
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override;

    static oxa::ClassDescriptor& Get();
    // The descriptor to use from now on; not owned.
    static void Set(oxa::ClassDescriptor& descriptor);
    static void ResetToDefault();

    static ClipDescriptor* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ClipDescriptor* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    ClipDescriptor();
    ~ClipDescriptor() = default;
    ClipDescriptor(const ClipDescriptor&) = delete;
    ClipDescriptor& operator=(const ClipDescriptor&) = delete;

    static ClipDescriptor* CreateSingletonInstance();
    static ClipDescriptor& Instance();

    oxa::ClassDescriptor* m_Descriptor;

    static ClipDescriptor* ms_SingletonInstance;
};

} // namespace VOLM
