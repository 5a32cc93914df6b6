// Every parameter table of the effects built here, against the published
// tables: names as stored (double blanks included), ids, types, persistence,
// defaults, ranges, editor kinds and list order; the member each entry
// designates, and the storage order of the members, which the framework
// relies on when it sets them by name.

#include "BuiltInEffectFixture.h"
#include "ParameterRows.h"

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

#include <orvo/DefaultResources.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo_shader_test {
namespace {

using orvo::Parameter;

// A double holds any 32-bit integer exactly, so these bounds reach the rows without rounding.
constexpr double kInt32Min = INT32_MIN;
constexpr double kInt32Max = INT32_MAX;

// Built once, by a lambda run on the spot. The index pairs further down count on exactly six rows
// here, at 0 to 5: another row would shift the blend and texture rows behind it.
const std::vector<Row> kMaterial = [] {
    std::vector<Row> rows;
    AddMaterial(rows, 0);
    return rows;
}();
// Three rows, which land at 6 to 8 when joined after the material's six.
const std::vector<Row> kOutputBlend = [] {
    std::vector<Row> rows;
    AddBlend(rows, 0);
    return rows;
}();

Row Texture(const char* name, uint32_t id)
{
    return {TEXREF, name, id, 1, Parameter::GUITYPE_TEXTURE};
}
// The default is set 1, and the range is that of the integer type, so the table itself does not
// limit an id to the sets a primitive has.
Row TexCoordId(const char* name, uint32_t id)
{
    return {S32, name, id, 0, Parameter::GUITYPE_DEFAULT, 1, kInt32Min, kInt32Max};
}
Row AddressMode(const char* name, uint32_t id)
{
    return {ENUM, name, id, 0, Parameter::GUITYPE_ENUM, 0};
}
// A packed colour that starts white and may range from 0 to white. With c at 1, the equation t0*c
// + (1-c)*t1 leaves t0 alone.
Row BlendFactor(const char* name, uint32_t id)
{
    return {COLOR, name, id, 1, Parameter::GUITYPE_COLOR, kWhite, 0, kWhite};
}

// Concatenates in argument order, so a row's final index is its place in its own part plus the
// sizes of the parts before it. After six material rows and three blend rows, the first row of a
// third part gets index 9.
std::vector<Row> Join(std::initializer_list<std::vector<Row>> parts)
{
    std::vector<Row> rows;
    for (const std::vector<Row>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// One class: its published rows, and its members in storage order (the
// published member order) paired with the row each one is listed under.
struct ClassTable {
    // Only labels the failure messages; it is not compared with anything.
    const char* className;
    // Gives a raw pointer, which the tests put in a RefPtr at once so that the object is released
    // at the end of the loop's turn.
    std::function<orvo::ResourceParameterized*()> create;
    // Kept in list order: row i is compared with entry i of the class's parameter list.
    std::vector<Row> rows;
    // The members in storage order, each with the index of its row.
    std::function<std::vector<std::pair<const Parameter*, std::size_t>>(orvo::ResourceParameterized*)> members;
};

// Pairs the nine leading members with their rows, for a class that has both a material and output
// blend parameters. The pointers lead into the effect passed in, so they are good only while it
// lives.
template <class E>
std::vector<std::pair<const Parameter*, std::size_t>> MaterialAndBlend(const E& effect)
{
    // The operation is stored between the two factors but listed after them, hence 6, 8, 7.
    // Sorting these pairs by index would break the storage order check.
    return {{&effect.m_material.m_emitted, 0}, {&effect.m_material.m_ambient, 1},
            {&effect.m_material.m_diffuse, 2}, {&effect.m_material.m_specular, 3},
            {&effect.m_material.m_specularExponent, 4}, {&effect.m_material.m_alpha, 5},
            {&effect.m_blendSrc, 6}, {&effect.m_blendOp, 8}, {&effect.m_blendDst, 7}};
}

// Adds a class's own members behind the shared nine, in the order given. This suits classes that
// store their own parameters after the material and the blend.
template <class E>
std::vector<std::pair<const Parameter*, std::size_t>> Then(const E& effect,
                                                           std::vector<std::pair<const Parameter*, std::size_t>> more)
{
    std::vector<std::pair<const Parameter*, std::size_t>> members = MaterialAndBlend(effect);
    members.insert(members.end(), more.begin(), more.end());
    return members;
}

// Builds the tables afresh at each call. In one entry, the create function, the rows and the
// members function must all speak of the same class: the static_cast to that class is not checked
// at run time.
std::vector<ClassTable> Tables()
{
    using namespace orvo_shader;
    return {
        {"Effect_0Tex", &Effect_0Tex::Create, Join({kMaterial, kOutputBlend}),
         [](orvo::ResourceParameterized* made) { return MaterialAndBlend(*static_cast<Effect_0Tex*>(made)); }},
        {"Effect_1Tex_Modulate", &Effect_1Tex_Modulate::Create,
         Join({kMaterial, kOutputBlend,
               {Texture("texture", 4), TexCoordId("texture coordinate id", 5),
                AddressMode("texture address mode U", 6), AddressMode("texture address mode V", 7)}}),
         [](orvo::ResourceParameterized* made) {
             // Six material rows, three blend rows and four of its own make 13. Storage order and
             // list order agree for these four, so the indices simply run from 9 to 12.
             const auto& e = *static_cast<Effect_1Tex_Modulate*>(made);
             return Then(e, {{&e.m_texture, 9}, {&e.m_texCoordId, 10}, {&e.m_addressU, 11}, {&e.m_addressV, 12}});
         }},
        {"EffectFrontToBackTransparence", &EffectFrontToBackTransparence::Create,
         Join({kMaterial,
               {Texture("texture", 4), AddressMode("texture address mode U", 6),
                AddressMode("texture address mode V", 7), TexCoordId("Texture coordinate id", 5)}}),
         [](orvo::ResourceParameterized* made) {
             // There are no blend parameters in this class, so Then cannot serve it, and its
             // texture row follows the material directly, at 6.
             const auto& e = *static_cast<EffectFrontToBackTransparence*>(made);
             // The vector type is spelled out because a lambda without a declared return type
             // cannot deduce one from a braced list. The coordinate id is stored right after the
             // texture but listed last, hence index 9 before 7 and 8.
             return std::vector<std::pair<const Parameter*, std::size_t>>{
                 {&e.m_material.m_emitted, 0}, {&e.m_material.m_ambient, 1},
                 {&e.m_material.m_diffuse, 2}, {&e.m_material.m_specular, 3},
                 {&e.m_material.m_specularExponent, 4}, {&e.m_material.m_alpha, 5},
                 {&e.m_texture, 6}, {&e.m_texCoordId, 9}, {&e.m_addressU, 7}, {&e.m_addressV, 8}};
         }},
        {"Effect_ColorBlend2Textures", &Effect_ColorBlend2Textures::Create,
         Join({kMaterial, kOutputBlend,
               {Texture("texture 0 (t0 in equation : t0*c + (1-c)*t1)", 4),
                TexCoordId("texture 0's texture coordinate id", 7), AddressMode("texture 0's address mode U", 9),
                AddressMode("texture 0's address mode V", 10),
                Texture("texture 1 (t1 in equation : t0*c + (1-c)*t1)", 5),
                AddressMode("texture 1's address mode U", 11), AddressMode("texture 1's address mode V", 12),
                TexCoordId("texture 1's texture coordinate id", 8),
                BlendFactor("blend factor (c in equation : t0*c+(1-c)*t1)", 6)}}),
         [](orvo::ResourceParameterized* made) {
             // The nine rows of its own take indices 9 to 17. The list treats its two textures
             // differently: texture 0 has its coordinate id before its address modes (10, then 11
             // and 12), texture 1 has it after them (14 and 15, then 16).
             const auto& e = *static_cast<Effect_ColorBlend2Textures*>(made);
             // Storage groups the members another way: both textures with their ids, then the
             // blend factor, then the four address modes.
             return Then(e, {{&e.m_texture0, 9},
                             {&e.m_texCoordId0, 10},
                             {&e.m_texture1, 13},
                             {&e.m_texCoordId1, 16},
                             {&e.m_blendFactor, 17},
                             {&e.m_addressU0, 11},
                             {&e.m_addressV0, 12},
                             {&e.m_addressU1, 14},
                             {&e.m_addressV1, 15}});
         }},
        {"Effect_ColorBlendLightmap1", &Effect_ColorBlendLightmap1::Create,
         Join({kMaterial, kOutputBlend,
               {Texture("base texture", 4), AddressMode("base texture's address mode U", 8),
                AddressMode("base texture's address mode V", 9), Texture("lightmap texture 1", 5),
                BlendFactor("lightmap 1 blend factor", 6), TexCoordId("texture coordinate id", 7)}}),
         [](orvo::ResourceParameterized* made) {
             // Here the list puts the address modes (10 and 11) right behind the base texture,
             // while the object stores them last.
             const auto& e = *static_cast<Effect_ColorBlendLightmap1*>(made);
             return Then(e, {{&e.m_baseTexture, 9},
                             {&e.m_lightmapTexture1, 12},
                             {&e.m_lightmapBlendFactor1, 13},
                             {&e.m_texCoordId, 14},
                             {&e.m_addressU, 10},
                             {&e.m_addressV, 11}});
         }},
    };
}

class ParameterTablesTest : public BuiltInEffectFixture {
protected:
    void SetUp() override
    {
        // Comes before the base SetUp, so that the request already stands when the base fixture
        // does its work.
        KeepOptionalInfo();
        BuiltInEffectFixture::SetUp();
    }
};

TEST_F(ParameterTablesTest, EachClassListsThePublishedParametersInOrder)
{
    for (const ClassTable& table : Tables()) {
        SCOPED_TRACE(table.className);
        oxa::RefPtr<orvo::ResourceParameterized> made(table.create());
        // A failed ASSERT leaves the whole test, so the classes after this one are not looked at
        // in that run.
        ASSERT_NE(made.Get(), nullptr);
        orvo::ParameterList* list = made->GetParameterList();
        // Compared before the loop, so that no entry is asked for beyond the end of the list.
        ASSERT_EQ(list->GetParamNb(), table.rows.size());
        // Entries are matched by position and not looked up by name or id, so two swapped
        // parameters fail even when both are otherwise right.
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const Row& row = table.rows[i];
            SCOPED_TRACE(row.name);
            const orvo::ParameterList::Entry& entry = *list->GetParameterEntry(static_cast<uint32_t>(i));
            ExpectEntry(entry, row);
        }
    }
}

// The strictly rising addresses rule out a member named twice, and the equal counts rule out a row
// left over. Together with the pointer check, this makes the pairing of rows and members one to
// one.
TEST_F(ParameterTablesTest, EachEntryDesignatesItsMemberAndMembersKeepThePublishedOrder)
{
    for (const ClassTable& table : Tables()) {
        SCOPED_TRACE(table.className);
        oxa::RefPtr<orvo::ResourceParameterized> made(table.create());
        orvo::ParameterList* list = made->GetParameterList();
        const auto members = table.members(made.Get());
        ASSERT_EQ(members.size(), table.rows.size());
        // Null stands below the first member's address, so the first comparison passes without a
        // special case.
        const Parameter* previous = nullptr;
        for (const auto& [member, index] : members) {
            // The list is shown the instance and must give back the address of the member inside
            // that very object, not just a parameter of equal value.
            EXPECT_EQ(list->GetParameter(static_cast<uint32_t>(index), made.Get()), member) << table.rows[index].name;
            EXPECT_LT(previous, member) << table.rows[index].name << " is out of storage order";
            previous = member;
        }
    }
}

TEST_F(ParameterTablesTest, EveryInstanceStartsWithTheDefaults)
{
    // Stays alive while the second instance is examined, so the defaults are checked on an object
    // that is not the first of its class.
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> first = Make<orvo_shader::Effect_ColorBlend2Textures>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> blend = Make<orvo_shader::Effect_ColorBlend2Textures>();
    // The default and the current value are read separately: a parameter could report the right
    // default and still start with something else.
    EXPECT_EQ(blend->m_blendFactor.GetDefaultValue().GetValue(), 0xFFFFFFFFu);
    oxa::ColorPacked factor;
    blend->m_blendFactor.Get(factor);
    EXPECT_EQ(factor.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(blend->m_texCoordId0.Get(), 1);
    EXPECT_EQ(blend->m_texCoordId1.Get(), 1);
    for (const orvo::TEXTUREADDRESSMODE* mode :
         {&blend->m_addressU0, &blend->m_addressV0, &blend->m_addressU1, &blend->m_addressV1})
        EXPECT_EQ(mode->Get(), orvo::TEXTUREADDRESSMODE_WRAP);
    // The usual alpha blend: with a source of 0.8, a destination of 0.4 and an alpha of 0.25, the
    // result is 0.8 * 0.25 + 0.4 * 0.75 = 0.5.
    EXPECT_EQ(blend->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(blend->m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(blend->m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    // Starts at 0 so that a call that wrote nothing would show. The exact comparison is fine,
    // since a float holds 1 exactly.
    float alpha = 0.0f;
    blend->m_material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 1.0f);
    oxa::ColorPacked emitted;
    blend->m_material.m_emitted.Get(emitted);
    EXPECT_EQ(emitted.GetValue(), 0xFFFFFFFFu);
    // With a device, an unset texture holds its type's default texture.
    EXPECT_EQ(blend->m_texture0.Get(), orvo::DefaultResources::GetInstance()->GetDefaultTexture());

    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    lightmap->m_lightmapBlendFactor1.Get(factor);
    EXPECT_EQ(factor.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(lightmap->m_texCoordId.Get(), 1);
    EXPECT_EQ(lightmap->m_addressU.Get(), orvo::TEXTUREADDRESSMODE_WRAP);
    EXPECT_EQ(lightmap->m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

TEST_F(ParameterTablesTest, TheClassesCarryThePublishedIdentities)
{
    using namespace orvo_shader;
    // A plain function pointer is enough here, as the create functions are static and capture
    // nothing.
    struct Identity {
        orvo::ResourceParameterized* (*create)();
        uint32_t classID;
        uint32_t version;
    };
    for (const Identity& identity :
         {Identity{&Effect_0Tex::Create, 0x4270010Cu, 1}, Identity{&Effect_1Tex_Modulate::Create, 0x4270010Du, 3},
          Identity{&EffectFrontToBackTransparence::Create, 0x41600348u, 3},
          Identity{&Effect_ColorBlend2Textures::Create, 0x416003A8u, 3},
          Identity{&Effect_ColorBlendLightmap1::Create, 0x4C100007u, 3}}) {
        oxa::RefPtr<orvo::ResourceParameterized> made(identity.create());
        // Both numbers are asked of a created object, so the check covers what an instance reports
        // about itself. The versions are not uniform: Effect_0Tex is at 1, the other four at 3.
        EXPECT_EQ(made->GetClassID(), identity.classID);
        EXPECT_EQ(made->GetVersionNumber(), identity.version);
    }
}

} // namespace
} // namespace orvo_shader_test
