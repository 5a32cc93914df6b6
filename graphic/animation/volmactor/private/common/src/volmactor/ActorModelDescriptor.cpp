#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelDescriptor.h>

#include <base/Mem.h>
#include <base/Serializer.h>

namespace VOLMActor {

ActorModelDescriptor* ActorModelDescriptor::ms_SingletonInstance = nullptr;

ActorModelDescriptor::ActorModelDescriptor() : ClassDescriptor("VOLMActor::ActorModel") {}

ActorModelDescriptor* ActorModelDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ActorModelDescriptor, &oxa::Mem::GetSmallAlloc>();
}

void ActorModelDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    if (!object) {
        // A new model that fails to read is nobody's yet: it goes with the
        // error instead of being left behind.
        ActorModel* model = new ActorModel;
        try {
            model->Serialize(serializer);
        } catch (...) {
            delete model;
            throw;
        }
        object = model;
        return;
    }
    ActorModel* model = static_cast<ActorModel*>(object);
    if (serializer.IsReading())
        model->Clear();
    model->Serialize(serializer);
}

} // namespace VOLMActor
