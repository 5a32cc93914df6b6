// The twenty generic effects (sixteen fixed-pipe layouts, four multi-texture
// chains) against their published tables: registration place and factory
// creation, identity, every list entry (name, id, type, persistence,
// editor kind, default and range), the member each entry designates, the
// nested sections, and the defaults of every instance.

#include "BuiltInEffectFixture.h"
#include "ParameterRows.h"

#include <orvo_shaderlib/EffectFixedPipe.h>
#include <orvo_shaderlib/EffectMultiTexture.h>

#include <base/Matrix22.h>
#include <base/Matrix44.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo_shader_test {
namespace {

using orvo::Parameter;

// `parent` is the one-based position of the enclosing section in the same list, and 0 means the
// section is at the top level.
struct Section {
    uint16_t parent;
    std::string name;
};

// What one instantiation must look like; `expect` lists the rows with the
// members of `made` they designate.
struct Case {
    // Serves both as the name expected in the registration table and as the trace label on
    // failures.
    std::string name;
    uint32_t classID;
    uint32_t version;
    // Casts `made` to the concrete effect type, so it must be given an instance created from this
    // case's `classID`. The rows point into that instance and are valid only while it lives.
    std::function<std::vector<Row>(orvo::ResourceParameterized* made)> expect;
    std::vector<Section> sections;
    // The size of the concrete effect type, used to compute the address just past an instance.
    std::size_t size = 0;
};

// The row keeps the address of `member`, so pass the effect's own parameter and never a temporary.
Row Enum(const char* name, uint32_t id, double def, const Parameter& member)
{
    return {ENUM, name, id, 0, Parameter::GUITYPE_ENUM, def, 0, 0, &member};
}
// Every flag in these tables is expected to start out false, so the default is not a parameter.
Row Flag(const char* name, uint32_t id, const Parameter& member)
{
    return {BOOL, name, id, 0, Parameter::GUITYPE_BOOL, 0, 0, 0, &member};
}

// Builds the expectation for one pass and stage layout. The class id comes from the caller as a
// literal instead of being read from E, so a changed id in the class is caught.
template <class E>
Case FixedPipeCase(uint32_t classID)
{
    // Being constexpr, P and S can be used inside the lambda below without a capture.
    constexpr uint32_t P = E::kPassCount;
    constexpr uint32_t S = E::kStageCount;
    // `expect` and the sections start empty and are filled in below.
    Case c{E::kEditionName, classID, 3, nullptr, {}, sizeof(E)};
    c.expect = [](orvo::ResourceParameterized* made) {
        const E& e = *static_cast<const E*>(made);
        std::vector<Row> rows;
        // A pass takes one block of 10000 ids for itself and one for each stage. With two stages,
        // pass 1 starts at 30000, its stages at 40000 and 50000, and pass 2 at 60000, so blocks
        // never overlap.
        for (uint32_t p = 0; p < P; ++p) {
            // The published block rule, spelled out rather than taken from
            // the class.
            const uint32_t b = p * (S + 1) * 10000;
            AddMaterial(rows, b, &e.m_materials[p]);
            AddBlend(rows, b, &e.m_blendSrc[p], &e.m_blendDst[p], &e.m_blendOp[p]);
            // The constant colour of the whole pass. Each stage has another one of its own, at
            // offset 28 of the stage's block.
            rows.push_back({COLOR, "constant color", b + 4, 1, Parameter::GUITYPE_COLOR, kWhite, 0, kWhite,
                            &e.m_constantColors[p]});
            for (uint32_t s = 0; s < S; ++s) {
                // Stage 0 starts one block after the pass, because the pass's own entries occupy
                // the block at `b`.
                const uint32_t t = b + (s + 1) * 10000;
                // The stage members are flat arrays across all passes. In a layout of three
                // stages, stage 1 of pass 2 is element 2 * 3 + 1 = 7.
                const uint32_t i = p * S + s;
                // Rows are compared with the parameter list by position, so they must stay in
                // registration order, which is not id order: t + 32 comes second, and t + 33 to t
                // + 38 come before t + 5. Offset 1 is not used. Each stage adds 38 rows.
                rows.push_back({TEXREF, "texture", t, 1, Parameter::GUITYPE_TEXTURE, 0, 0, 0, &e.m_textures[i]});
                rows.push_back({S32, "texture coordinate id", t + 32, 0, Parameter::GUITYPE_DEFAULT, 1, INT32_MIN,
                                INT32_MAX, &e.m_texCoordIds[i]});
                rows.push_back(Enum("texture coordinate mode", t + 2, 0, e.m_texCoordModes[i]));
                rows.push_back(Flag("texture coordinate are projected", t + 3, e.m_texCoordProjected[i]));
                // The 0 is not the matrix's real default. ValueOf answers 0 for matrices, and the
                // identity is checked separately in the test of defaults.
                rows.push_back({M44, "Texture coordinate matrix", t + 4, 1, Parameter::GUITYPE_DEFAULT, 0, 0, 0,
                                &e.m_texCoordMatrices[i]});
                rows.push_back(Enum("texture address mode U", t + 33, 0, e.m_addressU[i]));
                rows.push_back(Enum("texture address mode V", t + 34, 0, e.m_addressV[i]));
                rows.push_back(Enum("texture address mode W", t + 35, 0, e.m_addressW[i]));
                rows.push_back(Enum("texture minification filter", t + 36, 2, e.m_minFilters[i]));
                rows.push_back(Enum("texture magnification filter", t + 37, 2, e.m_magFilters[i]));
                rows.push_back(Enum("texture mipmapping filter", t + 38, 1, e.m_mipFilters[i]));
                rows.push_back(Enum("colorArg1", t + 5, 1, e.m_colorArg1[i]));
                rows.push_back(Enum("colorArg2", t + 6, 4, e.m_colorArg2[i]));
                rows.push_back(Enum("colorArg3", t + 7, 1, e.m_colorArg3[i]));
                rows.push_back(Enum("colorOp", t + 8, 2, e.m_colorOps[i]));
                rows.push_back(Flag("colorArg1 AlphaReplicate", t + 9, e.m_colorArg1AlphaReplicate[i]));
                rows.push_back(Flag("colorArg1 Complement", t + 10, e.m_colorArg1Complement[i]));
                rows.push_back(Flag("colorArg2 AlphaReplicate", t + 11, e.m_colorArg2AlphaReplicate[i]));
                rows.push_back(Flag("colorArg2 Complement", t + 12, e.m_colorArg2Complement[i]));
                rows.push_back(Flag("colorArg3 AlphaReplicate", t + 13, e.m_colorArg3AlphaReplicate[i]));
                rows.push_back(Flag("colorArg3 Complement", t + 14, e.m_colorArg3Complement[i]));
                // The alpha group repeats the colour group's order and defaults, ten ids further
                // on: colorArg1 is t + 5 and alphaArg1 is t + 15.
                rows.push_back(Enum("alphaArg1", t + 15, 1, e.m_alphaArg1[i]));
                rows.push_back(Enum("alphaArg2", t + 16, 4, e.m_alphaArg2[i]));
                rows.push_back(Enum("alphaArg3", t + 17, 1, e.m_alphaArg3[i]));
                rows.push_back(Enum("alphaOp", t + 18, 2, e.m_alphaOps[i]));
                rows.push_back(Flag("alphaArg1 AlphaReplicate", t + 19, e.m_alphaArg1AlphaReplicate[i]));
                rows.push_back(Flag("alphaArg1 Complement", t + 20, e.m_alphaArg1Complement[i]));
                rows.push_back(Flag("alphaArg2 AlphaReplicate", t + 21, e.m_alphaArg2AlphaReplicate[i]));
                rows.push_back(Flag("alphaArg2 Complement", t + 22, e.m_alphaArg2Complement[i]));
                rows.push_back(Flag("alphaArg3 AlphaReplicate", t + 23, e.m_alphaArg3AlphaReplicate[i]));
                rows.push_back(Flag("alphaArg3 Complement", t + 24, e.m_alphaArg3Complement[i]));
                rows.push_back(Enum("resultArg", t + 25, 0, e.m_resultArgs[i]));
                rows.push_back(Flag("resultArg AlphaReplicate", t + 26, e.m_resultArgAlphaReplicate[i]));
                rows.push_back(Flag("resultArg Complement", t + 27, e.m_resultArgComplement[i]));
                rows.push_back({COLOR, "stage constant color", t + 28, 1, Parameter::GUITYPE_COLOR, kWhite, 0, kWhite,
                                &e.m_stageConstantColors[i]});
                rows.push_back({M22, "Bump environment matrix", t + 29, 1, Parameter::GUITYPE_DEFAULT, 0, 0, 0,
                                &e.m_bumpEnvMatrices[i]});
                rows.push_back({F32, "Bump luminance scale", t + 30, 1, Parameter::GUITYPE_DEFAULT, 0, -FLT_MAX,
                                FLT_MAX, &e.m_bumpLuminanceScales[i]});
                rows.push_back({F32, "Bump luminance offset", t + 31, 1, Parameter::GUITYPE_DEFAULT, 0, -FLT_MAX,
                                FLT_MAX, &e.m_bumpLuminanceOffsets[i]});
            }
        }
        return rows;
    };
    // Sections are listed depth first, each pass followed by its stages. Two passes of two stages
    // give Pass 0, Stage 0, Stage 1, Pass 1, Stage 0, Stage 1, with stage parents 1, 1 and 4, 4.
    for (uint32_t p = 0; p < P; ++p) {
        c.sections.push_back({0, "Pass " + std::to_string(p)});
        // Taken right after the pass is appended, so the size is that pass's one-based position.
        // Reading it later would count stages too.
        const uint16_t parent = static_cast<uint16_t>(c.sections.size());
        for (uint32_t s = 0; s < S; ++s)
            c.sections.push_back({parent, "Stage " + std::to_string(s)});
    }
    return c;
}

// The chain counterpart of FixedPipeCase: one material and one blend for the whole effect,
// followed by the stages, with no pass level.
template <class E>
Case MultiTextureCase(uint32_t classID)
{
    constexpr uint32_t N = E::kStageCount;
    Case c{E::kEditionName, classID, 1, nullptr, {}, sizeof(E)};
    c.expect = [](orvo::ResourceParameterized* made) {
        const E& e = *static_cast<const E*>(made);
        std::vector<Row> rows;
        AddMaterial(rows, 0, &e.m_material);
        AddBlend(rows, 0, &e.m_blendSrc, &e.m_blendDst, &e.m_blendOp);
        for (uint32_t s = 0; s < N; ++s) {
            // Block 0 holds the material and blend entries, so stage 0 starts at 10000 and stage 3
            // at 40000.
            const uint32_t b = (s + 1) * 10000;
            rows.push_back({TEXREF, "texture", b, 1, Parameter::GUITYPE_TEXTURE, 0, 0, 0, &e.m_textures[s]});
            // Unlike the fixed-pipe coordinate id, which defaults to 1 over the full integer
            // range, this is an index limited to 0 to 3 with a default of 0.
            rows.push_back(
                {S32, "texture coordinate index", b + 1, 0, Parameter::GUITYPE_DEFAULT, 0, 0, 3, &e.m_texCoordIds[s]});
            rows.push_back(Enum("U texture addressing mode", b + 2, 0, e.m_addressU[s]));
            rows.push_back(Enum("V texture addressing mode", b + 3, 0, e.m_addressV[s]));
            rows.push_back(Enum("color operation", b + 4, 2, e.m_colorOps[s]));
            rows.push_back(Enum("alpha operation", b + 5, 2, e.m_alphaOps[s]));
            rows.push_back({M44, "texture coordinate matrix", b + 100, 1, Parameter::GUITYPE_DEFAULT, 0, 0, 0,
                            &e.m_texCoordMatrices[s]});
            rows.push_back(Flag("texture coordinate projection", b + 101, e.m_projected[s]));
        }
        return rows;
    };
    // There are no pass sections, so every stage sits at the top level with parent 0.
    for (uint32_t s = 0; s < N; ++s)
        c.sections.push_back({0, "Stage " + std::to_string(s)});
    return c;
}

std::vector<Case> FixedPipeCases()
{
    using namespace orvo_shader;
    // The order is compared with the head of the registration table, so keep it by passes and then
    // by stages. The ids follow it without gaps: 1114636565 + 4 * (passes - 1) + (stages - 1),
    // which gives 1114636580 for four passes of four stages.
    return {
        FixedPipeCase<EffectFixedPipe_1Pass_1Stage>(1114636565u),
        FixedPipeCase<EffectFixedPipe_1Pass_2Stage>(1114636566u),
        FixedPipeCase<EffectFixedPipe_1Pass_3Stage>(1114636567u),
        FixedPipeCase<EffectFixedPipe_1Pass_4Stage>(1114636568u),
        FixedPipeCase<EffectFixedPipe_2Pass_1Stage>(1114636569u),
        FixedPipeCase<EffectFixedPipe_2Pass_2Stage>(1114636570u),
        FixedPipeCase<EffectFixedPipe_2Pass_3Stage>(1114636571u),
        FixedPipeCase<EffectFixedPipe_2Pass_4Stage>(1114636572u),
        FixedPipeCase<EffectFixedPipe_3Pass_1Stage>(1114636573u),
        FixedPipeCase<EffectFixedPipe_3Pass_2Stage>(1114636574u),
        FixedPipeCase<EffectFixedPipe_3Pass_3Stage>(1114636575u),
        FixedPipeCase<EffectFixedPipe_3Pass_4Stage>(1114636576u),
        FixedPipeCase<EffectFixedPipe_4Pass_1Stage>(1114636577u),
        FixedPipeCase<EffectFixedPipe_4Pass_2Stage>(1114636578u),
        FixedPipeCase<EffectFixedPipe_4Pass_3Stage>(1114636579u),
        FixedPipeCase<EffectFixedPipe_4Pass_4Stage>(1114636580u),
    };
}

std::vector<Case> MultiTextureCases()
{
    using namespace orvo_shader;
    // Also order-sensitive: these are matched against the last rows of the registration table.
    return {MultiTextureCase<EffectMultiTexture_1Texture>(1164969371u),
            MultiTextureCase<EffectMultiTexture_2Texture>(1164969372u),
            MultiTextureCase<EffectMultiTexture_3Texture>(1164969373u),
            MultiTextureCase<EffectMultiTexture_4Texture>(1164969374u)};
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases = FixedPipeCases();
    // The loop keeps the temporary vector alive until it ends, so its elements can be moved from.
    for (Case& c : MultiTextureCases())
        cases.push_back(std::move(c));
    return cases;
}

// The value an instance holds for a row's default, for the scalar kinds.
double ValueOf(const Parameter& member)
{
    // The reported type decides the cast. Double holds every 32-bit integer, packed colour and
    // float exactly, so callers can compare with == and need no tolerance.
    switch (member.GetParameterType()) {
    case COLOR: {
        oxa::ColorPacked colour;
        static_cast<const orvo::COLOR_U32&>(member).Get(colour);
        return colour.GetValue();
    }
    case F32: {
        float value = 0;
        static_cast<const orvo::F32&>(member).GetData(value);
        return value;
    }
    case S32:
        return static_cast<const orvo::S32&>(member).Get();
    case ENUM:
        return static_cast<const orvo::ENUM&>(member).Get();
    case BOOL:
        return static_cast<const orvo::BOOL&>(member).Get() ? 1 : 0;
    // Textures and matrices have no scalar value. The 0 returned here agrees with the 0 their rows
    // carry as default.
    default:
        return 0;
    }
}

class FixedPipeParametersTest : public BuiltInEffectFixture {
protected:
    void SetUp() override
    {
        // Called ahead of the base set-up, so the choice is already in effect when that runs and
        // before any test creates an effect.
        KeepOptionalInfo();
        BuiltInEffectFixture::SetUp();
    }
};

TEST_F(FixedPipeParametersTest, TheSixteenLayoutsHeadTheTableAndTheFourChainsCloseIt)
{
    const auto rows = orvo_shader::GetEffectRegistrations();
    const std::vector<Case> fixed = FixedPipeCases();
    const std::vector<Case> chains = MultiTextureCases();
    // Guards the indexing below and the unsigned subtraction for `last`, which would wrap round if
    // the table were shorter than the chains.
    ASSERT_GE(rows.size(), fixed.size() + chains.size());
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_EQ(rows[i].m_classID, fixed[i].classID);
        EXPECT_EQ(std::string(rows[i].m_name), fixed[i].name);
    }
    // The chains are located from the end, so effects registered between the two groups do not
    // disturb this test.
    const std::size_t last = rows.size() - chains.size();
    for (std::size_t i = 0; i < chains.size(); ++i) {
        EXPECT_EQ(rows[last + i].m_classID, chains[i].classID);
        EXPECT_EQ(std::string(rows[last + i].m_name), chains[i].name);
    }
    for (const Case& c : AllCases())
        EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(c.classID)) << c.name;
}

TEST_F(FixedPipeParametersTest, EachInstantiationListsItsPublishedParametersSectionsAndMembers)
{
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.name);
        // Created through its id and not by naming the class, so the factory registration is
        // exercised along with the parameter list.
        oxa::RefPtr<orvo::ResourceParameterized> made = MakeById(c.classID);
        ASSERT_NE(made.Get(), nullptr);
        EXPECT_EQ(made->GetClassID(), c.classID);
        EXPECT_EQ(made->GetVersionNumber(), c.version);
        // All twenty report this same class name; they are told apart by class id.
        EXPECT_STREQ(made->GetClassName(), "orvo::Effect");

        const std::vector<Row> rows = c.expect(made.Get());
        orvo::ParameterList* list = made->GetParameterList();
        ASSERT_TRUE(list->IsInitialized());
        // Stops the test on a wrong count, since the loop below indexes the list by row.
        ASSERT_EQ(list->GetParamNb(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Names repeat in every stage, so the id is added to show which stage failed.
            SCOPED_TRACE(rows[i].name + " " + std::to_string(rows[i].id));
            ExpectEntry(*list->GetParameterEntry(static_cast<uint32_t>(i)), rows[i]);
            // Compares addresses, not values: the entry must lead to that very member of this
            // instance. Two entries with equal defaults but exchanged members would otherwise go
            // unnoticed.
            EXPECT_EQ(list->GetParameter(static_cast<uint32_t>(i), made.Get()), rows[i].member);
        }

        const auto& sections = list->GetSections();
        ASSERT_EQ(sections.size(), c.sections.size());
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            EXPECT_EQ(sections[i].m_parent, c.sections[i].parent);
            EXPECT_EQ(std::string(sections[i].m_name.c_str()), c.sections[i].name);
        }
    }
}

TEST_F(FixedPipeParametersTest, ASecondInstanceAddsNoEntryYetStartsWithEveryDefault)
{
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.name);
        // `first` stays alive while the second instance is made, so the count is compared with
        // both in existence.
        oxa::RefPtr<orvo::ResourceParameterized> first = MakeById(c.classID);
        const uint32_t count = first->GetParameterList()->GetParamNb();
        oxa::RefPtr<orvo::ResourceParameterized> second = MakeById(c.classID);
        EXPECT_EQ(second->GetParameterList()->GetParamNb(), count);
        // The rows are taken from the second instance: it adds no entries to the list, but its
        // members must still have received their defaults.
        for (const Row& row : c.expect(second.Get())) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(ValueOf(*row.member), row.def);
            // The scalar comparison above sees only 0 on both sides for a matrix, so the real
            // default, the identity, is checked here. The 2x2 case below is alike.
            if (row.type == M44) {
                EXPECT_EQ(static_cast<const orvo::F32_4x4*>(row.member)->Get(), oxa::Matrix44::Identity);
            }
            if (row.type == M22) {
                EXPECT_EQ(static_cast<const orvo::F32_2x2*>(row.member)->Get(), oxa::Matrix22::Identity);
            }
        }
    }
}

TEST_F(FixedPipeParametersTest, EveryMemberLiesInItsInstanceAndNothingPastItsEnd)
{
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.name);
        oxa::RefPtr<orvo::ResourceParameterized> made = MakeById(c.classID);
        oxa::RefPtr<orvo::ResourceParameterized> other = MakeById(c.classID);
        const std::vector<Row> rows = c.expect(made.Get());
        for (const Row& row : rows)
            EXPECT_TRUE(made->IsParameterInInstance(row.member)) << row.name;
        // Belonging is decided per instance and not per class: the last member of another object
        // of the same type must be refused.
        EXPECT_FALSE(made->IsParameterInInstance(c.expect(other.Get()).back().member));
        // The cast to char makes the addition count bytes. The address is the first one past the
        // object; the test only passes it on and never reads through it.
        const auto* end = reinterpret_cast<const Parameter*>(reinterpret_cast<const char*>(made.Get()) + c.size);
        EXPECT_FALSE(made->IsParameterInInstance(end));
    }
}

} // namespace
} // namespace orvo_shader_test
