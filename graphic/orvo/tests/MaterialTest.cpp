/*
 * Tests the material's six parameters, first as entries in the class list of a resource and then
 * on a material that was never defined. Defining gives the parameters ids, names, limits and
 * defaults, which can differ from the values they have after plain construction. The second test
 * also fixes what a copy takes over: the values, but not the signal connections.
 */
#include "ParameterTestSupport.h"

#include <cfloat>

namespace orvo_test {
namespace {

TEST_F(ParameterFixture, MaterialDefinesSixParametersUnderDerivedIds)
{
    // Names are kept only when information is switched on, and that has to happen before the first
    // instance fills the list.
    StartWithInfo(true);
    auto resource = Make();
    auto second = Make();
    orvo::ParameterList& list = TestResource::ms_parameterList;
    // The members belong to the second instance, although the list was filled by the first. An
    // entry has to lead to the right member in either object.
    const struct {
        uint32_t idOffset;
        const char* name;
        orvo::Parameter::EnumType type;
        const orvo::Parameter* member;
    } expected[] = {
        {0x10000000u, "StdMat - Emitted  color", orvo::Parameter::PARAMETERTYPE_COLOR_U32, &second->m_material.m_emitted},
        {0x20000000u, "StdMat - Ambient  color", orvo::Parameter::PARAMETERTYPE_COLOR_U32, &second->m_material.m_ambient},
        {0x30000000u, "StdMat - Diffuse  color", orvo::Parameter::PARAMETERTYPE_COLOR_U32, &second->m_material.m_diffuse},
        {0x40000000u, "StdMat - Specular color", orvo::Parameter::PARAMETERTYPE_COLOR_U32,
         &second->m_material.m_specular},
        {0x50000000u, "StdMat - Specular exponent", orvo::Parameter::PARAMETERTYPE_F32,
         &second->m_material.m_specularExponent},
        {0x60000000u, "StdMat - Alpha value", orvo::Parameter::PARAMETERTYPE_F32, &second->m_material.m_alpha},
    };
    ASSERT_EQ(list.GetParamNb(), 15u); // the second instance added nothing
    for (uint32_t index = 0; index < 6; ++index) {
        // The nine parameters of the resource itself come first, so the material occupies indices
        // 9 to 14 of the 15.
        const orvo::ParameterList::Entry* entry = list.GetParameterEntry(9 + index);
        EXPECT_EQ(entry->m_id, TestResource::ID_MATERIAL_BASE + expected[index].idOffset);
        EXPECT_STREQ(entry->m_info->m_name, expected[index].name);
        EXPECT_EQ(entry->m_type, expected[index].type);
        EXPECT_EQ(list.GetParameter(9 + index, second.Get()), expected[index].member);
    }

    const orvo::MATERIAL& material = second->m_material;
    oxa::ColorPacked emitted;
    material.m_emitted.GetData(emitted);
    EXPECT_EQ(emitted, oxa::ColorPacked(0xFFFFFFFFu)); // defined: white
    EXPECT_EQ(material.m_specularExponent.GetMaximumValue(), FLT_MAX);
    EXPECT_EQ(material.m_alpha.GetMaximumValue(), 1.0f);
    EXPECT_EQ(material.m_alpha.GetDefaultValue(), 1.0f);
    EXPECT_EQ(material.m_ambient.GetMinimumValue(), oxa::ColorPacked(0u));
}

TEST(Material, UndefinedMaterialKeepsItsConstructionValuesAndCopiesStartFresh)
{
    orvo::MATERIAL material;
    oxa::ColorPacked color;
    // Without a definition emitted starts at 0, not at the white seen in the test above.
    material.m_emitted.GetData(color);
    EXPECT_EQ(color, oxa::ColorPacked(0u));
    material.m_ambient.GetData(color);
    EXPECT_EQ(color, oxa::ColorPacked(0u));
    material.m_diffuse.GetData(color);
    EXPECT_EQ(color, oxa::ColorPacked(0xFFFFFFFFu));
    // Starts at 0 so that reading 1 proves GetData wrote the value.
    float alpha = 0;
    material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 1.0f);

    Recorder<const oxa::ColorPacked&> slot;
    slot.Connect(material.m_diffuse.m_signal);
    material.m_diffuse.Set(0x80808080u);
    orvo::MATERIAL copy(material);
    copy.m_diffuse.GetData(color);
    EXPECT_EQ(color, oxa::ColorPacked(0x80808080u));
    EXPECT_TRUE(copy.m_diffuse.m_signal.IsEmpty());
    // The single count comes from the Set call. Making the copy raised no signal on the original.
    EXPECT_EQ(slot.m_count, 1);
}

} // namespace
} // namespace orvo_test
