#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace ozm_base {

// A text whose serialised form is scrambled byte by byte, so that texts kept
// in the game's resource files cannot be read directly.
//
// The scrambling reverses the order of the eight bits of every byte (bit 0
// swaps with bit 7, 1 with 6, 2 with 5, 3 with 4). Reversing twice gives the
// byte back, so one routine scrambles and unscrambles, and the length never
// changes. Everything that writes or reads these strings must keep this
// permutation.
//
// Building from text or Set holds the scrambled form, ready to be saved;
// loading holds the plain text.
class EncryptedString {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    EncryptedString() = default;
    explicit EncryptedString(const oxa::BasicString& text) { Set(text); }
    explicit EncryptedString(const char* text) { Set(text); }
    EncryptedString(const EncryptedString&) = default;
    EncryptedString& operator=(const EncryptedString&) = default;

    void Set(const oxa::BasicString& text);
    void Set(const char* text);

    const oxa::BasicString& Get() const { return m_String; }
    const char* c_str() const { return m_String.c_str(); }
    operator const char*() const { return c_str(); }

    // The length (u32) and the held bytes; reading unscrambles what it read.
    void Serialize(oxa::Serializer& serializer);

    // The permutation of one byte.
    static uint8_t SwizzleByte(uint8_t byte);

private:
    void Swizzle() { Swizzle(m_String); }
    static void Swizzle(oxa::BasicString& text);

    oxa::BasicString m_String;
};

} // namespace ozm_base
