#pragma once

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <string>

namespace tavik {

// Reads a water mask value by value, counting the bytes it has left, and
// carries what the values are checked against: the face, and the slice
// being read. Every refusal raises an oxa::Exception naming the mask.
class WaterMaskReader {
public:
    WaterMaskReader(oxa::Serializer& serializer, const char* name, uint64_t bytesLeft)
        : m_Serializer(serializer), m_Name(name ? name : ""), m_BytesLeft(bytesLeft)
    {
    }

    uint32_t ReadU32()
    {
        Take(4);
        uint32_t value = 0;
        m_Serializer.Serialize(value);
        return value;
    }
    int8_t ReadI8()
    {
        Take(1);
        signed char value = 0;
        m_Serializer.Serialize(value);
        return static_cast<int8_t>(value);
    }
    // Refuses `count` records of at least `bytesEach` bytes that the mask
    // cannot hold any more.
    void RequireRecords(uint64_t count, uint32_t bytesEach, const char* what)
    {
        if (count * bytesEach > m_BytesLeft)
            Fail(what);
    }
    [[noreturn]] void Fail(const char* what) const
    {
        const std::string text = "Water mask \"" + m_Name + "\": " + what + ".";
        throw oxa::Exception(text.c_str());
    }
    void Check(bool condition, const char* what) const
    {
        if (!condition)
            Fail(what);
    }
    const std::string& Name() const { return m_Name; }

    // The face being read.
    uint32_t faceWidth = 0;
    uint32_t faceHeight = 0;
    uint32_t sliceRows = 0;
    uint32_t sliceColumns = 0;
    // The slice being read.
    uint32_t sliceRow = 0;
    uint32_t sliceColumn = 0;
    uint32_t sliceWidth = 0;
    uint32_t sliceHeight = 0;

private:
    void Take(uint32_t bytes)
    {
        if (m_BytesLeft < bytes)
            Fail("the data ends early");
        m_BytesLeft -= bytes;
    }

    oxa::Serializer& m_Serializer;
    std::string m_Name;
    uint64_t m_BytesLeft;
};

} // namespace tavik
