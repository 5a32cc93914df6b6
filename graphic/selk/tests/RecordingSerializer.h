/*
 * Funnels every value type through one template, Pass, which keeps the numbers as doubles in one
 * list and the readable text in another. Playback matches values by position alone, as the kind is
 * not stored with them, so a reader must ask in the order of the writing. Labels and block marks
 * go into the text only and use up no value.
 */
#pragma once

// A serializer that records the calls it receives as text ("Begin", "End",
// "f 1.5", "u8 3", "u32 7"), and when reading plays the values of a recording
// back in order.

#include <base/Serializer.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace selk_test {

// The reading constructor's unnamed bool has no effect on the result; it just sets that
// constructor apart from the copy constructor, which would copy the mode and the text as well.
class RecordingSerializer : public oxa::Serializer {
public:
    RecordingSerializer() = default;
    // A reader that plays back what `recorded` wrote.
    explicit RecordingSerializer(const RecordingSerializer& recorded, bool)
        : m_Reading(true), m_Values(recorded.m_Values)
    {
    }

    bool IsReading() const override { return m_Reading; }
    bool IsWriting() const override { return !m_Reading; }

    void SerializeValue(char& value) override { Pass("c", value); }
    void SerializeValue(bool& value) override { Pass("b", value); }
    void SerializeValue(double& value) override { Pass("d", value); }
    void SerializeValue(float& value) override { Pass("f", value); }
    // Passing through a double keeps 64-bit integers exact up to 2^53 in magnitude.
    void SerializeValue(int64_t& value) override { Pass("i64", value); }
    void SerializeValue(uint64_t& value) override { Pass("u64", value); }
    void SerializeValue(int32_t& value) override { Pass("i32", value); }
    void SerializeValue(uint32_t& value) override { Pass("u32", value); }
    void SerializeValue(int16_t& value) override { Pass("i16", value); }
    void SerializeValue(uint16_t& value) override { Pass("u16", value); }
    void SerializeValue(signed char& value) override { Pass("i8", value); }
    void SerializeValue(unsigned char& value) override { Pass("u8", value); }
    void IdentifyLabel(const char* label) override { m_Calls.push_back(std::string("Identify ") + label); }
    void BeginBlock() override { m_Calls.push_back("Begin"); }
    void EndBlock() override { m_Calls.push_back("End"); }

    const std::vector<std::string>& Calls() const { return m_Calls; }

private:
    template <class T>
    void Pass(const char* kind, T& value)
    {
        // A reader that has run out of values leaves the caller's variable as it was, but the call
        // is still logged with that value.
        if (m_Reading && m_Next < m_Values.size())
            value = static_cast<T>(m_Values[m_Next++]);
        else if (!m_Reading)
            m_Values.push_back(static_cast<double>(value));
        char text[64];
        // The text has six significant digits, so 1234567 is logged as "1.23457e+06", while
        // playback uses the full stored double. Characters and bools appear as numbers: 'A' gives
        // "c 65" and true gives "b 1".
        std::snprintf(text, sizeof(text), "%s %g", kind, static_cast<double>(value));
        m_Calls.push_back(text);
    }

    bool m_Reading = false;
    // A reader holds its own copy, so the recorder may go on writing or be destroyed.
    std::vector<double> m_Values;
    // Index of the next value to play back; it stays 0 while writing.
    size_t m_Next = 0;
    std::vector<std::string> m_Calls;
};

} // namespace selk_test
