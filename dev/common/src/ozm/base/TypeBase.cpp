#include <ozm_base/Object.h>
#include <ozm_base/TypeBase.h>

#include <base/Exception.h>
#include <base/Mem.h>

namespace ozm_base {

void Class::Init(const Class* const* bases, const int32_t* offsets, uint32_t count)
{
    if (count == 0)
        return;
    oxa::Allocator* allocator = oxa::Mem::GetGeneralAlloc();
    m_Bases = static_cast<const Class**>(allocator->Malloc(count * sizeof(const Class*)));
    m_Offsets = static_cast<int32_t*>(allocator->Malloc(count * sizeof(int32_t)));
    if (!m_Bases || !m_Offsets)
        throw oxa::MemoryException();
    for (uint32_t i = 0; i < count; ++i) {
        m_Bases[i] = bases[i];
        m_Offsets[i] = offsets[i];
    }
    m_BaseCount = count;
}

Class::~Class()
{
    // Freed through the block's owner, whatever allocator served it.
    if (m_Bases)
        oxa::ClassAllocation::GeneralDelete(const_cast<Class**>(m_Bases));
    if (m_Offsets)
        oxa::ClassAllocation::GeneralDelete(m_Offsets);
}

bool Class::IsInstanceOf(const Class* other) const
{
    if (other == this)
        return true;
    for (uint32_t i = 0; i < m_BaseCount; ++i)
        if (m_Bases[i]->IsInstanceOf(other))
            return true;
    return false;
}

int32_t Class::GetBaseVirtualFatOffset(const Class* other) const
{
    if (other == this)
        return 0;
    for (uint32_t i = 0; i < m_BaseCount; ++i) {
        if (m_Bases[i] == other)
            return m_Offsets[i];
        const int32_t inner = m_Bases[i]->GetBaseVirtualFatOffset(other);
        if (inner != kNotFound)
            return inner + m_Offsets[i];
    }
    return kNotFound;
}

const Class Interface::ms_class("ozm_base::Interface", nullptr);
const Class Object::ms_class("ozm_base::Object", nullptr);

namespace detail {
#define OZM_BASE_VALUE_RECORD(type, name)        \
    const TypeBase* ValueType<type>::Get()       \
    {                                            \
        static const TypeBase record(name);      \
        return &record;                          \
    }
OZM_BASE_VALUE_RECORD(uint8_t, "u8")
OZM_BASE_VALUE_RECORD(uint16_t, "u16")
OZM_BASE_VALUE_RECORD(uint32_t, "u32")
OZM_BASE_VALUE_RECORD(uint64_t, "u64")
OZM_BASE_VALUE_RECORD(int8_t, "s8")
OZM_BASE_VALUE_RECORD(int16_t, "s16")
OZM_BASE_VALUE_RECORD(int32_t, "s32")
OZM_BASE_VALUE_RECORD(int64_t, "s64")
OZM_BASE_VALUE_RECORD(float, "f32")
OZM_BASE_VALUE_RECORD(double, "f64")
OZM_BASE_VALUE_RECORD(bool, "bool")
OZM_BASE_VALUE_RECORD(char, "char")
OZM_BASE_VALUE_RECORD(oxa::BasicString, "string")
OZM_BASE_VALUE_RECORD(oxa::Vector2, "vector2")
OZM_BASE_VALUE_RECORD(oxa::Vector3, "vector3")
OZM_BASE_VALUE_RECORD(oxa::Vector4, "vector4")
OZM_BASE_VALUE_RECORD(oxa::Matrix22, "m22")
OZM_BASE_VALUE_RECORD(oxa::Matrix33, "m33")
OZM_BASE_VALUE_RECORD(oxa::Matrix44, "m44")
OZM_BASE_VALUE_RECORD(oxa::Quaternion, "quat")
#undef OZM_BASE_VALUE_RECORD
} // namespace detail

const char* GetErrorCategoryName()
{
    return "ozm_base";
}

} // namespace ozm_base
