// The library's start and stop: the registration table against the
// published list of classes, the counted Init and Shutdown, creation through
// the factory and through Create, and the class lists filled once per start.

#include "BuiltInEffectFixture.h"

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>
#include <orvo_shaderlib/ShaderLoader.h>

#include <orvo/Effect.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace orvo_shader_test {
namespace {

// One expected row: the id that resource files store and the name that must go with it. Both are
// written out here by hand, so a changed id or name in the library's table shows up as a
// difference.
struct PublishedClass {
    uint32_t classID;
    const char* name;
};

// Every class the library registers, in registration order. Classes are
// published by id and name: resource files store the id.
const PublishedClass kPublished[] = {
    {0x42700115u, "EffectFixedPipe_1Pass_1Stage"},
    {0x42700116u, "EffectFixedPipe_1Pass_2Stage"},
    {0x42700117u, "EffectFixedPipe_1Pass_3Stage"},
    {0x42700118u, "EffectFixedPipe_1Pass_4Stage"},
    {0x42700119u, "EffectFixedPipe_2Pass_1Stage"},
    {0x4270011Au, "EffectFixedPipe_2Pass_2Stage"},
    {0x4270011Bu, "EffectFixedPipe_2Pass_3Stage"},
    {0x4270011Cu, "EffectFixedPipe_2Pass_4Stage"},
    {0x4270011Du, "EffectFixedPipe_3Pass_1Stage"},
    {0x4270011Eu, "EffectFixedPipe_3Pass_2Stage"},
    {0x4270011Fu, "EffectFixedPipe_3Pass_3Stage"},
    {0x42700120u, "EffectFixedPipe_3Pass_4Stage"},
    {0x42700121u, "EffectFixedPipe_4Pass_1Stage"},
    {0x42700122u, "EffectFixedPipe_4Pass_2Stage"},
    {0x42700123u, "EffectFixedPipe_4Pass_3Stage"},
    {0x42700124u, "EffectFixedPipe_4Pass_4Stage"},
    {0x4270010Cu, "Effect no texture"},
    {0x4270010Du, "Effect 1 texture modulate"},
    {0x416003A8u, "Effect color blend 2 textures"},
    {0x4C100007u, "Effect color blend lightmap 1"},
    {0x416003A9u, "Effect color blend lightmap 2"},
    {0x416003AAu, "Effect color blend lightmap 3"},
    {0x4C10000Au, "Sky with 2 textures scrolling"},
    {0x42700145u, "Effect bump with base texture"},
    {0x42700147u, "Effect bump luminance with base texture"},
    {0x42700148u, "base texture + diffuse bump + specular bump"},
    {0x4270014Au, "Effect dot3 bump with base texture"},
    {0x45700569u, "Sky with 3 textures scrolling"},
    {0x4570056Bu, "Simulated shadows of the sky's clouds"},
    {0x41600348u, "Front to back transparence"},
    {0x4570059Bu, "EffectMultiTexture_1Texture"},
    {0x4570059Cu, "EffectMultiTexture_2Texture"},
    {0x4570059Du, "EffectMultiTexture_3Texture"},
    {0x4570059Eu, "EffectMultiTexture_4Texture"},
};

// Reads the ids from the library's own table and not from kPublished, so the tests that use it
// cover whatever rows are registered at present. The result is a copy in table order.
std::vector<uint32_t> RegisteredIds()
{
    std::vector<uint32_t> ids;
    for (const orvo_shader::EffectRegistration& row : orvo_shader::GetEffectRegistrations())
        ids.push_back(row.m_classID);
    return ids;
}

using RegistrationTest = BuiltInEffectFixture;

// Walks the table and the published list side by side with one cursor that only moves forward. The
// table may leave out published classes, but it may not add, repeat or reorder any.
TEST_F(RegistrationTest, EveryRowIsAPublishedClassInThePublishedOrder)
{
    // Index of the first published row not yet matched. If the table began with 0x4270010C, the
    // cursor would run from 0 to 16, match there and go on from 17.
    std::size_t next = 0;
    for (const orvo_shader::EffectRegistration& row : orvo_shader::GetEffectRegistrations()) {
        // Skips published classes that the table does not hold. A row that is unknown, repeated or
        // too early finds no match ahead and drives the cursor to the end of the list.
        while (next < std::size(kPublished) && kPublished[next].classID != row.m_classID)
            ++next;
        // Has to stop the test, because the next line indexes kPublished with the cursor.
        ASSERT_LT(next, std::size(kPublished)) << std::hex << row.m_classID << " is unknown or out of order";
        EXPECT_STREQ(row.m_name, kPublished[next].name);
        // Steps past the match, so a second row with the same id cannot match the same entry
        // again.
        ++next;
    }
    // The classes built so far are all there.
    const std::vector<uint32_t> ids = RegisteredIds();
    // The loop above would pass on an empty table, so these five ids are asked for by value.
    for (uint32_t id : {0x4270010Cu, 0x4270010Du, 0x416003A8u, 0x4C100007u, 0x41600348u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << std::hex << id;
}

// Makes each registered class by id alone, as a loader of stored ids would, and compares the
// instance with its row. The second half looks for the same ids in the factory's listings.
TEST_F(RegistrationTest, EveryClassIsMadeByTheFactoryUnderItsIdAndListedForNoTool)
{
    for (const orvo_shader::EffectRegistration& row : orvo_shader::GetEffectRegistrations()) {
        oxa::RefPtr<orvo::ResourceParameterized> made = MakeById(row.m_classID);
        // Stops here on null, since the following checks dereference the instance.
        ASSERT_NE(made.Get(), nullptr) << std::hex << row.m_classID;
        EXPECT_EQ(made->GetClassID(), row.m_classID);
        // Ties the instance to the parameter list named in its row, so a row that pairs an id with
        // another class's list fails.
        EXPECT_EQ(made->GetParameterList(), row.m_parameterList);
        EXPECT_NE(dynamic_cast<orvo::Effect*>(made.Get()), nullptr);
        // A deep clone is made again through the factory, with the same class.
        oxa::RefPtr<orvo::Resource> clone(made->Clone(orvo::CLONE_DEEP));
        ASSERT_NE(clone.Get(), nullptr);
        // The clone comes back as a plain Resource; the cast down gives access to its class id,
        // which must equal the id of the row and not merely that of some effect.
        EXPECT_EQ(static_cast<orvo::ResourceParameterized*>(clone.Get())->GetClassID(), row.m_classID);
    }
    // Goes through three listing categories. A listing may hold classes of other libraries; it
    // fails only if it holds an id from this library's table.
    for (uint32_t category : {0u, 1u, 2u}) {
        orvo::ResourceParameterizedFactory::InfoVector* listing =
            orvo::ResourceParameterizedFactory::CreateVectorOfResourceInfo(category);
        ASSERT_NE(listing, nullptr);
        const std::vector<uint32_t> ids = RegisteredIds();
        for (const orvo::ResourceParameterizedFactory::Info& info : *listing)
            EXPECT_EQ(std::find(ids.begin(), ids.end(), info.m_classID), ids.end()) << std::hex << info.m_classID;
        // The listing was created by the factory and is handed back to it, once for each category.
        orvo::ResourceParameterizedFactory::DestroyVectorOfResourceInfo(listing);
    }
}

// Follows the count from 2 to 1 to 0 and checks the factory at the last two steps.
TEST_F(RegistrationTest, OnlyTheFirstInitRegistersAndOnlyTheLastShutdownUnregisters)
{
    const uint32_t id = orvo_shader::Effect_0Tex::kClassID;
    orvo_shader::Init();
    // One Init in the test gives 2, so the fixture has already made the first one.
    EXPECT_EQ(orvo_shader::GetInitCount(), 2);
    orvo_shader::Shutdown();
    // The count is now 1: the inner pair of Init and Shutdown must leave the classes registered
    // for the outer user.
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(id));
    EXPECT_NE(MakeById(id).Get(), nullptr);
    orvo_shader::Shutdown();
    EXPECT_EQ(orvo_shader::GetInitCount(), 0);
    // At a count of 0 each id of the table must be gone from the factory, not just the one tried
    // above.
    for (uint32_t registered : RegisteredIds())
        EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(registered)) << std::hex << registered;
    // An id that is no longer registered yields null from the factory.
    EXPECT_EQ(MakeById(id).Get(), nullptr);
}

// A Shutdown too many must leave the count at 0. If it fell to -1, the next Init would bring it
// only to 0 and would not count as the first one.
TEST_F(RegistrationTest, AnUnmatchedShutdownIsReportedOnceAndTheNextInitStillRegisters)
{
    // Uses up the fixture's own Init, so the next call has no partner.
    orvo_shader::Shutdown();
    {
        // The silencing and the capture last only for this block; the Init further down runs with
        // normal reporting.
        const SilentQueries silent;
        oxa::test::DebuggerCapture reports;
        orvo_shader::Shutdown();
        EXPECT_EQ(orvo_shader::GetInitCount(), 0);
        EXPECT_TRUE(reports.Contains("orvo_shader::Shutdown without a matching orvo_shader::Init"));
        // The expected text must be the only message, so a second report from the same call fails
        // the test.
        EXPECT_EQ(reports.MessageCount(), 1u);
    }
    orvo_shader::Init();
    EXPECT_EQ(orvo_shader::GetInitCount(), 1);
    for (uint32_t registered : RegisteredIds())
        EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(registered)) << std::hex << registered;
}

// The parameter list is static and shared by all instances of the class. The test follows it from
// empty, through the first and second instance, to a restart of the library.
TEST_F(RegistrationTest, TheFirstInstanceFillsTheClassListOnceAndAgainAfterARestart)
{
    orvo::ParameterList& list = orvo_shader::Effect_1Tex_Modulate::ms_parameterList;
    // Holds only while no instance of this class has been made since the last Init, so it must
    // come before Make.
    EXPECT_FALSE(list.IsInitialized());
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> first = Make<orvo_shader::Effect_1Tex_Modulate>();
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_TRUE(list.IsInitialized());
    EXPECT_EQ(list.GetParamNb(), 13u);
    // Differs from the default of 1, so the second instance can show that values belong to the
    // instance and not to the shared list.
    first->m_texCoordId.Set(3);

    // A second instance adds nothing, yet starts with every default and owns
    // its own members.
    oxa::RefPtr<orvo::ResourceParameterized> second = MakeById(orvo_shader::Effect_1Tex_Modulate::kClassID);
    // Still 13 and not 26: the constructor of a later instance must not add the parameters again.
    EXPECT_EQ(list.GetParamNb(), 13u);
    auto* effect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(second.Get());
    EXPECT_EQ(effect->m_texCoordId.Get(), 1);
    // The list turns an index into a member of the object passed in. Index 9 of the second object
    // is its own m_texture, and index 10 of the first is its own m_texCoordId.
    EXPECT_EQ(list.GetParameter(9, second.Get()), &effect->m_texture);
    EXPECT_EQ(list.GetParameter(10, first.Get()), &first->m_texCoordId);

    // Shutdown empties the list; the first instance after the next Init
    // fills it again, and the instances still alive are untouched.
    orvo_shader::Shutdown();
    EXPECT_FALSE(list.IsInitialized());
    EXPECT_EQ(list.GetParamNb(), 0u);
    EXPECT_EQ(first->m_texCoordId.Get(), 3);
    orvo_shader::Init();
    // Filling starts from an empty list here, so the count returns to 13.
    oxa::RefPtr<orvo::ResourceParameterized> third = MakeById(orvo_shader::Effect_1Tex_Modulate::kClassID);
    EXPECT_TRUE(list.IsInitialized());
    EXPECT_EQ(list.GetParamNb(), 13u);
}

// Treats the instance as a range of addresses that includes its first byte and excludes the one
// just past its end.
TEST_F(RegistrationTest, EveryEffectTellsWhetherAParameterLiesInsideIt)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> effect = Make<orvo_shader::Effect_ColorBlend2Textures>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> other = Make<orvo_shader::Effect_ColorBlend2Textures>();
    EXPECT_TRUE(effect->IsParameterInInstance(&effect->m_material.m_emitted));
    EXPECT_TRUE(effect->IsParameterInInstance(&effect->m_addressV1));
    // The same member of another object of the same class lies outside, so the answer depends on
    // the address and not on the parameter's type.
    EXPECT_FALSE(effect->IsParameterInInstance(&other->m_addressV1));
    EXPECT_FALSE(effect->IsParameterInInstance(nullptr));
    // One past the object, the first address that no longer belongs to it. No parameter exists
    // there; only the address serves as input.
    const auto* end = reinterpret_cast<const orvo::Parameter*>(effect.Get() + 1);
    EXPECT_FALSE(effect->IsParameterInInstance(end));
    // One byte before the object, for the lower bound.
    const auto* below = reinterpret_cast<const orvo::Parameter*>(reinterpret_cast<const char*>(effect.Get()) - 1);
    EXPECT_FALSE(effect->IsParameterInInstance(below));
}

// Effects share one compiler front end for the process. Creating one only makes it current for the
// effect, and destroying it leaves it in place.
TEST_F(RegistrationTest, EveryEffectCompilesThroughTheProcessCompilerAndGivesNothingBack)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> plain = Make<orvo_shader::Effect_0Tex>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    EXPECT_EQ(plain->GetCurrentCompilerFrontEnd(), nullptr);
    orvo::CompilerFrontEnd* frontEnd = plain->CreateCompilerFrontEnd();
    EXPECT_EQ(frontEnd, orvo::CompilerFrontEndVersion1::GetCompilerInstance());
    EXPECT_EQ(plain->GetCurrentCompilerFrontEnd(), frontEnd);
    plain->DestroyCompilerFrontEnd(frontEnd);
    // Still set after DestroyCompilerFrontEnd, which shows that the call does not release the
    // shared instance.
    EXPECT_EQ(plain->GetCurrentCompilerFrontEnd(), frontEnd);
    EXPECT_EQ(lightmap->CreateCompilerFrontEnd(), frontEnd);
    // The name reported is that of the base class, not of the derived effect.
    EXPECT_STREQ(lightmap->GetClassName(), "orvo::Effect");
}

TEST_F(RegistrationTest, TheShaderLoaderOfThisBuildLoadsNothing)
{
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderHLSLFromFile("/common/shader/ps.hlsl", "main"), nullptr);
    // Called with nothing loaded before it, so Shutdown must cope with that state.
    orvo_shaderloader::Shutdown();
}

} // namespace
} // namespace orvo_shader_test
