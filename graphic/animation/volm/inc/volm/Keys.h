#pragma once

#include <base/AllocationOperators.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>

namespace VOLM {

// The key of the stepped and linear tracks: a time and a value, each in its
// stored form (plain, or packed). T is the value the track yields.
template <class T, class StoredT = T, class TimeT = float>
struct KeySimple {
    TimeT Time{};
    StoredT Value{};

    float GetTime() const { return static_cast<float>(Time); }
    T GetValue() const { return static_cast<T>(Value); }

    // The key of another storage of the same value, packed or unpacked.
    template <class Other>
    static KeySimple From(const Other& other)
    {
        KeySimple key;
        key.Time = other.GetTime();
        key.Value = other.GetValue();
        return key;
    }
};

template <class T, class StoredT = T, class TimeT = float>
using KeyLinear = KeySimple<T, StoredT, TimeT>;

// The key of the scalar and vector Bezier tracks. DerSrc is the tangent on the
// side of the previous key, DerDst on the side of the next one, in value
// units per second; FlatOut holds the key's value up to the next key.
template <class T, class StoredT = T, class TimeT = float>
struct KeyBezier {
    TimeT Time{};
    StoredT Value{};
    StoredT DerSrc{};
    StoredT DerDst{};
    bool FlatOut = false;

    float GetTime() const { return static_cast<float>(Time); }
    T GetValue() const { return static_cast<T>(Value); }
    T GetDerSrc() const { return static_cast<T>(DerSrc); }
    T GetDerDst() const { return static_cast<T>(DerDst); }

    template <class Other>
    static KeyBezier From(const Other& other)
    {
        KeyBezier key;
        key.Time = other.GetTime();
        key.Value = other.GetValue();
        key.DerSrc = other.GetDerSrc();
        key.DerDst = other.GetDerDst();
        key.FlatOut = other.FlatOut;
        return key;
    }
};

// The key of the Bezier rotation tracks: Der is the key's inner quadrangle
// rotation, stored like the value.
template <class StoredT = oxa::Quaternion, class TimeT = float>
struct KeyBezier_Q {
    TimeT Time{};
    StoredT Value{};
    StoredT Der{};
    bool FlatOut = false;

    float GetTime() const { return static_cast<float>(Time); }
    oxa::Quaternion GetValue() const { return static_cast<oxa::Quaternion>(Value); }
    oxa::Quaternion GetDer() const { return static_cast<oxa::Quaternion>(Der); }

    template <class Other>
    static KeyBezier_Q From(const Other& other)
    {
        KeyBezier_Q key;
        key.Time = other.GetTime();
        key.Value = other.GetValue();
        key.Der = other.GetDer();
        key.FlatOut = other.FlatOut;
        return key;
    }
};

// The key of the TCB tracks: tension, continuity and bias shape the tangents,
// ease to and ease from slow the segment down at its ends. Scalar and vector
// tangents are in value units per segment; rotation keys hold inner
// quadrangle rotations instead.
template <class T>
class KeyTCB {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    KeyTCB() = default;
    KeyTCB(float time, const T& value, float tens = 0.0f, float cont = 0.0f, float bias = 0.0f,
           float easeTo = 0.0f, float easeFrom = 0.0f)
        : Time(time), Value(value), Tens(tens), Cont(cont), Bias(bias), EaseTo(easeTo), EaseFrom(easeFrom)
    {
    }
    KeyTCB(const KeyTCB&) = default;
    KeyTCB& operator=(const KeyTCB&) = default;
    virtual ~KeyTCB() = default;

    // Replaces the value (a rotation key also forgets its axis and angle).
    virtual void SetValue(const T& value) { Value = value; }

    float GetTime() const { return Time; }
    const T& GetValue() const { return Value; }

    float Time = 0.0f;
    T Value{};
    float Tens = 0.0f;
    float Cont = 0.0f;
    float Bias = 0.0f;
    float EaseTo = 0.0f;
    float EaseFrom = 0.0f;
    T DerSrc{};
    T DerDst{};
};

// The TCB rotation key. Axis and Angle describe the rotation from the previous
// key to this one (this key's own rotation for the first key), which may
// exceed one turn; the flag says they are current.
class KeyTCB_Quat : public KeyTCB<oxa::Quaternion> {
public:
    KeyTCB_Quat() = default;
    KeyTCB_Quat(float time, const oxa::Quaternion& value, float tens = 0.0f, float cont = 0.0f, float bias = 0.0f,
                float easeTo = 0.0f, float easeFrom = 0.0f)
        : KeyTCB(time, value, tens, cont, bias, easeTo, easeFrom)
    {
    }

    void SetValue(const oxa::Quaternion& value) override
    {
        Value = value;
        AxisAngleSet = false;
    }

    bool AxisAngleSet = false;
    oxa::Vector3 Axis{0.0f, 0.0f, 0.0f};
    float Angle = 0.0f;
};

} // namespace VOLM
