/*
 * Defines the numeric parameters of effects: integers, floats, their vectors of two to four
 * components, and square float matrices. The concrete classes are thin typed fronts. Their setters
 * and value assignments pack the arguments into one value and hand it to the base's Store, while
 * the readers copy out of m_value. Scalars and vectors build on ParameterRanged and are defined
 * with a default, a minimum and a maximum, with the detail limits as the widest range; matrices
 * build on ParameterDefaulted and have no range accessors. Code that writes through a modifiable
 * reference bypasses Store.
 */
#pragma once

#include <orvo/ParameterValueBase.h>

#include <base/Matrix22.h>
#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cfloat>
#include <cstdint>

namespace orvo {

// The components of an integer vector parameter, stored inline.
template <int N>
struct S32Components {
    // The struct wrapper lets the array be returned, assigned and passed by value, which a bare
    // array cannot. It stays an aggregate, so {{x, y}} works: the outer braces are for the struct,
    // the inner ones for the array.
    int32_t m[N];
};

namespace detail {

// Supplies the extremes under the two names that the limits types here share, kLowest and
// kHighest. For integers they span the full 32-bit range.
struct S32Limits {
    static constexpr int32_t kLowest = INT32_MIN;
    static constexpr int32_t kHighest = INT32_MAX;
};

// Vector counterpart of S32Limits, with the same extreme in every component: for N = 3, kLowest is
// {INT32_MIN, INT32_MIN, INT32_MIN}.
template <int N>
struct S32VectorLimits {
    // Usable in the initialisers below because this is a template, whose static members are
    // initialised only when used. In an ordinary class the function could not yet be called in a
    // constant expression at that point.
    static constexpr S32Components<N> Fill(int32_t value)
    {
        // The empty braces matter: before C++20 a constexpr function may not declare an
        // uninitialised variable.
        S32Components<N> components{};
        for (int32_t& component : components.m)
            component = value;
        return components;
    }
    static constexpr S32Components<N> kLowest = Fill(INT32_MIN);
    static constexpr S32Components<N> kHighest = Fill(INT32_MAX);
};

struct F32Limits {
    // The negated maximum, not FLT_MIN, which is the smallest positive normal float and would
    // exclude zero and all negative numbers. Infinities lie outside this range.
    static constexpr float kLowest = -FLT_MAX;
    static constexpr float kHighest = FLT_MAX;
};

// Declared without a body on purpose of use: a vector type that has no specialisation below fails
// to compile instead of receiving wrong limits.
template <class V>
struct F32VectorLimits;
template <>
struct F32VectorLimits<oxa::Vector2> {
    static constexpr oxa::Vector2 kLowest{-FLT_MAX, -FLT_MAX};
    static constexpr oxa::Vector2 kHighest{FLT_MAX, FLT_MAX};
};
template <>
struct F32VectorLimits<oxa::Vector3> {
    static constexpr oxa::Vector3 kLowest{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    static constexpr oxa::Vector3 kHighest{FLT_MAX, FLT_MAX, FLT_MAX};
};
template <>
struct F32VectorLimits<oxa::Vector4> {
    static constexpr oxa::Vector4 kLowest{-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    static constexpr oxa::Vector4 kHighest{FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
};

} // namespace detail

// One signed 32-bit integer.
class S32 : public ParameterRanged<int32_t, Parameter::PARAMETERTYPE_S32, detail::S32Limits> {
public:
    S32() = default;
    explicit S32(int32_t value) : ParameterRanged(value) {}
    S32(const S32&) = default;
    S32& operator=(const S32&) = default;

    // The last three arguments share one type, so the compiler cannot catch a wrong order. The
    // default comes first: 4, 0, 8 means default 4 within 0 to 8.
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         GuiType guiType, int32_t defaultValue, int32_t minimum, int32_t maximum)
    {
        Define(owner, name, id, persistence, guiType, defaultValue, minimum, maximum);
    }

    void Set(int32_t value) { Store(value); }
    // Passes on the number alone, through Store. Assigning one S32 to another instead uses
    // ParameterRanged's own assignment and does not go through this class's Store calls.
    void Set(const S32& other) { Store(other.m_value); }
    // Makes `p = 5` compile; the constructor from int32_t is explicit, so the copy assignment
    // could not accept a number. Returning the parameter allows chaining.
    S32& operator=(const int32_t& value)
    {
        Store(value);
        return *this;
    }
    int32_t Get() const { return m_value; }
    void GetData(int32_t& value) const { value = m_value; }

    int32_t GetMinimumValue() const { return Minimum(); }
    int32_t GetMaximumValue() const { return Maximum(); }
    int32_t GetDefaultValue() const { return Default(); }
};

// Two to four signed 32-bit integers; the slots receive a pointer to the
// first component.
template <int N, Parameter::EnumType Code>
class S32Vector
    : public ParameterRanged<S32Components<N>, Code, detail::S32VectorLimits<N>, const int32_t*> {
    using Base = ParameterRanged<S32Components<N>, Code, detail::S32VectorLimits<N>, const int32_t*>;

public:
    // The three arrays hold N components each.
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id,
                         Parameter::EnumPersistence persistence, Parameter::GuiType guiType,
                         const int32_t* defaultValue, const int32_t* minimum, const int32_t* maximum)
    {
        // A null array becomes zeros, not "unlimited": with N = 3 and both limits null, the range
        // handed on is {0, 0, 0} to {0, 0, 0}. For an open range pass arrays with the extreme
        // values. The base depends on template parameters, so its members have to be named through
        // this->.
        this->Define(owner, name, id, persistence, guiType, FromArray(defaultValue), FromArray(minimum),
                     FromArray(maximum));
    }

    // Taking a reference to an array fixes the length at compile time: an S32_3 accepts an
    // int32_t[3] and rejects an int32_t[4] or a bare pointer.
    void GetData(int32_t (&values)[N]) const
    {
        for (int i = 0; i < N; ++i)
            values[i] = this->m_value.m[i];
    }

    // N components, into the validation record or into constant extremes.
    const int32_t* GetMinimumValue() const { return this->Minimum().m; }
    // The caller receives a pointer, so Maximum has to refer to storage that outlives this call; a
    // temporary copy would leave the pointer dangling. The same holds for the minimum and the
    // default.
    const int32_t* GetMaximumValue() const { return this->Maximum().m; }
    const int32_t* GetDefaultValue() const { return this->Default().m; }

protected:
    // Construction and copying are protected, so this template serves only as a base and code
    // creates the sized classes derived from it.
    S32Vector() = default;
    explicit S32Vector(const S32Components<N>& value) : Base(value) {}
    S32Vector(const S32Vector&) = default;
    S32Vector& operator=(const S32Vector&) = default;

    static S32Components<N> FromArray(const int32_t* values)
    {
        // Zeroing first is what gives a null input its result; for a non-null input the loop
        // overwrites all N components.
        S32Components<N> components{};
        if (values)
            for (int i = 0; i < N; ++i)
                components.m[i] = values[i];
        return components;
    }
};

// Adds the two-component signatures to S32Vector. Its base is a concrete type, so Store and
// m_value need no this-> here.
class S32_2 : public S32Vector<2, Parameter::PARAMETERTYPE_S32_2> {
public:
    S32_2() = default;
    S32_2(int32_t x, int32_t y) : S32Vector(S32Components<2>{{x, y}}) {}
    S32_2(const S32_2&) = default;
    S32_2& operator=(const S32_2&) = default;

    // Both components travel in a single Store, so the new x is not stored beside the old y. The
    // braces build an S32Components<2> directly as the argument.
    void Set(int32_t x, int32_t y) { Store({{x, y}}); }
    // Reading the protected m_value of another object is allowed because that object is an S32_2
    // as well.
    void Set(const S32_2& other) { Store(other.m_value); }
    void Get(int32_t& x, int32_t& y) const
    {
        x = m_value.m[0];
        y = m_value.m[1];
    }
};

class S32_3 : public S32Vector<3, Parameter::PARAMETERTYPE_S32_3> {
public:
    S32_3() = default;
    S32_3(int32_t x, int32_t y, int32_t z) : S32Vector(S32Components<3>{{x, y, z}}) {}
    S32_3(const S32_3&) = default;
    S32_3& operator=(const S32_3&) = default;

    void Set(int32_t x, int32_t y, int32_t z) { Store({{x, y, z}}); }
    void Set(const S32_3& other) { Store(other.m_value); }
    // Component order matches the constructor and Set: after Set(7, 8, 9), when the value is
    // stored as given, x, y and z receive 7, 8 and 9.
    void Get(int32_t& x, int32_t& y, int32_t& z) const
    {
        x = m_value.m[0];
        y = m_value.m[1];
        z = m_value.m[2];
    }
};

class S32_4 : public S32Vector<4, Parameter::PARAMETERTYPE_S32_4> {
public:
    S32_4() = default;
    S32_4(int32_t x, int32_t y, int32_t z, int32_t w) : S32Vector(S32Components<4>{{x, y, z, w}}) {}
    S32_4(const S32_4&) = default;
    S32_4& operator=(const S32_4&) = default;

    void Set(int32_t x, int32_t y, int32_t z, int32_t w) { Store({{x, y, z, w}}); }
    void Set(const S32_4& other) { Store(other.m_value); }
    // Writes to four separate variables; GetData in the base fills one array of four instead.
    void Get(int32_t& x, int32_t& y, int32_t& z, int32_t& w) const
    {
        x = m_value.m[0];
        y = m_value.m[1];
        z = m_value.m[2];
        w = m_value.m[3];
    }
};

// One 32-bit float.
class F32 : public ParameterRanged<float, Parameter::PARAMETERTYPE_F32, detail::F32Limits> {
public:
    F32() = default;
    explicit F32(float value) : ParameterRanged(value) {}
    F32(const F32&) = default;
    F32& operator=(const F32&) = default;

    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         GuiType guiType, float defaultValue, float minimum, float maximum)
    {
        Define(owner, name, id, persistence, guiType, defaultValue, minimum, maximum);
    }

    void Set(float value) { Store(value); }
    void Set(const F32& other) { Store(other.m_value); }
    // Takes a plain float and runs Store, unlike the defaulted assignment from another F32 above,
    // which is the base's.
    F32& operator=(const float& value)
    {
        Store(value);
        return *this;
    }
    void GetData(float& value) const { value = m_value; }

    float GetMinimumValue() const { return Minimum(); }
    float GetMaximumValue() const { return Maximum(); }
    float GetDefaultValue() const { return Default(); }
};

// Two to four floats held as the maths vector of that size.
template <class V, Parameter::EnumType Code>
class F32Vector : public ParameterRanged<V, Code, detail::F32VectorLimits<V>> {
    using Base = ParameterRanged<V, Code, detail::F32VectorLimits<V>>;

public:
    // Limits are given per component in the same vector type as the value, so x, y and the rest
    // can have different ranges, for example (0, -1) to (1, 1).
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id,
                         Parameter::EnumPersistence persistence, Parameter::GuiType guiType, V defaultValue,
                         V minimum, V maximum)
    {
        this->Define(owner, name, id, persistence, guiType, defaultValue, minimum, maximum);
    }

    void Set(const V& value) { this->Store(value); }
    // Returns a modifiable reference: writing through it announces nothing.
    V& Get() { return this->m_value; }
    // Chosen for a const parameter. A non-const one gets the modifiable overload above even when
    // the caller only reads, so take a const reference to the parameter where no write is
    // intended.
    const V& Get() const { return this->m_value; }
    void GetData(V& value) const { value = this->m_value; }

    // The range and default come back as copies, unlike the pointers that the integer vectors
    // return, so they can be kept independently of the parameter.
    V GetMinimumValue() const { return this->Minimum(); }
    V GetMaximumValue() const { return this->Maximum(); }
    V GetDefaultValue() const { return this->Default(); }

protected:
    F32Vector() = default;
    explicit F32Vector(const V& value) : Base(value) {}
    F32Vector(const F32Vector&) = default;
    F32Vector& operator=(const F32Vector&) = default;
};

class F32_2 : public F32Vector<oxa::Vector2, Parameter::PARAMETERTYPE_F32_2> {
public:
    F32_2() = default;
    F32_2(float x, float y) : F32Vector(oxa::Vector2(x, y)) {}
    explicit F32_2(const oxa::Vector2& value) : F32Vector(value) {}
    F32_2(const F32_2&) = default;
    F32_2& operator=(const F32_2&) = default;

    using F32Vector::Get;
    using F32Vector::Set;
    // Declaring Set and Get here would hide the vector versions in F32Vector; the
    // using-declarations above keep both forms callable.
    void Set(float x, float y) { Store(oxa::Vector2(x, y)); }
    void Set(const F32_2& other) { Store(other.m_value); }
    // Needed for `p = vector`, since the constructor from Vector2 is explicit and an assignment
    // does not use it to convert.
    F32_2& operator=(const oxa::Vector2& value)
    {
        Store(value);
        return *this;
    }
    void Get(float& x, float& y) const
    {
        x = m_value.x;
        y = m_value.y;
    }
};

class F32_3 : public F32Vector<oxa::Vector3, Parameter::PARAMETERTYPE_F32_3> {
public:
    F32_3() = default;
    F32_3(float x, float y, float z) : F32Vector(oxa::Vector3(x, y, z)) {}
    explicit F32_3(const oxa::Vector3& value) : F32Vector(value) {}
    F32_3(const F32_3&) = default;
    F32_3& operator=(const F32_3&) = default;

    using F32Vector::Get;
    using F32Vector::Set;
    // The three floats become one Vector3 before Store, so changing a single component means
    // passing the other two again.
    void Set(float x, float y, float z) { Store(oxa::Vector3(x, y, z)); }
    void Set(const F32_3& other) { Store(other.m_value); }
    F32_3& operator=(const oxa::Vector3& value)
    {
        Store(value);
        return *this;
    }
    void Get(float& x, float& y, float& z) const
    {
        x = m_value.x;
        y = m_value.y;
        z = m_value.z;
    }
};

class F32_4 : public F32Vector<oxa::Vector4, Parameter::PARAMETERTYPE_F32_4> {
public:
    F32_4() = default;
    F32_4(float x, float y, float z, float w) : F32Vector(oxa::Vector4(x, y, z, w)) {}
    explicit F32_4(const oxa::Vector4& value) : F32Vector(value) {}
    F32_4(const F32_4&) = default;
    F32_4& operator=(const F32_4&) = default;

    using F32Vector::Get;
    using F32Vector::Set;
    void Set(float x, float y, float z, float w) { Store(oxa::Vector4(x, y, z, w)); }
    void Set(const F32_4& other) { Store(other.m_value); }
    F32_4& operator=(const oxa::Vector4& value)
    {
        Store(value);
        return *this;
    }
    // Copies the components out, so later writes to these variables do not affect the parameter,
    // in contrast to the reference from the non-const Get.
    void Get(float& x, float& y, float& z, float& w) const
    {
        x = m_value.x;
        y = m_value.y;
        z = m_value.z;
        w = m_value.w;
    }
};

// Matrices derive from ParameterDefaulted, so the classes from here on take no limits type and
// declare no minimum or maximum.
class F32_2x2 : public ParameterDefaulted<oxa::Matrix22, Parameter::PARAMETERTYPE_F32_2x2> {
public:
    F32_2x2() = default;
    F32_2x2(float m00, float m01, float m10, float m11) : ParameterDefaulted(oxa::Matrix22(m00, m01, m10, m11)) {}
    explicit F32_2x2(const oxa::Matrix22& value) : ParameterDefaulted(value) {}
    F32_2x2(const F32_2x2&) = default;
    F32_2x2& operator=(const F32_2x2&) = default;

    using ParameterDefaulted::Get;
    using ParameterDefaulted::Set;
    // The elements go to Matrix22 in the order written, m00, m01, m10, m11, and Get lists its
    // outputs in that same order; keep the two in step.
    void Set(float m00, float m01, float m10, float m11) { Store(oxa::Matrix22(m00, m01, m10, m11)); }
    void Set(const F32_2x2& other) { Store(other.m_value); }
    F32_2x2& operator=(const oxa::Matrix22& value)
    {
        Store(value);
        return *this;
    }
    void Get(float& m00, float& m01, float& m10, float& m11) const;
};

class F32_3x3 : public ParameterDefaulted<oxa::Matrix33, Parameter::PARAMETERTYPE_F32_3x3> {
public:
    F32_3x3() = default;
    F32_3x3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
        : ParameterDefaulted(oxa::Matrix33(m00, m01, m02, m10, m11, m12, m20, m21, m22))
    {
    }
    explicit F32_3x3(const oxa::Matrix33& value) : ParameterDefaulted(value) {}
    F32_3x3(const F32_3x3&) = default;
    F32_3x3& operator=(const F32_3x3&) = default;

    using ParameterDefaulted::Get;
    using ParameterDefaulted::Set;
    // Nine arguments of one type: a transposed call compiles without complaint, so check that m01
    // comes before m10.
    void Set(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
    {
        Store(oxa::Matrix33(m00, m01, m02, m10, m11, m12, m20, m21, m22));
    }
    void Set(const F32_3x3& other) { Store(other.m_value); }
    F32_3x3& operator=(const oxa::Matrix33& value)
    {
        Store(value);
        return *this;
    }
    void Get(float& m00, float& m01, float& m02, float& m10, float& m11, float& m12, float& m20, float& m21,
             float& m22) const;
};

class F32_4x4 : public ParameterDefaulted<oxa::Matrix44, Parameter::PARAMETERTYPE_F32_4x4> {
public:
    F32_4x4() = default;
    F32_4x4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
            float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : ParameterDefaulted(
              oxa::Matrix44(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33))
    {
    }
    explicit F32_4x4(const oxa::Matrix44& value) : ParameterDefaulted(value) {}
    F32_4x4(const F32_4x4&) = default;
    F32_4x4& operator=(const F32_4x4&) = default;

    using ParameterDefaulted::Get;
    using ParameterDefaulted::Set;
    // Set has several overloads, so its bare name does not identify one function when a member
    // pointer is wanted. SetM44 below has a single signature and avoids that.
    void Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
             float m21, float m22, float m23, float m30, float m31, float m32, float m33)
    {
        Store(oxa::Matrix44(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33));
    }
    void Set(const F32_4x4& other) { Store(other.m_value); }
    // The matrix Set with the shape of a slot of a matrix signal, so that one
    // matrix parameter can follow another.
    void SetM44(const oxa::Matrix44& value) { Store(value); }
    // Does the same as SetM44 but returns the parameter, which allows chained assignment.
    F32_4x4& operator=(const oxa::Matrix44& value)
    {
        Store(value);
        return *this;
    }
    void Get(float& m00, float& m01, float& m02, float& m03, float& m10, float& m11, float& m12, float& m13,
             float& m20, float& m21, float& m22, float& m23, float& m30, float& m31, float& m32, float& m33) const;
};

} // namespace orvo
