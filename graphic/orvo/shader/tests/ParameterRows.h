#pragma once

// What the parameter-table tests share: a published row of a class's
// parameter list, the rows every material and output blend contribute, and
// the check of a list entry against its row.

#include <orvo/Material.h>
#include <orvo/Parameter.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterList.h>
#include <orvo/ParameterValue.h>

#include <base/Matrix22.h>
#include <base/Matrix44.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvo_shader_test {

// One published row. Colours, integers and enumerations compare as whole
// numbers, floats as floats; textures have no default or range. `member`,
// when a test names it, is the member the entry must designate.
struct Row {
    orvo::Parameter::EnumType type;
    std::string name;
    uint32_t id;
    uint32_t persistence;
    orvo::Parameter::GuiType editor;
    double def = 0;
    double minimum = 0;
    double maximum = 0;
    const orvo::Parameter* member = nullptr;
};

inline constexpr auto COLOR = orvo::Parameter::PARAMETERTYPE_COLOR_U32;
inline constexpr auto F32 = orvo::Parameter::PARAMETERTYPE_F32;
inline constexpr auto S32 = orvo::Parameter::PARAMETERTYPE_S32;
inline constexpr auto ENUM = orvo::Parameter::PARAMETERTYPE_ENUM;
inline constexpr auto BOOL = orvo::Parameter::PARAMETERTYPE_BOOL;
inline constexpr auto TEXREF = orvo::Parameter::PARAMETERTYPE_TEXREF;
inline constexpr auto M22 = orvo::Parameter::PARAMETERTYPE_F32_2x2;
inline constexpr auto M44 = orvo::Parameter::PARAMETERTYPE_F32_4x4;
inline constexpr double kWhite = 0xFFFFFFFFu;

// The six material rows, their ids offset by `base`.
inline void AddMaterial(std::vector<Row>& rows, uint32_t base, const orvo::MATERIAL* m = nullptr)
{
    using orvo::Parameter;
    rows.push_back({COLOR, "StdMat - Emitted  color", base + 0x10000000u, 1, Parameter::GUITYPE_COLOR, kWhite, 0,
                    kWhite, m ? &m->m_emitted : nullptr});
    rows.push_back({COLOR, "StdMat - Ambient  color", base + 0x20000000u, 1, Parameter::GUITYPE_COLOR, kWhite, 0,
                    kWhite, m ? &m->m_ambient : nullptr});
    rows.push_back({COLOR, "StdMat - Diffuse  color", base + 0x30000000u, 1, Parameter::GUITYPE_COLOR, kWhite, 0,
                    kWhite, m ? &m->m_diffuse : nullptr});
    rows.push_back({COLOR, "StdMat - Specular color", base + 0x40000000u, 1, Parameter::GUITYPE_COLOR, kWhite, 0,
                    kWhite, m ? &m->m_specular : nullptr});
    rows.push_back({F32, "StdMat - Specular exponent", base + 0x50000000u, 1, Parameter::GUITYPE_DEFAULT, 0, 0,
                    FLT_MAX, m ? &m->m_specularExponent : nullptr});
    rows.push_back({F32, "StdMat - Alpha value", base + 0x60000000u, 1, Parameter::GUITYPE_DEFAULT, 1, 0, 1,
                    m ? &m->m_alpha : nullptr});
}

// The three output blend rows, ids `base` + 1 to 3.
inline void AddBlend(std::vector<Row>& rows, uint32_t base, const orvo::Parameter* src = nullptr,
                     const orvo::Parameter* dst = nullptr, const orvo::Parameter* op = nullptr)
{
    using orvo::Parameter;
    rows.push_back({ENUM, "output blend src factor", base + 1, 0, Parameter::GUITYPE_ENUM, 4, 0, 0, src});
    rows.push_back({ENUM, "output blend dst factor", base + 2, 0, Parameter::GUITYPE_ENUM, 5, 0, 0, dst});
    rows.push_back({ENUM, "output blend operation", base + 3, 0, Parameter::GUITYPE_ENUM, 0, 0, 0, op});
}

template <class Record>
const Record* RecordOf(const orvo::ParameterList::Entry& entry)
{
    return static_cast<const Record*>(entry.m_info->m_validationValues);
}

// The default, minimum and maximum a ranged entry keeps, each read as a
// number through `number`.
template <class Kind, class Number>
void ExpectRange(const orvo::ParameterList::Entry& entry, const Row& row, Number number)
{
    const auto* record = RecordOf<typename Kind::ValidationValues>(entry);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(number(record->m_default), row.def);
    EXPECT_EQ(number(record->m_minimum), row.minimum);
    EXPECT_EQ(number(record->m_maximum), row.maximum);
}

// The entry's name, id, type, persistence and editor kind, and its default
// and range for the kinds that keep them.
inline void ExpectEntry(const orvo::ParameterList::Entry& entry, const Row& row)
{
    ASSERT_NE(entry.m_info, nullptr);
    EXPECT_STREQ(entry.m_info->m_name, row.name.c_str());
    EXPECT_EQ(entry.m_id, row.id);
    EXPECT_EQ(entry.m_type, row.type);
    EXPECT_EQ(entry.m_info->m_persistenceFlag, row.persistence == 0);
    EXPECT_EQ(entry.m_info->m_guiType, row.editor);
    switch (row.type) {
    case COLOR:
        ExpectRange<orvo::COLOR_U32>(entry, row, [](const oxa::ColorPacked& colour) { return colour.GetValue(); });
        break;
    case F32:
        ExpectRange<orvo::F32>(entry, row, [](float value) { return value; });
        break;
    case S32:
        ExpectRange<orvo::S32>(entry, row, [](int32_t value) { return value; });
        break;
    case ENUM:
        ASSERT_NE(RecordOf<orvo::ENUM::ValidationValues>(entry), nullptr);
        EXPECT_EQ(RecordOf<orvo::ENUM::ValidationValues>(entry)->m_default, row.def);
        break;
    case BOOL:
        ASSERT_NE(RecordOf<orvo::BOOL::ValidationValues>(entry), nullptr);
        EXPECT_FALSE(RecordOf<orvo::BOOL::ValidationValues>(entry)->m_default);
        break;
    case M22:
        ASSERT_NE(RecordOf<orvo::F32_2x2::ValidationValues>(entry), nullptr);
        EXPECT_EQ(RecordOf<orvo::F32_2x2::ValidationValues>(entry)->m_default, oxa::Matrix22::Identity);
        break;
    case M44:
        ASSERT_NE(RecordOf<orvo::F32_4x4::ValidationValues>(entry), nullptr);
        EXPECT_EQ(RecordOf<orvo::F32_4x4::ValidationValues>(entry)->m_default, oxa::Matrix44::Identity);
        break;
    default:
        EXPECT_EQ(entry.m_info->m_validationValues, nullptr);
        break;
    }
}

} // namespace orvo_shader_test
