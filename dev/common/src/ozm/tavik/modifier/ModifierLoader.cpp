/*
 * Creates modifiers from a kind, a value type and one or two values given as text. Serialize reads
 * these from a binary stream and Deserialize from the entries of a parsed section, and both end in
 * Create, which picks the template instance. Unknown kinds or types give null, and a modifier that
 * is returned was allocated with new.
 */
#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/ModifierLoader.h>

#include "parameter/TypedEntry.h"

#include <ozm_base/Any.h>
#include <ozm_base/EncryptedString.h>

#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

namespace {

template <class T>
Modifier* MakeModifier(uint8_t kind, const char* first, const char* second)
{
    switch (kind) {
    case ModifierLoader::MODIFIER_ADD:
        return new ModifierAdd<T>(ValueFromText<T>(first));
    case ModifierLoader::MODIFIER_MULTIPLY:
        return new ModifierMultiply<T>(ValueFromText<T>(first));
    case ModifierLoader::MODIFIER_CLAMP:
        return new ModifierClamp<T>(ValueFromText<T>(first), ValueFromText<T>(second));
    default:
        return nullptr;
    }
}

bool IsKnown(uint8_t kind, uint8_t type)
{
    return kind <= ModifierLoader::MODIFIER_CLAMP && type <= ModifierLoader::TYPE_VECTOR3;
}

// A clamp takes two values, its constructor arguments in that order; the other kinds take one and
// ignore the second text.
uint32_t ValueCount(uint8_t kind)
{
    return kind == ModifierLoader::MODIFIER_CLAMP ? 2 : 1;
}

} // namespace

Modifier* ModifierLoader::Create(uint8_t kind, uint8_t type, const char* first, const char* second)
{
    // After this check the default branch below can only mean a type up to TYPE_VECTOR3.
    if (!IsKnown(kind, type))
        return nullptr;
    switch (type) {
    case TYPE_F32:
        return MakeModifier<float>(kind, first, second);
    case TYPE_F64:
        return MakeModifier<double>(kind, first, second);
    default:
        return MakeModifier<oxa::Vector3>(kind, first, second);
    }
}

Modifier* ModifierLoader::Serialize(oxa::Serializer& serializer)
{
    uint8_t kind = 0;
    uint8_t type = 0;
    serializer.Serialize(kind);
    serializer.Serialize(type);
    // Has to precede the values, because the kind decides how many strings follow in the stream.
    if (!IsKnown(kind, type))
        return nullptr;
    ozm_base::EncryptedString values[2];
    for (uint32_t i = 0; i < ValueCount(kind); ++i) {
        serializer.Begin();
        values[i].Serialize(serializer);
        serializer.End();
    }
    return Create(kind, type, values[0].c_str(), values[1].c_str());
}

Modifier* ModifierLoader::Deserialize(oxa::ParsedSection* section)
{
    if (!section)
        return nullptr;
    // The entries in order; comments between them do not count.
    oxa::ParsedNode* entries[4] = {};
    uint32_t count = 0;
    for (auto it = section->GetBegin(); it != section->GetEnd() && count < 4; ++it) {
        if ((*it)->GetType() == oxa::ParsedNode::kEntry)
            entries[count++] = *it;
    }
    uint8_t kind = 0;
    uint8_t type = 0;
    if (!ReadTypedEntry(entries[0], kind) || !ReadTypedEntry(entries[1], type) || !IsKnown(kind, type))
        return nullptr;
    oxa::BasicString values[2];
    // Values start at the third entry, so a clamp uses entries 2 and 3, which is why four slots
    // are enough.
    for (uint32_t i = 0; i < ValueCount(kind); ++i) {
        if (!ReadValueText(entries[2 + i], 1, values[i]))
            return nullptr;
    }
    return Create(kind, type, values[0].c_str(), values[1].c_str());
}

} // namespace tavik
