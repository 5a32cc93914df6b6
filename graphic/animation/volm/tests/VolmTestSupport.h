/*
 * Gives the tests a fixture that puts process-wide settings back, and helpers to write, read and
 * compare tracks and values. Expected streams are spelled out with Bytes, while WriteBinary and
 * ReadBinary pass a callback the serializer for the chosen byte order. The track helpers build on
 * those two, and the same Track::Serialize call writes or reads depending on the serializer it is
 * given.
 */
#pragma once

#include <volm/AnimationDescriptor.h>
#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>
#include <volm/Track.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Quaternion.h>
#include <base/Serializer.h>
#include <base/StreamMemory.h>
#include <base/Vector3.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace volmtest {

// Restores what the tests may change of the library's process-wide state.
class VolmTest : public ::testing::Test {
protected:
    // The initializer list runs before the body, so the settings are saved as they were before
    // Globals::Init.
    VolmTest()
        : m_Delta(VOLM::Globals::GetOverSamplingDelta()), m_MaxSamples(VOLM::Globals::GetMaxNumberOfSamples())
    {
        VOLM::Globals::Init();
    }
    ~VolmTest() override
    {
        VOLM::Globals::SetOverSamplingDelta(m_Delta);
        VOLM::Globals::SetMaxNumberOfSamples(m_MaxSamples);
        VOLM::AnimationDescriptor::ResetToDefault();
        VOLM::ClipDescriptor::ResetToDefault();
    }

private:
    float m_Delta;
    uint16_t m_MaxSamples;
};

// Both byte orders of the binary form.
enum class Order { Native, Swapped };

// Supplies the suffix of a parameterized test's name, which GoogleTest allows to hold only
// letters, digits and underscores.
inline const char* OrderName(const ::testing::TestParamInfo<Order>& info)
{
    return info.param == Order::Native ? "Native" : "Swapped";
}

// Hand-written bytes of a binary stream, in one byte order.
class Bytes {
public:
    explicit Bytes(Order order = Order::Native) : m_Swap(order == Order::Swapped) {}

    Bytes& U8(uint8_t value)
    {
        m_Data.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& U16(uint16_t value) { return Put(&value, 2); }
    Bytes& U32(uint32_t value) { return Put(&value, 4); }
    Bytes& F32(float value) { return Put(&value, 4); }
    // A string: its u32 length, then its bytes.
    Bytes& Str(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_Data += text;
        return *this;
    }
    // Each component goes through F32 on its own, so a swapped stream reverses the bytes within a
    // float but keeps the order x, y, z.
    Bytes& Vec3(const oxa::Vector3& v) { return F32(v.x).F32(v.y).F32(v.z); }
    Bytes& Quat(const oxa::Quaternion& q) { return F32(q.x).F32(q.y).F32(q.z).F32(q.w); }
    // Appended as it stands, with no length in front and no swapping, so the caller must supply
    // bytes already in the right order.
    Bytes& Raw(const std::string& raw)
    {
        m_Data += raw;
        return *this;
    }

    const std::string& str() const { return m_Data; }

private:
    // Copies the value's bytes and reverses them for a swapped stream: 0x1234 stored as 34 12
    // becomes 12 34. The buffer limits size to 8.
    Bytes& Put(const void* value, size_t size)
    {
        char buffer[8];
        std::memcpy(buffer, value, size);
        if (m_Swap) {
            for (size_t i = 0; i < size / 2; ++i)
                std::swap(buffer[i], buffer[size - 1 - i]);
        }
        m_Data.append(buffer, size);
        return *this;
    }

    bool m_Swap;
    std::string m_Data;
};

// The bytes `serialize(writer)` writes in the binary form of `order`.
template <class Serialize>
std::string WriteBinary(Order order, Serialize serialize)
{
    // The writer lives only inside the callback, so it is destroyed before the bytes are returned.
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        if (order == Order::Native) {
            oxa::BinaryWriter writer(&stream, nullptr);
            serialize(static_cast<oxa::Serializer&>(writer));
        } else {
            oxa::BinarySwapperWriter writer(&stream, nullptr);
            // The cast to the base class lets one callback serve both writers.
            serialize(static_cast<oxa::Serializer&>(writer));
        }
    });
}

// Reads `bytes` in the binary form of `order` at a file version; the reader
// must consume them all.
template <class Serialize>
void ReadBinary(Order order, const std::string& bytes, uint32_t version, Serialize serialize)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto read = [&](oxa::Serializer& reader) {
        // The version has to be set before the record is read, as serializing code can ask for it.
        reader.SetVersion(version);
        serialize(reader);
        char extra;
        // At the end of the stream a one-byte read returns 0; anything else means the record was
        // read too short.
        EXPECT_EQ(stream.Read(&extra, 1), 0u) << "bytes left after the record";
    };
    if (order == Order::Native) {
        oxa::BinaryReader reader(&stream, nullptr);
        read(reader);
    } else {
        oxa::BinarySwapperReader reader(&stream, nullptr);
        read(reader);
    }
}

inline std::string WriteTrack(VOLM::Track& track, Order order = Order::Native)
{
    return WriteBinary(order, [&](oxa::Serializer& s) { track.Serialize(s); });
}

// Reads into a track the caller has already made, so the bytes must not start with a type code,
// unlike those for ReadTypedTrack.
inline void ReadTrack(VOLM::Track& track, const std::string& bytes, uint32_t version = 18,
                      Order order = Order::Native)
{
    ReadBinary(order, bytes, version, [&](oxa::Serializer& s) { track.Serialize(s); });
}

// Reading a record as the animation does: its type code first.
inline VOLM::Track* ReadTypedTrack(const std::string& bytes, uint32_t version = 18, Order order = Order::Native)
{
    // Owns the track while it is being read, so an exception from Serialize frees it. On success
    // release hands it to the caller, who must delete it.
    std::unique_ptr<VOLM::Track> track;
    ReadBinary(order, bytes, version, [&](oxa::Serializer& s) {
        uint32_t type = 0;
        s.Serialize(type);
        track.reset(VOLM::Track::CreateTrackOrThrow(type));
        track->Serialize(s);
    });
    return track.release();
}

// Compares component by component, so q and -q count as different although they are the same
// rotation.
inline void ExpectQuatNear(const oxa::Quaternion& actual, const oxa::Quaternion& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

inline void ExpectVec3Near(const oxa::Vector3& actual, const oxa::Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rotation by `angle` about a unit axis.
inline oxa::Quaternion AxisAngle(const oxa::Vector3& axis, float angle)
{
    oxa::Quaternion q;
    return q.SetRotationAxis(axis, angle);
}

} // namespace volmtest
