#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ozm_base {

// A file name split at its first "." into a name and an extension.
class Filename {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kSize = 256;

    explicit Filename(const char* fullName = "");
    explicit Filename(const oxa::BasicString& fullName) : Filename(fullName.c_str()) {}

    // Fills the name and the extension from the full name.
    void Decompose();
    // The name is the text before the first "." (cut to size - 1 and
    // terminated), the extension the whole text after it; either buffer may
    // be null. A text without "." is all name.
    static void Decompose(const char* text, char* name, char* extension, uint32_t size);

    const char* GetName() const { return m_Name; }
    const char* GetExtension() const { return m_Extension; }
    const oxa::BasicString& GetFullName() const { return m_FullName; }
    // (The spelling is the interface's own.)
    void ChangeNane(const char* name);
    void ChangeExtension(const char* extension);
    // name + "." + extension, the "." also when the extension is empty.
    const oxa::BasicString& Combine();

private:
    char m_Name[kSize];
    char m_Extension[kSize];
    oxa::BasicString m_FullName;
};

} // namespace ozm_base
