#pragma once

#include <ozm_base/EncryptedString.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace tavik {

class Interpolator;
class Modifier;
class Resource;

// Makes interpolators from their descriptions, binary records (class 14) and
// text files named by a context listing ("interpolator" entries): a common
// header, the kind's two values as text of the value type (or, for the track
// kind, its animations, whose first track chooses the class), then the
// modifiers, added in the order written.
class InterpolatorLoader {
public:
    enum Kind : uint8_t { KIND_LINEAR = 0, KIND_SINUS = 1, KIND_TRACK = 2 };
    enum ValueType : uint8_t { TYPE_F32 = 0, TYPE_F64 = 1, TYPE_VECTOR3 = 2 };

    struct Descriptor {
        Descriptor() = default;
        // Copies clone the modifiers.
        Descriptor(const Descriptor& other);
        Descriptor& operator=(const Descriptor& other);
        ~Descriptor();

        uint32_t leadingWord = 0; // binary records only, not used
        ozm_base::EncryptedString name; // binary records only
        uint8_t kind = KIND_LINEAR;
        uint8_t valueType = TYPE_F32;
        uint32_t duration = 1; // 0 is taken as 1
        uint8_t loop = 0;      // loops when exactly 1
        float timeWarpFactor = 1.0f;
        uint8_t modifierCount = 0;
        oxa::Vector<std::unique_ptr<Modifier>> modifiers;
    };

    // A binary record. A kind or value type that no interpolator has, or a
    // modifier record that none has, leaves the rest of the stream unknown:
    // it raises the serialiser's exception (oxa::Exception).
    static Resource* SerializeResource(oxa::Serializer& serializer);
    // The description file named by the entry's parameter 2; null, with a
    // warning, when it cannot be read or describes no interpolator known here.
    static Resource* Load(oxa::ParsedEntry* entry);

    // The linear or sinus interpolator of the descriptor's kind and value
    // type (without its modifiers) from the two value texts: start and end,
    // or amplitude and frequency. Null for any other kind or value type.
    static Interpolator* Create(const Descriptor& descriptor, const char* first, const char* second);
    static bool IsKnown(uint8_t kind, uint8_t valueType);
};

} // namespace tavik
