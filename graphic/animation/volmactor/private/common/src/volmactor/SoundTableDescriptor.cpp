#include <volmactor/SoundTable.h>
#include <volmactor/SoundTableDescriptor.h>

#include <base/Mem.h>
#include <base/Serializer.h>

namespace VOLMActor {

SoundTableDescriptor* SoundTableDescriptor::ms_SingletonInstance = nullptr;

SoundTableDescriptor::SoundTableDescriptor() : ClassDescriptor("VOLMActor::SoundTable") {}

SoundTableDescriptor* SoundTableDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<SoundTableDescriptor, &oxa::Mem::GetSmallAlloc>();
}

void SoundTableDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    if (!object) {
        // A new table that fails to read is nobody's yet: it goes with the
        // error instead of being left behind.
        SoundTable* table = new SoundTable;
        try {
            table->Serialize(serializer);
        } catch (...) {
            delete table;
            throw;
        }
        object = table;
        return;
    }
    SoundTable* table = static_cast<SoundTable*>(object);
    if (serializer.IsReading())
        table->Clear();
    table->Serialize(serializer);
}

} // namespace VOLMActor
