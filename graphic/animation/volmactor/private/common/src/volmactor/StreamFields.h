#pragma once

#include <base/ContainerAllocator.h>
#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <string>

namespace VOLMActor {

// A name in the actor streams: a block `label` holding one text.
inline void SerializeName(oxa::Serializer& s, const char* label, oxa::BasicString& name)
{
    s.Identify(label);
    s.Begin();
    oxa::SerializeString(name, s);
    s.End();
}

// Reads a list's count. Every entry takes at least one byte or character of
// what the reader can still deliver, so a larger count is corrupt and fails
// before it drives a loop; readers that fill missing values in would
// otherwise loop on it at length. `what` names the object in the message.
inline uint32_t ReadCount(oxa::Serializer& s, const char* label, const char* what)
{
    uint32_t count = 0;
    s.Identify(label);
    s.Serialize(count);
    if (count > s.GetTextCapacity())
        throw oxa::Exception((std::string("The ") + what + "'s \"" + label + "\" exceeds its data.").c_str());
    return count;
}

// A class descriptor's reading: into a new object when `object` is null,
// which goes with the error when it fails to read; otherwise into the
// existing one, cleared first when reading.
template <class T>
void SerializeDescribed(oxa::Serializer& serializer, void*& object)
{
    if (!object) {
        T* created = new T;
        try {
            created->Serialize(serializer);
        } catch (...) {
            delete created;
            throw;
        }
        object = created;
        return;
    }
    T* existing = static_cast<T*>(object);
    if (serializer.IsReading())
        existing->Clear();
    existing->Serialize(serializer);
}

} // namespace VOLMActor
