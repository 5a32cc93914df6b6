/*
 * Describes ActorModel to the serializer's class system under its qualified name, through a
 * singleton kept on the small allocator, and hands reading and writing of an instance to the
 * shared SerializeDescribed helper.
 */
#include "StreamFields.h"

#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelDescriptor.h>

#include <base/Mem.h>

namespace VOLMActor {

ActorModelDescriptor* ActorModelDescriptor::ms_SingletonInstance = nullptr;

ActorModelDescriptor::ActorModelDescriptor() : ClassDescriptor("VOLMActor::ActorModel") {}

ActorModelDescriptor* ActorModelDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ActorModelDescriptor, &oxa::Mem::GetSmallAlloc>();
}

void ActorModelDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    SerializeDescribed<ActorModel>(serializer, object);
}

} // namespace VOLMActor
