// The identity, members and parameter lists of the multi-lightmap blends,
// the skies and the bump effects, against their tables.

#include "CompiledEffectFixture.h"

#include <orvo_shaderlib/Module.h>

#include <orvo/ResourceParameterizedFactory.h>

#include <base/Matrix22.h>

#include <algorithm>
#include <functional>
#include <string>

namespace orvo_shader_test {
namespace {

using P = orvo::Parameter;

// One entry of a class list as the tables give it; `persistence` is the
// value of the definition (0 is recorded as persistent).
struct ClassRow {
    // Compared character by character with the recorded name, so doubled spaces and the case of
    // "id" or "ID" count.
    const char* m_name;
    // The id does not follow the position in the list. Sky2Layers, for example, lists its texture,
    // set and matrix entries as 4, 8, 6, 5, 9, 7.
    uint32_t m_id;
    P::EnumType m_type;
    uint32_t m_persistence;
    P::GuiType m_gui;
};

// These four are patterns without a name or id. They must go through Named before they can serve
// as an expected row.
const ClassRow kTexture = {nullptr, 0, P::PARAMETERTYPE_TEXREF, 1, P::GUITYPE_TEXTURE};
const ClassRow kTexCoordId = {nullptr, 0, P::PARAMETERTYPE_S32, 0, P::GUITYPE_DEFAULT};
const ClassRow kEnum = {nullptr, 0, P::PARAMETERTYPE_ENUM, 0, P::GUITYPE_ENUM};
const ClassRow kColor = {nullptr, 0, P::PARAMETERTYPE_COLOR_U32, 1, P::GUITYPE_COLOR};

// Takes the pattern by value, so filling in the copy leaves the shared constant untouched.
ClassRow Named(ClassRow kind, const char* name, uint32_t id)
{
    kind.m_name = name;
    kind.m_id = id;
    return kind;
}

// The six material entries open the list of each class that has a material. Their ids step by
// 0x10000000 and so stay clear of the small ids that the effects give their own parameters. The
// order must match MaterialMembers.
std::vector<ClassRow> Material()
{
    return {{"StdMat - Emitted  color", 0x10000000u, P::PARAMETERTYPE_COLOR_U32, 1, P::GUITYPE_COLOR},
            {"StdMat - Ambient  color", 0x20000000u, P::PARAMETERTYPE_COLOR_U32, 1, P::GUITYPE_COLOR},
            {"StdMat - Diffuse  color", 0x30000000u, P::PARAMETERTYPE_COLOR_U32, 1, P::GUITYPE_COLOR},
            {"StdMat - Specular color", 0x40000000u, P::PARAMETERTYPE_COLOR_U32, 1, P::GUITYPE_COLOR},
            {"StdMat - Specular exponent", 0x50000000u, P::PARAMETERTYPE_F32, 1, P::GUITYPE_DEFAULT},
            {"StdMat - Alpha value", 0x60000000u, P::PARAMETERTYPE_F32, 1, P::GUITYPE_DEFAULT}};
}

// Takes three consecutive ids: a first id of 7 gives source 7, destination 8 and operation 9.
std::vector<ClassRow> OutputBlend(uint32_t firstId)
{
    return {Named(kEnum, "output blend src factor", firstId), Named(kEnum, "output blend dst factor", firstId + 1),
            Named(kEnum, "output blend operation", firstId + 2)};
}

// Joins the parts in the order given, which is the expected list order. The overload further down
// does the same for member pointers, so rows and members can be put together from matching parts.
std::vector<ClassRow> JoinClassRows(std::initializer_list<std::vector<ClassRow>> parts)
{
    std::vector<ClassRow> rows;
    for (const std::vector<ClassRow>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// Returns addresses inside the given material, so the result is usable only while the instance
// that owns it is alive.
std::vector<const P*> MaterialMembers(const orvo::MATERIAL& m)
{
    return {&m.m_emitted, &m.m_ambient, &m.m_diffuse, &m.m_specular, &m.m_specularExponent, &m.m_alpha};
}

// The element type of the parts selects between this overload and the one for rows.
std::vector<const P*> JoinClassRows(std::initializer_list<std::vector<const P*>> parts)
{
    std::vector<const P*> members;
    for (const std::vector<const P*>& part : parts)
        members.insert(members.end(), part.begin(), part.end());
    return members;
}

// A class under test: how to make one, its identity, its list and the
// members that list must name, in list order.
struct ClassCase {
    const char* m_label;
    // Makes a new instance on each call. The tests need two at once to tell what is shared by the
    // class from what belongs to one instance.
    std::function<oxa::RefPtr<orvo::Effect>()> m_make;
    uint32_t m_classId;
    // Matched against the name in the library's registration row and not against GetClassName,
    // which returns "orvo::Effect" for each of these classes.
    const char* m_edition;
    uint32_t m_version;
    std::vector<ClassRow> m_rows;
    // Gives the addresses of the members inside the instance passed in. Entry i must belong to row
    // i of m_rows.
    std::function<std::vector<const P*>(orvo::Effect&)> m_members;
};

// Hides the concrete class behind orvo::Effect, so classes of different types fit in one table and
// can be run through one loop.
template <class E>
std::function<oxa::RefPtr<orvo::Effect>()> Maker()
{
    return [] { return oxa::RefPtr<orvo::Effect>(static_cast<E*>(E::Create())); };
}

// Accepts a plain function pointer, so the lambdas passed in must capture nothing. E is named at
// each call, which lets the lambda convert.
template <class E>
std::function<std::vector<const P*>(orvo::Effect&)> Members(std::vector<const P*> (*list)(const E&))
{
    // The downcast is not checked at run time: the instance has to come from the m_make of the
    // same ClassCase.
    return [list](orvo::Effect& effect) { return list(static_cast<const E&>(effect)); };
}

// Puts the lightmap members in the order of lightmapRows: six for the material, three for the
// blend, three for the base texture, then two per map and the coordinate id. That makes 17 entries
// for two maps and 19 for three.
std::vector<const P*> LightmapMembers(const orvo::MATERIAL& material, const orvo::OUTPUTBLENDARG& src,
                                      const orvo::OUTPUTBLENDARG& dst, const orvo::OUTPUTBLENDOP& op,
                                      const orvo::TEXREF& base, const orvo::TEXTUREADDRESSMODE& u,
                                      const orvo::TEXTUREADDRESSMODE& v, std::vector<const P*> maps,
                                      const orvo::S32& id)
{
    return JoinClassRows({MaterialMembers(material), {&src, &dst, &op, &base, &u, &v}, maps, {&id}});
}

// Builds the expected table afresh on each call. In each case the rows and the member list are
// written separately but must agree entry by entry, so a parameter added to one has to be added to
// the other at the same place.
std::vector<ClassCase> Cases()
{
    std::vector<ClassCase> cases;

    // Works for up to three maps, since the name arrays inside hold three entries each.
    const auto lightmapRows = [](uint32_t count) {
        std::vector<ClassRow> maps;
        const char* textures[] = {"lightmap texture 1", "lightmap texture 2", "lightmap texture 3"};
        const char* factors[] = {"lightmap 1 blend factor", "lightmap 2 blend factor", "lightmap 3 blend factor"};
        for (uint32_t i = 0; i < count; ++i) {
            // Texture and factor ids alternate: map 1 takes 5 and 6, map 2 takes 7 and 8, map 3
            // takes 9 and 10.
            maps.push_back(Named(kTexture, textures[i], 5 + 2 * i));
            maps.push_back(Named(kColor, factors[i], 6 + 2 * i));
        }
        // The ids after the maps move with the count. Two maps give 9 for the coordinate id and 10
        // and 11 for the address modes; three give 11, 12 and 13. The address modes are still
        // listed before the maps, so ids do not rise along the list.
        return JoinClassRows({Material(), OutputBlend(1),
                     {Named(kTexture, "base texture", 4), Named(kEnum, "base texture's address mode U", 2 * count + 6),
                      Named(kEnum, "base texture's address mode V", 2 * count + 7)},
                     maps, {Named(kTexCoordId, "texture coordinate id", 2 * count + 5)}});
    };
    cases.push_back({"ColorBlendLightmap2", Maker<orvo_shader::Effect_ColorBlendLightmap2>(), 0x416003A9u,
                     "Effect color blend lightmap 2", 3, lightmapRows(2),
                     Members<orvo_shader::Effect_ColorBlendLightmap2>([](const orvo_shader::Effect_ColorBlendLightmap2& e) {
                         return LightmapMembers(e.m_material, e.m_blendSrc, e.m_blendDst, e.m_blendOp,
                                                e.m_baseTexture, e.m_addressU, e.m_addressV,
                                                {&e.m_lightmapTexture1, &e.m_lightmapBlendFactor1,
                                                 &e.m_lightmapTexture2, &e.m_lightmapBlendFactor2},
                                                e.m_texCoordId);
                     })});
    cases.push_back({"ColorBlendLightmap3", Maker<orvo_shader::Effect_ColorBlendLightmap3>(), 0x416003AAu,
                     "Effect color blend lightmap 3", 3, lightmapRows(3),
                     Members<orvo_shader::Effect_ColorBlendLightmap3>([](const orvo_shader::Effect_ColorBlendLightmap3& e) {
                         return LightmapMembers(e.m_material, e.m_blendSrc, e.m_blendDst, e.m_blendOp,
                                                e.m_baseTexture, e.m_addressU, e.m_addressV,
                                                {&e.m_lightmapTexture1, &e.m_lightmapBlendFactor1,
                                                 &e.m_lightmapTexture2, &e.m_lightmapBlendFactor2,
                                                 &e.m_lightmapTexture3, &e.m_lightmapBlendFactor3},
                                                e.m_texCoordId);
                     })});

    // Another pattern to be completed by Named, needed only by the sky with two layers.
    const ClassRow matrix = {nullptr, 0, P::PARAMETERTYPE_F32_4x4, 1, P::GUITYPE_DEFAULT};
    // The ids are grouped by kind, textures 4 and 5, matrices 6 and 7, sets 8 and 9, while the
    // list goes layer by layer.
    cases.push_back({"Sky2Layers", Maker<orvo_shader::Effect_Sky2Layers>(), 0x4C10000Au, "Sky with 2 textures scrolling", 3,
                     JoinClassRows({OutputBlend(1),
                           {Named(kTexture, "Base texture", 4),
                            Named(kTexCoordId, "Base texture's texture coordinate id", 8),
                            Named(matrix, "Base texture coordinate matrix", 6),
                            Named(kTexture, "First layer over base texture", 5),
                            Named(kTexCoordId, "First layer's texture coordinate id", 9),
                            Named(matrix, "Layer1 texture coordinate matrix", 7)}}),
                     Members<orvo_shader::Effect_Sky2Layers>([](const orvo_shader::Effect_Sky2Layers& e) -> std::vector<const P*> {
                         // The lambda states its return type because a braced list alone gives the
                         // compiler nothing to deduce one from. The lambdas that return a
                         // function's result can do without.
                         return {&e.m_blendSrc,         &e.m_blendDst,           &e.m_blendOp,
                                 &e.m_baseTexture,      &e.m_baseTexCoordId,     &e.m_baseTexCoordMatrix,
                                 &e.m_layer1Texture,    &e.m_layer1TexCoordId,   &e.m_layer1TexCoordMatrix};
                     })});
    // No coordinate matrix is listed here, although the class has three of them. The last test of
    // this suite covers those.
    cases.push_back({"Sky3Layers", Maker<orvo_shader::Effect_Sky3Layers>(), 0x45700569u, "Sky with 3 textures scrolling", 2,
                     JoinClassRows({OutputBlend(1),
                           {Named(kTexture, "Base texture", 4),
                            Named(kTexCoordId, "Base texture's texture coordinate ID", 7),
                            Named(kTexture, "First layer over base texture", 5),
                            Named(kTexCoordId, "First layer's texture coordinate ID", 8),
                            Named(kTexture, "Second layer over base texture", 6),
                            Named(kTexCoordId, "Second layer's texture coordinate ID", 9)}}),
                     Members<orvo_shader::Effect_Sky3Layers>([](const orvo_shader::Effect_Sky3Layers& e) -> std::vector<const P*> {
                         return {&e.m_blendSrc,      &e.m_blendDst,         &e.m_blendOp,
                                 &e.m_baseTexture,   &e.m_baseTexCoordId,   &e.m_layer1Texture,
                                 &e.m_layer1TexCoordId, &e.m_layer2Texture, &e.m_layer2TexCoordId};
                     })});
    // Listed ids run 4, 8, 5, 9, 7, so id 6 does not occur in this list.
    cases.push_back({"SkyShadows", Maker<orvo_shader::Effect_SkyShadows>(), 0x4570056Bu, "Simulated shadows of the sky's clouds", 2,
                     JoinClassRows({OutputBlend(1),
                           {Named(kTexture, "Shadow mask", 4),
                            Named(kTexCoordId, "Shadow mask texture coordinate id", 8),
                            Named(kTexture, "Shadow map", 5),
                            Named(kTexCoordId, "Shadow map texture coordinate id", 9),
                            {"Debug mode showing only shadow mask", 7, P::PARAMETERTYPE_BOOL, 0, P::GUITYPE_BOOL}}}),
                     Members<orvo_shader::Effect_SkyShadows>([](const orvo_shader::Effect_SkyShadows& e) -> std::vector<const P*> {
                         return {&e.m_blendSrc,   &e.m_blendDst,           &e.m_blendOp,
                                 &e.m_shadowMask, &e.m_shadowMaskTexCoordId, &e.m_shadowMap,
                                 &e.m_shadowMapTexCoordId, &e.m_debugMaskOnly};
                     })});

    // The V address mode always follows the U mode: base(10, 12) gives ids 1, 10, 12 and 13 in
    // list order.
    const auto base = [](uint32_t texCoordId, uint32_t addressU) {
        return std::vector<ClassRow>{Named(kTexture, "base texture", 1),
                                Named(kTexCoordId, "base texture's texture coordinate id", texCoordId),
                                Named(kEnum, "base texture's address mode U", addressU),
                                Named(kEnum, "base texture's address mode V", addressU + 1)};
    };
    // The name is the same in each class that uses this row, so `with` changes only the id. The
    // luminance pattern below has no name, because it serves both scale and offset, and goes
    // through Named.
    const ClassRow bumpMatrix = {"bump matrix", 0, P::PARAMETERTYPE_F32_2x2, 1, P::GUITYPE_DEFAULT};
    const ClassRow luminance = {nullptr, 0, P::PARAMETERTYPE_F32, 1, P::GUITYPE_DEFAULT};
    // An enumeration with persistence 1, unlike kEnum with 0, so kEnum cannot be used for this row
    // or the next.
    const ClassRow envOp = {"env color op", 0, P::PARAMETERTYPE_ENUM, 1, P::GUITYPE_ENUM};
    const ClassRow envMode = {"env tex coord mode", 0, P::PARAMETERTYPE_ENUM, 1, P::GUITYPE_ENUM};
    const auto with = [](ClassRow row, uint32_t id) {
        row.m_id = id;
        return row;
    };
    // Taken together the effect's own ids fill 1 to 13 without a gap: base texture 1, bump 2,
    // environment 3, matrix 4, operation 5, mode 6, blend 7 to 9, sets 10 and 11, address modes 12
    // and 13.
    cases.push_back({"BumpWithBase", Maker<orvo_shader::Effect_BumpWithBase>(), 0x42700145u, "Effect bump with base texture", 3,
                     JoinClassRows({Material(), base(10, 12),
                           {Named(kTexture, "bump texture (dUdV)", 2),
                            Named(kTexCoordId, "bump texture's texture coordinate id", 11),
                            Named(kTexture, "env  texture", 3), with(bumpMatrix, 4), with(envOp, 5),
                            with(envMode, 6)},
                           OutputBlend(7)}),
                     Members<orvo_shader::Effect_BumpWithBase>([](const orvo_shader::Effect_BumpWithBase& e) {
                         return JoinClassRows({MaterialMembers(e.m_material),
                                      {&e.m_baseTexture, &e.m_baseTexCoordId, &e.m_baseAddressU, &e.m_baseAddressV,
                                       &e.m_bumpTexture, &e.m_bumpTexCoordId, &e.m_envTexture, &e.m_bumpMatrix,
                                       &e.m_envColorOp, &e.m_envTexCoordMode, &e.m_blendSrc, &e.m_blendDst,
                                       &e.m_blendOp}});
                     })});
    // The luminance scale and offset at 5 and 6 push the later ids up by two compared with
    // BumpWithBase: the blend starts at 9 instead of 7, the sets at 12 instead of 10.
    cases.push_back({"BumpLumWithBase", Maker<orvo_shader::Effect_BumpLumWithBase>(), 0x42700147u,
                     "Effect bump luminance with base texture", 2,
                     JoinClassRows({Material(), base(12, 14),
                           {Named(kTexture, "bump texture (dUdV)", 2),
                            Named(kTexCoordId, "bump texture's texture coordinate id", 13),
                            Named(kTexture, "env  texture", 3), with(bumpMatrix, 4),
                            Named(luminance, "bump luminance scale", 5), Named(luminance, "bump luminance offset", 6),
                            with(envOp, 7), with(envMode, 8)},
                           OutputBlend(9)}),
                     Members<orvo_shader::Effect_BumpLumWithBase>([](const orvo_shader::Effect_BumpLumWithBase& e) {
                         return JoinClassRows({MaterialMembers(e.m_material),
                                      {&e.m_baseTexture, &e.m_baseTexCoordId, &e.m_baseAddressU, &e.m_baseAddressV,
                                       &e.m_bumpTexture, &e.m_bumpTexCoordId, &e.m_envTexture, &e.m_bumpMatrix,
                                       &e.m_bumpLuminanceScale, &e.m_bumpLuminanceOffset, &e.m_envColorOp,
                                       &e.m_envTexCoordMode, &e.m_blendSrc, &e.m_blendDst, &e.m_blendOp}});
                     })});
    // The own ids stop at 7 and the blend starts at 10, so 8 and 9 are not used in this list.
    cases.push_back({"Base_DiffBump_SpecBump", Maker<orvo_shader::Effect_Base_DiffBump_SpecBump>(), 0x42700148u,
                     "base texture + diffuse bump + specular bump", 3,
                     JoinClassRows({Material(), base(13, 15),
                           {Named(kTexture, "bump texture (dUdV)", 2),
                            Named(kTexCoordId, "bump texture's texture coordinate id", 14),
                            Named(kTexture, "diffuse env texture", 3), Named(kTexture, "specular env texture", 4),
                            with(bumpMatrix, 5), Named(luminance, "bump luminance scale", 6),
                            Named(luminance, "bump luminance offset", 7)},
                           OutputBlend(10)}),
                     Members<orvo_shader::Effect_Base_DiffBump_SpecBump>([](const orvo_shader::Effect_Base_DiffBump_SpecBump& e) {
                         return JoinClassRows({MaterialMembers(e.m_material),
                                      {&e.m_baseTexture, &e.m_baseTexCoordId, &e.m_baseAddressU, &e.m_baseAddressV,
                                       &e.m_bumpTexture, &e.m_bumpTexCoordId, &e.m_diffuseEnvTexture,
                                       &e.m_specularEnvTexture, &e.m_bumpMatrix, &e.m_bumpLuminanceScale,
                                       &e.m_bumpLuminanceOffset, &e.m_blendSrc, &e.m_blendDst, &e.m_blendOp}});
                     })});
    // There is no bump matrix or environment texture here. The light direction is listed as a
    // colour with id 3, and the blend follows from 4.
    cases.push_back({"Dot3BumpWithBase", Maker<orvo_shader::Effect_Dot3BumpWithBase>(), 0x4270014Au,
                     "Effect dot3 bump with base texture", 3,
                     JoinClassRows({Material(), base(7, 9),
                           {Named(kTexture, "bump texture (normal map)", 2),
                            Named(kTexCoordId, "bump texture's texture coordinate id", 8),
                            Named(kColor, "direction of the light", 3)},
                           OutputBlend(4)}),
                     Members<orvo_shader::Effect_Dot3BumpWithBase>([](const orvo_shader::Effect_Dot3BumpWithBase& e) {
                         return JoinClassRows({MaterialMembers(e.m_material),
                                      {&e.m_baseTexture, &e.m_baseTexCoordId, &e.m_baseAddressU, &e.m_baseAddressV,
                                       &e.m_bumpTexture, &e.m_bumpTexCoordId, &e.m_lightDirection, &e.m_blendSrc,
                                       &e.m_blendDst, &e.m_blendOp}});
                     })});
    return cases;
}

// Adds nothing to its base and only gives this suite its own name. The tests below run the same
// Cases() table through the parameter lists, the registration and the techniques.
class LayeredEffectTablesTest : public CompiledEffectFixture {};

TEST_F(LayeredEffectTablesTest, EachClassListsItsParametersOnceInTheTablesOrder)
{
    // Called before the instances are made, since the checks below read names, persistence and GUI
    // types through each entry's m_info.
    KeepOptionalInfo();
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.m_label);
        oxa::RefPtr<orvo::Effect> first = c.m_make();
        // The second instance shows that the parameter list is filled once for the class: were it
        // filled again for each instance, the entry count would exceed the rows.
        oxa::RefPtr<orvo::Effect> second = c.m_make();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->GetClassID(), c.m_classId);
        EXPECT_EQ(first->GetVersionNumber(), c.m_version);
        EXPECT_STREQ(first->GetClassName(), "orvo::Effect");
        orvo::ParameterList* list = first->GetParameterList();
        // Both instances must return the same list object, not merely equal lists.
        ASSERT_EQ(list, second->GetParameterList());
        EXPECT_TRUE(list->IsInitialized());
        // The second instance added nothing.
        ASSERT_EQ(list->GetParamNb(), c.m_rows.size());
        // Addresses are taken from the second instance, so the entries must resolve against
        // whichever instance is passed in and not against the one that was made first.
        const std::vector<const P*> members = c.m_members(*second);
        // A case whose rows and members differ in length stops here, before members[i] could run
        // past the end.
        ASSERT_EQ(members.size(), c.m_rows.size());
        for (uint32_t i = 0; i < list->GetParamNb(); ++i) {
            const ClassRow& row = c.m_rows[i];
            SCOPED_TRACE(row.m_name);
            const orvo::ParameterList::Entry* entry = list->GetParameterEntry(i);
            EXPECT_EQ(entry->m_id, row.m_id);
            EXPECT_EQ(entry->m_type, row.m_type);
            // Stops the test before the pointer is followed in the checks after it.
            ASSERT_NE(entry->m_info, nullptr);
            EXPECT_EQ(std::string(entry->m_info->m_name), row.m_name);
            // The definition's value is turned round in the record: persistence 0 must read back
            // as a set flag, and 1 as a cleared one.
            EXPECT_EQ(entry->m_info->m_persistenceFlag, row.m_persistence == 0);
            EXPECT_EQ(entry->m_info->m_guiType, row.m_gui);
            // The entry names the member of that name, in every instance.
            EXPECT_EQ(list->GetParameter(i, second.Get()), members[i]);
            EXPECT_TRUE(second->IsParameterInInstance(members[i]));
            // The same address must be refused by the other instance, so the question is about
            // this very object and not about the class.
            EXPECT_FALSE(first->IsParameterInInstance(members[i]));
        }
    }
}

TEST_F(LayeredEffectTablesTest, TheLibraryRegistersEachClassAtItsPlace)
{
    // Eleven names that must stand next to each other in the registration list in this order. The
    // first and the last have no case in Cases(), so they are checked here by name only.
    const char* const expected[] = {"Effect color blend lightmap 1",
                                    "Effect color blend lightmap 2",
                                    "Effect color blend lightmap 3",
                                    "Sky with 2 textures scrolling",
                                    "Effect bump with base texture",
                                    "Effect bump luminance with base texture",
                                    "base texture + diffuse bump + specular bump",
                                    "Effect dot3 bump with base texture",
                                    "Sky with 3 textures scrolling",
                                    "Simulated shadows of the sky's clouds",
                                    "Front to back transparence"};
    std::vector<std::string> names;
    for (const orvo_shader::EffectRegistration& row : orvo_shader::GetEffectRegistrations())
        names.emplace_back(row.m_name);
    // Finds where the run starts, so classes may be registered before it without breaking the
    // test.
    auto at = std::find(names.begin(), names.end(), expected[0]);
    ASSERT_NE(at, names.end());
    for (const char* name : expected) {
        // Checked before each read, since the iterator may have reached the end when the list is
        // shorter than expected.
        ASSERT_NE(at, names.end());
        // Each step moves on by exactly one, so a class registered in between, left out or moved
        // fails at the first name that differs.
        EXPECT_EQ(*at++, name);
    }

    // Comes before the factory is asked for any class. Shutdown follows after the loop, when each
    // instance made in it has already been released.
    orvo_shader::Init();
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.m_label);
        oxa::RefPtr<orvo::ResourceParameterized> made(orvo::ResourceParameterizedFactory::Create(c.m_classId));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetClassID(), c.m_classId);
        // Iterators from separate calls are compared here, which is valid only because each call
        // gives access to the same container.
        const auto row = std::find_if(orvo_shader::GetEffectRegistrations().begin(), orvo_shader::GetEffectRegistrations().end(),
                                      [&](const orvo_shader::EffectRegistration& r) { return r.m_classID == c.m_classId; });
        ASSERT_NE(row, orvo_shader::GetEffectRegistrations().end());
        EXPECT_STREQ(row->m_name, c.m_edition);
        // The registration row must point to the very list that an instance returns, so both views
        // of the class stay in step.
        EXPECT_EQ(row->m_parameterList, made->GetParameterList());
    }
    orvo_shader::Shutdown();
}

TEST_F(LayeredEffectTablesTest, FreshInstancesHoldTheDefaults)
{
    const orvo::_OUTPUTBLENDARG srcAlpha = orvo::OUTPUTBLENDARG_SRCALPHA;
    const orvo::_OUTPUTBLENDARG invSrcAlpha = orvo::OUTPUTBLENDARG_INVSRCALPHA;

    // The second round makes each class again once its parameter list exists, so defaults that
    // were applied only while that list was being filled would be missed there.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first instance" : "second instance");
        oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap3> lightmaps = Make<orvo_shader::Effect_ColorBlendLightmap3>();
        EXPECT_EQ(lightmaps->m_blendSrc.Get(), srcAlpha);
        EXPECT_EQ(lightmaps->m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
        EXPECT_EQ(lightmaps->m_blendDst.Get(), invSrcAlpha);
        for (const orvo::COLOR_U32* factor : {&lightmaps->m_lightmapBlendFactor1, &lightmaps->m_lightmapBlendFactor2,
                                              &lightmaps->m_lightmapBlendFactor3}) {
            oxa::ColorPacked value;
            factor->Get(value);
            // An opaque white factor for each of the three maps: all four channels are at 255.
            EXPECT_EQ(value.GetValue(), 0xFFFFFFFFu);
        }
        EXPECT_EQ(lightmaps->m_texCoordId.Get(), 1);
        EXPECT_EQ(lightmaps->m_addressU.Get(), orvo::TEXTUREADDRESSMODE_WRAP);
        EXPECT_EQ(lightmaps->m_addressV.Get(), orvo::TEXTUREADDRESSMODE_WRAP);
        // Starts at 0 so that the expected 1 can only come from GetData having written it.
        float alpha = 0.0f;
        lightmaps->m_material.m_alpha.GetData(alpha);
        EXPECT_EQ(alpha, 1.0f);

        oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky2 = Make<orvo_shader::Effect_Sky2Layers>();
        EXPECT_EQ(sky2->m_blendSrc.Get(), srcAlpha);
        EXPECT_EQ(sky2->m_blendDst.Get(), invSrcAlpha);
        EXPECT_EQ(sky2->m_baseTexCoordId.Get(), 1);
        EXPECT_EQ(sky2->m_layer1TexCoordId.Get(), 1);
        EXPECT_EQ(sky2->m_baseTexCoordMatrix.Get(), oxa::Matrix44::Identity);
        EXPECT_EQ(sky2->m_layer1TexCoordMatrix.Get(), oxa::Matrix44::Identity);

        oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky3 = Make<orvo_shader::Effect_Sky3Layers>();
        EXPECT_EQ(sky3->m_blendSrc.Get(), srcAlpha);
        EXPECT_EQ(sky3->m_blendDst.Get(), invSrcAlpha);
        EXPECT_EQ(sky3->m_layer2TexCoordId.Get(), 1);

        oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
        // With ADD these factors leave target * (1 - source): a source of 0.25 keeps 0.75 of what
        // was drawn before, and a black source changes nothing. Unlike the other classes here,
        // this one does not start with alpha blending.
        EXPECT_EQ(shadows->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_ZERO);
        EXPECT_EQ(shadows->m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
        EXPECT_EQ(shadows->m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCCOLOR);
        EXPECT_EQ(shadows->m_shadowMaskTexCoordId.Get(), 1);
        EXPECT_EQ(shadows->m_shadowMapTexCoordId.Get(), 1);
        EXPECT_FALSE(shadows->m_debugMaskOnly.Get());

        oxa::RefPtr<orvo_shader::Effect_BumpLumWithBase> bump = Make<orvo_shader::Effect_BumpLumWithBase>();
        EXPECT_EQ(bump->m_bumpMatrix.Get(), oxa::Matrix22::Identity);
        EXPECT_EQ(bump->m_envColorOp.Get(), orvo::TEXTUREOP_SELECTARG1);
        EXPECT_EQ(bump->m_envTexCoordMode.Get(), orvo::TEXCOORDMODE_PASSTHRU);
        EXPECT_EQ(bump->m_baseTexCoordId.Get(), 1);
        EXPECT_EQ(bump->m_bumpTexCoordId.Get(), 1);
        EXPECT_EQ(bump->m_blendSrc.Get(), srcAlpha);
        EXPECT_EQ(bump->m_blendDst.Get(), invSrcAlpha);
        // Starts at 1 because the expected default is 0. A GetData that wrote nothing would
        // otherwise go unnoticed.
        float scale = 1.0f;
        bump->m_bumpLuminanceScale.GetData(scale);
        EXPECT_EQ(scale, 0.0f);

        oxa::RefPtr<orvo_shader::Effect_Dot3BumpWithBase> dot3 = Make<orvo_shader::Effect_Dot3BumpWithBase>();
        oxa::ColorPacked direction;
        dot3->m_lightDirection.Get(direction);
        EXPECT_EQ(direction.GetValue(), 0xFFFFFFFFu);
    }
}

// Technique 1 must be turned down with RESULT_USE_DEFAULT and must add no command to those
// recorded for technique 0.
TEST_F(LayeredEffectTablesTest, EachClassOffersOneTechniqueOnly)
{
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.m_label);
        oxa::RefPtr<orvo::Effect> effect = c.m_make();
        // The primitive carries sets 0 to 3, which include set 1, the default that the previous
        // test checks for these classes' coordinate ids.
        orvo::RenderTask* task = MakeTask(effect.Get(), {0, 1, 2, 3});
        const std::size_t recorded = Bed().Compile(*task).CommandCount();
        // Ensures that the comparison below means something: with nothing recorded at first, equal
        // counts would prove little.
        EXPECT_GT(recorded, 0u);
        EXPECT_EQ(effect->DefineEffect(task, 1), orvo::Effect::RESULT_USE_DEFAULT);
        // A new reader is made over the same task, so the count is taken again after the refused
        // call.
        EXPECT_EQ(PassReader(task).CommandCount(), recorded);
        // Creating a front end returns the shared instance rather than a new object, and the
        // current front end is that same one.
        EXPECT_EQ(effect->CreateCompilerFrontEnd(), orvo::CompilerFrontEndVersion1::GetCompilerInstance());
        EXPECT_EQ(effect->GetCurrentCompilerFrontEnd(), orvo::CompilerFrontEndVersion1::GetCompilerInstance());
    }
}

// Nothing of the library sets the matrices that are not parameters, yet the
// vertex shader applies them: they must not start as zeros.
TEST_F(LayeredEffectTablesTest, TheUnlistedMatricesStartAsTheIdentityAndLieInTheInstance)
{
    // Kept alive to the end of the test, because the last check uses an address inside it.
    oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky3 = Make<orvo_shader::Effect_Sky3Layers>();
    for (const orvo::F32_4x4* matrix :
         {&sky3->m_baseTexCoordMatrix, &sky3->m_layer1TexCoordMatrix, &sky3->m_layer2TexCoordMatrix}) {
        EXPECT_EQ(matrix->Get(), oxa::Matrix44::Identity);
        // A matrix can belong to the instance without being listed: the question is answered for
        // any parameter that lies inside the object.
        EXPECT_TRUE(sky3->IsParameterInInstance(matrix));
    }
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    EXPECT_EQ(shadows->m_shadowMapMatrix.Get(), oxa::Matrix44::Identity);
    EXPECT_TRUE(shadows->IsParameterInInstance(&shadows->m_shadowMapMatrix));
    // Null is refused, and so is a matrix of another object in the next check, even though both
    // are asked as ordinary parameter pointers.
    EXPECT_FALSE(shadows->IsParameterInInstance(nullptr));
    EXPECT_FALSE(shadows->IsParameterInInstance(&sky3->m_baseTexCoordMatrix));
}

} // namespace
} // namespace orvo_shader_test
