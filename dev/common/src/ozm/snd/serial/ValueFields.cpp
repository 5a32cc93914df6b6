/*
 * Gives the serializer a form for each stored value type and for the elements of a sequence. A
 * vector goes as three components between Begin and End, while the scalars are passed directly.
 */
#include "Fields.h"

#include <ozm_snd/InitValue.h>

namespace snd {

void SerializeValue(oxa::Serializer& serializer, uint32_t& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, int32_t& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, float& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, oxa::Vector3& value)
{
    serializer.Begin();
    serializer.Serialize(value.x);
    serializer.Serialize(value.y);
    serializer.Serialize(value.z);
    serializer.End();
}

template <class T>
void SerializeElements(oxa::Serializer& serializer, std::vector<std::unique_ptr<InitValue<T>>>& elements)
{
    const uint32_t count = fields::Count(serializer, "Size", static_cast<uint32_t>(elements.size()));
    if (serializer.IsWriting()) {
        for (auto& element : elements)
            fields::SaveTagged(serializer, *element);
        return;
    }
    // Writing has returned by now, so this rejects a sequence read without any element to draw
    // from.
    if (count == 0)
        throw oxa::Exception("The sound description holds a sequence of initial values without element!");
    // Elements are read into a local list, so an exception midway leaves the old ones in place.
    std::vector<std::unique_ptr<InitValue<T>>> read;
    for (uint32_t i = 0; i < count; ++i)
        read.emplace_back(fields::LoadTagged<InitValue<T>>(serializer, "initial value of the same type"));
    elements.swap(read);
}

#define SND_ELEMENTS_OF(T, name) \
    template void SerializeElements<T>(oxa::Serializer&, std::vector<std::unique_ptr<InitValue<T>>>&);
SND_STORED_VALUE_TYPES(SND_ELEMENTS_OF)
#undef SND_ELEMENTS_OF

} // namespace snd
