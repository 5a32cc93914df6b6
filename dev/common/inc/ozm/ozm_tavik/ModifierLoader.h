#pragma once

#include <cstdint>

namespace oxa {
class ParsedSection;
class Serializer;
} // namespace oxa

namespace tavik {

class Modifier;

// Makes modifiers from their stored descriptions: a kind and a value type,
// then one value (add, multiply) or two (clamp: minimum, maximum).
class ModifierLoader {
public:
    enum Kind : uint8_t { MODIFIER_ADD = 0, MODIFIER_MULTIPLY = 1, MODIFIER_CLAMP = 2 };
    enum ValueType : uint8_t { TYPE_F32 = 0, TYPE_F64 = 1, TYPE_VECTOR3 = 2 };

    // Binary: u8 kind, u8 value type, then each value as a scrambled string
    // inside Begin/End, read as text of the value type. Null (nothing more
    // read) for a kind or value type out of range.
    static Modifier* Serialize(oxa::Serializer& serializer);
    // Text: the section's entries are the kind and the value type (typed u8
    // parameters), then one or two entries whose parameter 1 is the value's
    // text. Null when any of them is missing or out of range.
    static Modifier* Deserialize(oxa::ParsedSection* section);

    // The modifier of that kind and type from its value texts (the second
    // only for clamp); null when the kind or type is out of range.
    static Modifier* Create(uint8_t kind, uint8_t type, const char* first, const char* second);
};

} // namespace tavik
