/*
 * Lets the class descriptor system read and write sound tables through an untyped pointer.
 */
#include "StreamFields.h"

#include <volmactor/SoundTable.h>
#include <volmactor/SoundTableDescriptor.h>

#include <base/Mem.h>

namespace VOLMActor {

SoundTableDescriptor* SoundTableDescriptor::ms_SingletonInstance = nullptr;

SoundTableDescriptor::SoundTableDescriptor() : ClassDescriptor("VOLMActor::SoundTable") {}

SoundTableDescriptor* SoundTableDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<SoundTableDescriptor, &oxa::Mem::GetSmallAlloc>();
}

// The object must be null or really point to a SoundTable, since the cast behind this call is
// unchecked.
void SoundTableDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    SerializeDescribed<SoundTable>(serializer, object);
}

} // namespace VOLMActor
