#pragma once

#include <base/ClassDescriptor.h>
#include <base/InstanceManager.h>

namespace VOLMActor {

// The class descriptor of "VOLMActor::ActorModel", through which archives
// save and re-create actor models.
class ActorModelDescriptor final : public oxa::ClassDescriptor {
    friend class oxa::SingletonCreator;

public:
    // Reads a model into `object`, first creating it when null; an existing
    // model is cleared before it is read.
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override;

    static ActorModelDescriptor* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ActorModelDescriptor* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    ActorModelDescriptor();
    ~ActorModelDescriptor() = default;
    ActorModelDescriptor(const ActorModelDescriptor&) = delete;
    ActorModelDescriptor& operator=(const ActorModelDescriptor&) = delete;

    static ActorModelDescriptor* CreateSingletonInstance();

    static ActorModelDescriptor* ms_SingletonInstance;
};

} // namespace VOLMActor
