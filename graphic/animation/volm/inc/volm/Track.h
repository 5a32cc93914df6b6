#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace VOLM {

// What a user track is handed to produce its value: the caller's context and,
// in the typed form GetValue<T>, the function that computes the value.
class GetValueBase {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    explicit GetValueBase(void* context = nullptr) : m_Context(context) {}
    virtual ~GetValueBase() = default;

    void* m_Context;
};

template <class T>
class GetValue : public GetValueBase {
public:
    using Function = void (*)(void* context, T& out, float time, uint16_t& keyHint);

    GetValue(void* context, Function function) : GetValueBase(context), m_Function(function) {}

    Function m_Function;
};

// The root of every track: the keyframe data of one named animated value.
// Tracks are matched to transform elements by the identifier of their name.
class Track {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The type codes stored in animation files in front of each track.
    enum Type : uint32_t {
        SIMPLE_U16 = 0,
        SIMPLE_REAL = 1,
        SIMPLE_VEC3 = 2,
        SIMPLE_QUAT = 3,
        LINEAR_REAL = 4,
        LINEAR_VEC3 = 5,
        LINEAR_QUAT = 6,
        BEZIER_REAL = 7,
        BEZIER_VEC3 = 8,
        BEZIER_QUAT = 9,
        TCB_REAL = 10,
        TCB_VEC3 = 11,
        TCB_QUAT = 12,
        DISPLACEMENT = 13,
        EVENT = 14,
        USER_U16 = 15,
        USER_REAL = 16,
        USER_VEC3 = 17,
        USER_QUAT = 18,
        SIMPLE_QUAT_COMPRESSED_U32 = 19,
        LINEAR_QUAT_COMPRESSED_U32 = 20,
        BEZIER_QUAT_COMPRESSED_U32 = 21,
        SIMPLE_QUAT_COMPRESSED_3U16 = 24,
        LINEAR_QUAT_COMPRESSED_3U16 = 25,
        BEZIER_QUAT_COMPRESSED_3U16 = 26,
        SIMPLE_REAL_COMPRESSED_U16 = 29,
        LINEAR_REAL_COMPRESSED_U16 = 30,
        BEZIER_REAL_COMPRESSED_U16 = 31,
        LINKED_POSE = 32,
    };

    // Not yet named.
    static constexpr uint32_t kUnnamedId = 0xFFFF;
    // The key hint of a caller that has no cached key index.
    static constexpr uint16_t kNoKeyHint = 0xFFFF;

    Track() = default;
    Track(const Track&) = default;
    Track& operator=(const Track&) = default;
    virtual ~Track() = default;

    // The track record: the type code (written only: a reader has read it to
    // create the track) and the name, which gives the identifier on reading.
    virtual void Serialize(oxa::Serializer& serializer);
    virtual void RegisterGetValueCallback(GetValueBase*) {}
    virtual void UpdateValue(uint8_t, uint8_t) {}
    virtual void UpdateValue(uint8_t, float) {}
    virtual Type GetType() const = 0;
    // Drops keys that add nothing to the values played over [0, duration].
    virtual void Optimize(float) {}

    // A new, empty track of the class that stores under the code; null for
    // codes without a class.
    static Track* CreateTrack(Type type);
    // As CreateTrack, but a code without a class raises oxa::Exception naming
    // it: what a reader calls where a track must follow.
    static Track* CreateTrackOrThrow(uint32_t type);

    uint32_t GetId() const { return m_Id; }
    const oxa::BasicString& GetName() const { return m_Name; }
    // Sets the identifier from the name, then the name.
    void SetName(const oxa::BasicString& name);

    bool operator==(const oxa::BasicString& name) const { return m_Name == name; }
    bool operator==(const Track* other) const { return other && m_Name == other->m_Name; }

private:
    uint32_t m_Id = kUnnamedId;
    oxa::BasicString m_Name;
};

} // namespace VOLM
