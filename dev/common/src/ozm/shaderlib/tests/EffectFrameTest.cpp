/*
 * Checks the two-texture effect as a managed resource: its factory registration, its test for
 * whether a parameter lies in an object, and its copying. The parameter list is static and shared
 * by the whole class, so the tests watch the list's state beside that of single objects. A copy
 * has to take over values while keeping its own parameter members, because a critical change is
 * reported to the effect that owns the member.
 */
#include "ShaderLibFixture.h"

#include <orvo/ResourceParameterizedFactory.h>

namespace ozm_shaderlib_test {
namespace {

using Effect2 = ozm_shaderlib::EffectMultiTexture_2Texture;
using EffectFrameTest = ShaderLibFixture;

// Unregister has two effects to undo, the factory entry and the initialized class list, so both
// are checked before and after it.
TEST_F(EffectFrameTest, RegisterAndUnregisterGoThroughTheFactory)
{
    EXPECT_EQ(Effect2::ClassID(), 0x457005B1u);
    EXPECT_STREQ(Effect2::GetEditionClassName(), "EffectMultiTexture_2Texture");
    Effect2::Register(false);
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(Effect2::ClassID()));
    oxa::RefPtr<orvo::ResourceParameterized> made = orvo::ResourceParameterizedFactory::Create(Effect2::ClassID());
    ASSERT_NE(made.Get(), nullptr);
    EXPECT_TRUE(Effect2::ms_parameterList.IsInitialized());
    Effect2::Unregister();
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(Effect2::ClassID()));
    EXPECT_FALSE(Effect2::ms_parameterList.IsInitialized());
}

TEST_F(EffectFrameTest, OnlyTheObjectsOwnBytesHoldItsParameters)
{
    oxa::RefPtr<Effect2> effect = Make<Effect2>();
    oxa::RefPtr<Effect2> other = Make<Effect2>();
    EXPECT_TRUE(effect->IsParameterInInstance(&effect->m_material.m_emitted));
    EXPECT_TRUE(effect->IsParameterInInstance(&effect->m_texCoordMode[1]));
    EXPECT_FALSE(effect->IsParameterInInstance(&other->m_material.m_emitted));
    EXPECT_FALSE(effect->IsParameterInInstance(nullptr));
    // One past the object's last byte: the range test must treat its upper bound as exclusive.
    const auto* pastEnd = reinterpret_cast<const orvo::Parameter*>(reinterpret_cast<const char*>(effect.Get()) +
                                                                   sizeof(Effect2));
    EXPECT_FALSE(effect->IsParameterInInstance(pastEnd));
    // Every parameter the class lists lies inside the instance.
    orvo::ParameterList* list = effect->GetParameterList();
    for (uint32_t i = 0; i < list->GetParamNb(); ++i)
        EXPECT_TRUE(effect->IsParameterInInstance(list->GetParameter(i, effect.Get()))) << i;
}

TEST_F(EffectFrameTest, ACopyOwnsItsParametersAndCopiesValuesOnly)
{
    // Held as a raw pointer so that the source can be released by hand while the copy is still in
    // use.
    auto* source = static_cast<Effect2*>(Effect2::Create());
    source->m_lighting.Set(false);
    source->m_uvChannel[1].Set(3);
    source->m_material.m_emitted.Set(oxa::ColorPacked(0x12, 0x34, 0x56, 0x78));
    source->m_colorOp[0].Set(orvo::TEXTUREOP_ADD);
    oxa::Matrix44 doubled = oxa::Matrix44::Identity;
    doubled.m[0] = 2.0f;
    source->m_texCoordMatrix[0].Set(doubled);
    // Set before the copy is made, so the later IsCritical check shows that this mark is not
    // copied with the values.
    source->m_twoSided.SetCritical();
    // Taken before copying; a copy constructor that listed the parameters again would make the
    // shared list grow.
    const uint32_t entries = Effect2::ms_parameterList.GetParamNb();

    auto* copy = new Effect2(*source);
    EXPECT_EQ(Effect2::ms_parameterList.GetParamNb(), entries);
    EXPECT_FALSE(copy->m_lighting.Get());
    EXPECT_EQ(copy->m_uvChannel[1].Get(), 3);
    uint32_t emitted = 0;
    copy->m_material.m_emitted.Get(emitted);
    EXPECT_EQ(emitted, oxa::ColorPacked(0x12, 0x34, 0x56, 0x78).GetValue());
    EXPECT_EQ(copy->m_colorOp[0].Get(), orvo::TEXTUREOP_ADD);
    EXPECT_EQ(copy->m_texture[0].Get(), source->m_texture[0].Get());
    EXPECT_EQ(copy->m_texCoordMatrix[0].Get().m[0], 2.0f);
    EXPECT_FALSE(copy->m_twoSided.IsCritical());

    // A critical change of the copy tells the copy, never the source, also
    // once the source is gone.
    source->SetClean();
    // With both clean, a NeedsCompile that turns true can only come from the change that follows.
    copy->SetClean();
    copy->m_twoSided.SetCritical();
    copy->m_twoSided.Set(true);
    EXPECT_TRUE(copy->NeedsCompile());
    EXPECT_FALSE(source->NeedsCompile());
    source->Release();
    // The source has been released, so a member still tied to it would report this change to the
    // wrong object.
    copy->m_twoSided.Set(false);

    // Assignment copies values onto members that stay the target's.
    oxa::RefPtr<Effect2> target = Make<Effect2>();
    *target = *copy;
    // A new effect starts with lighting on, so false here can only have come through the
    // assignment.
    EXPECT_FALSE(target->m_lighting.Get());
    EXPECT_TRUE(target->IsParameterInInstance(&target->m_lighting));
    copy->Release();
}

TEST_F(EffectFrameTest, ACopyLeavesAClearedClassListAlone)
{
    oxa::RefPtr<Effect2> source = Make<Effect2>();
    Effect2::ms_parameterList.ClearParameterList();
    Effect2 copy(*source);
    EXPECT_FALSE(Effect2::ms_parameterList.IsInitialized());
    EXPECT_EQ(Effect2::ms_parameterList.GetParamNb(), 0u);
    // Defaults still reach the copy's own members.
    EXPECT_EQ(copy.m_uvChannel[0].Get(), 1);
}

} // namespace
} // namespace ozm_shaderlib_test
