#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace oxa {
class Vector2;
class Vector3;
class Vector4;
class Matrix22;
class Matrix33;
class Matrix44;
class Quaternion;
} // namespace oxa

namespace ozm_base {

// A named record of a value type. There is one record per type in the whole
// process, so two records describe the same type exactly when they are the
// same object; the name is for people, never for comparisons.
class TypeBase {
public:
    explicit constexpr TypeBase(const char* name) : m_Name(name) {}
    TypeBase(const TypeBase&) = delete;
    TypeBase& operator=(const TypeBase&) = delete;

    const char* GetName() const { return m_Name; }
    bool IsTypeOf(const TypeBase* other) const { return other == this; }

protected:
    const char* m_Name; // a string literal, not owned
};

// The record of a class: its name and its direct bases, each with the offset
// of the base part inside an object of this class. Records are static
// objects, one per class, and are compared by identity.
class Class : public TypeBase {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The value GetBaseVirtualFatOffset answers when the class is not a base.
    static constexpr int32_t kNotFound = 2147483647;

    // Built from the name and pairs (base record, offset) ended by a null base:
    //   Class("Z", nullptr);  Class("Z", &Y::ms_class, 8, nullptr);
    Class(const char* name, std::nullptr_t) : TypeBase(name) {}
    template <class... Rest>
    Class(const char* name, const Class* base, int32_t offset, Rest... rest) : TypeBase(name)
    {
        static_assert(sizeof...(Rest) % 2 == 1, "bases come in pairs (record, offset) and end with nullptr");
        const Class* bases[sizeof...(Rest) / 2 + 1] = {};
        int32_t offsets[sizeof...(Rest) / 2 + 1] = {};
        uint32_t count = 0;
        Collect(bases, offsets, count, base, offset, rest...);
        Init(bases, offsets, count);
    }
    ~Class();
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    uint32_t GetNbBaseClass() const { return m_BaseCount; }
    // The record of base `index`; null for an index at or beyond the count.
    const Class* GetBaseClass(uint32_t index) const { return index < m_BaseCount ? m_Bases[index] : nullptr; }

    // True when `other` is this class or, depth first in declaration order,
    // one of its bases.
    bool IsInstanceOf(const Class* other) const;
    // The offset of the `other` part inside an object of this class, found
    // through the first base (in declaration order) that leads to it;
    // kNotFound when `other` is not a base.
    int32_t GetBaseVirtualFatOffset(const Class* other) const;

private:
    static void Collect(const Class**, int32_t*, uint32_t&, std::nullptr_t) {}
    template <class... Rest>
    static void Collect(const Class** bases, int32_t* offsets, uint32_t& count, const Class* base, int32_t offset,
                        Rest... rest)
    {
        bases[count] = base;
        offsets[count] = offset;
        ++count;
        Collect(bases, offsets, count, rest...);
    }
    void Init(const Class* const* bases, const int32_t* offsets, uint32_t count);

    const Class** m_Bases = nullptr;  // general allocator, null without bases
    int32_t* m_Offsets = nullptr;     // general allocator, null without bases
    uint32_t m_BaseCount = 0;
};

namespace detail {
template <class T>
struct ValueType; // defined only for the types that have a record

#define OZM_BASE_VALUE_TYPE(type)                  \
    template <>                                    \
    struct ValueType<type> {                       \
        static const TypeBase* Get();              \
    };
OZM_BASE_VALUE_TYPE(uint8_t)
OZM_BASE_VALUE_TYPE(uint16_t)
OZM_BASE_VALUE_TYPE(uint32_t)
OZM_BASE_VALUE_TYPE(uint64_t)
OZM_BASE_VALUE_TYPE(int8_t)
OZM_BASE_VALUE_TYPE(int16_t)
OZM_BASE_VALUE_TYPE(int32_t)
OZM_BASE_VALUE_TYPE(int64_t)
OZM_BASE_VALUE_TYPE(float)
OZM_BASE_VALUE_TYPE(double)
OZM_BASE_VALUE_TYPE(bool)
OZM_BASE_VALUE_TYPE(char)
OZM_BASE_VALUE_TYPE(oxa::BasicString)
OZM_BASE_VALUE_TYPE(oxa::Vector2)
OZM_BASE_VALUE_TYPE(oxa::Vector3)
OZM_BASE_VALUE_TYPE(oxa::Vector4)
OZM_BASE_VALUE_TYPE(oxa::Matrix22)
OZM_BASE_VALUE_TYPE(oxa::Matrix33)
OZM_BASE_VALUE_TYPE(oxa::Matrix44)
OZM_BASE_VALUE_TYPE(oxa::Quaternion)
#undef OZM_BASE_VALUE_TYPE
} // namespace detail

// The record of a value type. A type, its const form, a pointer to it and a
// pointer to its const form share one record.
template <class T>
const TypeBase* GetStaticType()
{
    using Plain = std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<T>>>;
    return detail::ValueType<Plain>::Get();
}

// The library's error category.
const char* GetErrorCategoryName();
uint32_t GetErrorCategoryId();

} // namespace ozm_base
