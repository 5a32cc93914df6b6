#pragma once

#include <base/ClassDescriptor.h>
#include <base/InstanceManager.h>

namespace VOLMActor {

// The class descriptor of "VOLMActor::SoundTable", through which archives
// save and re-create sound tables.
class SoundTableDescriptor final : public oxa::ClassDescriptor {
    friend class oxa::SingletonCreator;

public:
    // Reads a table into `object`, first creating it when null; an existing
    // table is cleared before it is read.
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override;

    static SoundTableDescriptor* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static SoundTableDescriptor* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    SoundTableDescriptor();
    ~SoundTableDescriptor() = default;
    SoundTableDescriptor(const SoundTableDescriptor&) = delete;
    SoundTableDescriptor& operator=(const SoundTableDescriptor&) = delete;

    static SoundTableDescriptor* CreateSingletonInstance();

    static SoundTableDescriptor* ms_SingletonInstance;
};

} // namespace VOLMActor
