/*
 * Describes the clip class to the serialization system through a singleton that creates, reads and
 * writes clips. The singleton also holds a pointer to the descriptor in use, which is itself until
 * Set replaces it.
 */
#include <volm/Clip.h>
#include <volm/ClipDescriptor.h>

#include <base/Exception.h>
#include <base/Mem.h>
#include <base/Serializer.h>

namespace VOLM {

ClipDescriptor* ClipDescriptor::ms_SingletonInstance = nullptr;

ClipDescriptor::ClipDescriptor() : ClassDescriptor("VOLM::Clip"), m_Descriptor(this) {}

ClipDescriptor* ClipDescriptor::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ClipDescriptor, &oxa::Mem::GetSmallAlloc>();
}

// Turns a failed singleton creation into an exception, so the callers can use the reference
// without a null test.
ClipDescriptor& ClipDescriptor::Instance()
{
    ClipDescriptor* instance = GetSingletonInstance();
    if (!instance)
        throw oxa::MemoryException();
    return *instance;
}

oxa::ClassDescriptor& ClipDescriptor::Get()
{
    return *Instance().m_Descriptor;
}

// Only the address is kept, so the descriptor must outlive its use here; ResetToDefault ends that
// use.
void ClipDescriptor::Set(oxa::ClassDescriptor& descriptor)
{
    Instance().m_Descriptor = &descriptor;
}

void ClipDescriptor::ResetToDefault()
{
    ClipDescriptor& instance = Instance();
    instance.m_Descriptor = &instance;
}

void ClipDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    if (!object) {
        // A new clip that fails to read is nobody's yet: it goes with the
        // error instead of being left behind.
        Clip* clip = new Clip;
        if (!clip)
            return;
        try {
            clip->Serialize(serializer);
        } catch (...) {
            delete clip;
            throw;
        }
        // Assigned only after a successful read, so object stays null when Serialize throws.
        object = clip;
        return;
    }
    Clip* clip = static_cast<Clip*>(object);
    if (serializer.IsReading())
        clip->Clear();
    clip->Serialize(serializer);
}

} // namespace VOLM
