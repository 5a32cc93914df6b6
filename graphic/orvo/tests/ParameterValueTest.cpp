/*
 * Checks the values that parameters hold and report: limits, defaults, cloned components and type
 * codes. Limits and defaults live in records of the class list, kept only if the information
 * switch is on when the resource is built; without them the getters answer the extremes of the
 * type. The definitions store the default as the current value in both cases. Cloning and type
 * codes are tested on free-standing parameters.
 */
#include "ParameterTestSupport.h"

#include <cfloat>

namespace orvo_test {
namespace {

TEST_F(ParameterFixture, LimitsFallBackOnTheExtremesWithoutValidationRecords)
{
    auto resource = Make(); // defined while the lists keep no information
    EXPECT_EQ(resource->m_f32.GetMinimumValue(), -FLT_MAX);
    EXPECT_EQ(resource->m_f32.GetMaximumValue(), FLT_MAX);
    EXPECT_EQ(resource->m_s32.GetMinimumValue(), INT32_MIN);
    // The limits of a multi-component parameter come back as a pointer to the first one. The
    // definition gave 10, 20 and 30, but without a record each component answers INT32_MAX.
    const int32_t* maximum = resource->m_s32_3.GetMaximumValue();
    EXPECT_EQ(maximum[0], INT32_MAX);
    EXPECT_EQ(maximum[1], INT32_MAX);
    EXPECT_EQ(maximum[2], INT32_MAX);
    EXPECT_EQ(resource->m_f32_3.GetMinimumValue().y, -FLT_MAX);
    // For colours the extremes are the ends of the channel range, not those of the number type: 0
    // for the packed colour, 1 per channel for the float colour.
    EXPECT_EQ(resource->m_colorU32.GetMinimumValue(), oxa::ColorPacked(0u));
    EXPECT_EQ(resource->m_colorF32.GetMaximumValue(), oxa::Color(1, 1, 1, 1));
    // The defaults were still stored as values.
    EXPECT_EQ(resource->m_s32.Get(), 7);
    EXPECT_EQ(resource->m_f32_3.Get(), oxa::Vector3(1, 2, 3));
    oxa::ColorPacked packed;
    resource->m_colorU32.GetData(packed);
    EXPECT_EQ(packed, oxa::ColorPacked(0x11223344u));
}

TEST_F(ParameterFixture, ValidationRecordsHoldEachParametersLimitsAndDefault)
{
    // The fixture has switched the records off, so they are switched on here before the first
    // resource defines its parameters.
    StartWithInfo(true);
    auto resource = Make();
    auto second = Make(); // reads the records of the one class list
    for (TestResource* r : {resource.Get(), second.Get()}) {
        EXPECT_EQ(r->m_s32.GetMinimumValue(), -100);
        EXPECT_EQ(r->m_s32.GetMaximumValue(), 100);
        EXPECT_EQ(r->m_s32.GetDefaultValue(), 7);
        // Index 2 picks -30 from the minima (-10, -20, -30), and index 1 below picks 2 from the
        // defaults (1, 2, 3).
        EXPECT_EQ(r->m_s32_3.GetMinimumValue()[2], -30);
        EXPECT_EQ(r->m_s32_3.GetDefaultValue()[1], 2);
        EXPECT_EQ(r->m_f32.GetMaximumValue(), 1.0f);
        EXPECT_EQ(r->m_f32_3.GetMaximumValue(), oxa::Vector3(9, 9, 9));
        EXPECT_EQ(r->m_matrix.GetDefaultValue(), oxa::Matrix44::Identity);
        EXPECT_EQ(r->m_colorU32.GetDefaultValue(), oxa::ColorPacked(0x11223344u));
        EXPECT_EQ(r->m_colorF32.GetDefaultValue(), oxa::Color(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_EQ(r->m_cull.GetDefaultValue(), uint32_t(orvo::CULLMODE_CW));
        EXPECT_TRUE(r->m_flag.GetDefaultValue());
    }
    // Setters check nothing against the limits.
    resource->m_s32.Set(1000);
    EXPECT_EQ(resource->m_s32.Get(), 1000);
}

// These parameters hold plain values, so a shared and a deep clone both copy the components.
TEST_F(ParameterFixture, CloneValueCopiesEveryComponent)
{
    orvo::S32_3 source3(1, -2, 3);
    orvo::S32_3 target3;
    source3.CloneValue(&target3, orvo::CLONE_SHARED);
    int32_t a, b, c;
    target3.Get(a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 3);

    orvo::S32_4 source4(5, 6, 7, 8);
    orvo::S32_4 target4(0, 0, 0, 0);
    Recorder<const int32_t*> slot;
    slot.Connect(target4.m_signal);
    source4.CloneValue(&target4, orvo::CLONE_DEEP);
    int32_t values[4];
    target4.GetData(values);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[3], 8);
    // Cloning writes the target without announcing, unlike Set.
    EXPECT_EQ(slot.m_count, 0);

    orvo::F32_3x3 matrixSource(1, 2, 3, 4, 5, 6, 7, 8, 9);
    orvo::F32_3x3 matrixTarget;
    matrixSource.CloneValue(&matrixTarget, orvo::CLONE_DEEP);
    float m[9];
    // Get returns the nine elements in the order the constructor took them, so m[5] is the sixth
    // argument, 6.
    matrixTarget.Get(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[5], 6.0f);
    EXPECT_EQ(m[8], 9.0f);
}

// The question goes through the base class pointer, so each class has to answer with its own code.
TEST(ParameterTypeCodes, EachClassAnswersItsCode)
{
    struct Case {
        const orvo::Parameter* parameter;
        uint32_t code;
    };
    orvo::S32 s32;
    orvo::S32_2 s32_2;
    orvo::S32_3 s32_3;
    orvo::S32_4 s32_4;
    orvo::F32 f32;
    orvo::F32_2 f32_2;
    orvo::F32_3 f32_3;
    orvo::F32_4 f32_4;
    orvo::F32_2x2 f32_2x2;
    orvo::F32_3x3 f32_3x3;
    orvo::F32_4x4 f32_4x4;
    orvo::COLOR_F32_4 colorF;
    orvo::COLOR_U32 colorU;
    orvo::TEXTUREOP op;
    orvo::BOOL flag;
    orvo::COLOR_U32_PTR colorUPtr;
    orvo::COLOR_F32_4_PTR colorFPtr;
    // The codes are written as plain numbers rather than named constants, so a renumbering shows
    // up here. The table holds no row for 13 or 16.
    const Case cases[] = {{&s32, 0},     {&s32_2, 1},    {&s32_3, 2},   {&s32_4, 3},     {&f32, 4},      {&f32_2, 5},
                          {&f32_3, 6},   {&f32_4, 7},    {&f32_2x2, 8}, {&f32_3x3, 9},   {&f32_4x4, 10}, {&colorF, 11},
                          {&colorU, 12}, {&op, 14},      {&flag, 15},   {&colorUPtr, 17}, {&colorFPtr, 18}};
    for (const Case& test : cases)
        EXPECT_EQ(test.parameter->GetParameterType(), test.code);
}

} // namespace
} // namespace orvo_test
