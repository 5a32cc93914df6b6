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

// A label as both XML serialisers use it, an element or attribute name XML
// allows: every character a name may not hold (blanks, "?", quotes ...)
// becomes "_", a name that could not start as the label does gets a leading
// "_", and an empty label becomes "_". Bytes past ASCII, which name
// characters may be made of, stay. The reader turns the label it is given
// the same way, so that it finds what the writer wrote.
inline void NormalizeLabel(const char* label, BasicString& out)
{
    const auto letter = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    };
    const auto nameCharacter = [&letter](unsigned char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    };
    out.assign(label ? label : "");
    for (char& character : out) {
        if (!nameCharacter(static_cast<unsigned char>(character)))
            character = '_';
    }
    if (out.empty() || !letter(static_cast<unsigned char>(out.front())))
        out.insert(out.begin(), '_');
}

} // namespace oxa::xml
