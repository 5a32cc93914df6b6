#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa::xml {

constexpr const char kRootName[] = "XML_Serializer_data";
constexpr const char kNotValid[] = "Ceci n'est pas un fichier XML valide";
constexpr const char kSizeMissing[] = "Ceci n'est pas un fichier XML valide: taille manquante";

// The element or attribute name of each scalar type when no label is pending.
inline const char* TypeName(char) { return "Char"; }
inline const char* TypeName(bool) { return "bool"; }
inline const char* TypeName(double) { return "f64"; }
inline const char* TypeName(float) { return "f32"; }
inline const char* TypeName(int64_t) { return "s64"; }
inline const char* TypeName(uint64_t) { return "u64"; }
inline const char* TypeName(int32_t) { return "s32"; }
inline const char* TypeName(uint32_t) { return "u32"; }
inline const char* TypeName(int16_t) { return "s16"; }
inline const char* TypeName(uint16_t) { return "u16"; }
inline const char* TypeName(signed char) { return "s8"; }
inline const char* TypeName(unsigned char) { return "u8"; }

// A label as both XML serialisers use it: blanks become "_", and an empty
// label becomes "_".
inline void NormalizeLabel(const char* label, BasicString& out)
{
    out.assign(label ? label : "");
    for (char& character : out) {
        if (character == ' ')
            character = '_';
    }
    if (out.empty())
        out = "_";
}

} // namespace oxa::xml
