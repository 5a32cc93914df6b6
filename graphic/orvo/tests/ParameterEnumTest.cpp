/*
 * Tests the enum parameters, which store an index into a table of symbols, names and descriptions.
 * Each table ends in an extra row with empty texts, and unknown symbols or numbers too large are
 * mapped to that row, so that a lookup stays inside the table. Validity is a separate matter,
 * because a listed row can be marked as not available. A small enum made for the tests shows how
 * defining a parameter avoids such a row as its default.
 */
#include "ParameterTestSupport.h"

#include <orvo/ParameterRenderEnum.h>

#include <memory>

namespace orvo_test {
namespace {

TEST(RenderEnumParameter, TextIsMatchedExactlyAndUnknownTextGivesTheTerminatingRow)
{
    orvo::CULLMODE cull;
    EXPECT_EQ(cull.Get(), 0u);
    // Connected before the first assignment, so the count below covers all three of them.
    Recorder<const uint32_t&> slot;
    slot.Connect(cull.m_signal);

    cull.Set("CULLMODE_CCW");
    EXPECT_EQ(cull.Get(), 2u);
    cull = "cullmode_ccw";
    EXPECT_EQ(cull.Get(), 3u);
    EXPECT_FALSE(cull.IsValid(cull.Get()));
    EXPECT_STREQ(cull.GetStringEquivalent(3), "");
    EXPECT_STREQ(cull.GetStringName(3), "");
    EXPECT_STREQ(cull.GetStringDescription(3), "");
    // A null text counts as unknown and also gives the terminating row.
    cull.Set(static_cast<const char*>(nullptr));
    EXPECT_EQ(cull.Get(), 3u);
    // The null text left the value at 3, yet it is counted: the signal follows each assignment,
    // not each change.
    EXPECT_EQ(slot.m_count, 3);

    orvo::TEXTUREADDRESSMODE address;
    address.Set("TEXTUREADDRESSMODE_MIRRORONCE");
    EXPECT_EQ(address.Get(), 4u);
}

TEST(RenderEnumParameter, NumbersBeyondTheTableStayInsideIt)
{
    // A value read from a file may lie anywhere: it maps to the terminating
    // row, whose texts can be read safely.
    orvo::OUTPUTBLENDOP op(99u);
    // The table holds values 0 to 4, so row 5 is the terminating one.
    EXPECT_EQ(op.Get(), 5u);
    op = 1000000u;
    EXPECT_EQ(op.Get(), 5u);
    EXPECT_STREQ(op.GetStringEquivalent(op.Get()), "");
    // The lookups limit the index themselves; it need not have passed through Set first.
    EXPECT_STREQ(op.GetStringName(0xFFFFFFFFu), "");
    EXPECT_FALSE(op.IsValid(0xFFFFFFFFu));
    EXPECT_STREQ(orvo::STENCILOP::Row(500).m_stringEquivalent, "");
}

TEST(RenderEnumParameter, TablesAnswerTheirRows)
{
    // `count` is the number of real values and at the same time the index of the terminating row.
    // For three cull modes the last name is at 2 and the empty text at 3.
    struct Case {
        std::unique_ptr<orvo::ENUM> parameter;
        uint32_t count;
        const char* firstSymbol;
        const char* lastName;
    };
    Case cases[12];
    cases[0] = {std::make_unique<orvo::TEXTUREOP>(), 25, "TEXTUREOP_SELECTARG1", "lerp"};
    cases[1] = {std::make_unique<orvo::TEXTUREARGUMENT>(), 7, "TEXTUREARGUMENT_CURRENT", "Stage Constant Color"};
    cases[2] = {std::make_unique<orvo::TEXCOORDMODE>(), 5, "TEXCOORDMODE_PASSTHRU", "SphereMap"};
    cases[3] = {std::make_unique<orvo::OUTPUTBLENDOP>(), 5, "OUTPUTBLENDOP_ADD", "Max"};
    cases[4] = {std::make_unique<orvo::OUTPUTBLENDARG>(), 15, "OUTPUTBLENDARG_ZERO", "1 - Blend Factor"};
    cases[5] = {std::make_unique<orvo::TEXTUREADDRESSMODE>(), 5, "TEXTUREADDRESSMODE_WRAP", "Mirror once"};
    cases[6] = {std::make_unique<orvo::TEXTUREFILTERTYPE>(), 6, "TEXTUREFILTERTYPE_NONE", "Gaussian quad"};
    cases[7] = {std::make_unique<orvo::TEXCOORDTYPE>(), 5, "TEXCOORDTYPE_DISABLE", "4d"};
    cases[8] = {std::make_unique<orvo::COMPAREFUNC>(), 8, "COMPAREFUNC_NEVER", "Greater or equal"};
    cases[9] = {std::make_unique<orvo::STENCILOP>(), 8, "STENCILOP_KEEP", "Decrement"};
    cases[10] = {std::make_unique<orvo::FILLMODE>(), 3, "FILLMODE_POINT", "Solid"};
    cases[11] = {std::make_unique<orvo::CULLMODE>(), 3, "CULLMODE_NONE", "Counter Clockwise"};
    for (const Case& test : cases) {
        // The checks go through the base class, so a single loop serves twelve different tables.
        const orvo::ENUM& parameter = *test.parameter;
        SCOPED_TRACE(test.firstSymbol);
        EXPECT_EQ(parameter.GetParameterType(), orvo::Parameter::PARAMETERTYPE_ENUM);
        EXPECT_EQ(parameter.GetEnumMaxValue(), test.count);
        EXPECT_EQ(parameter.Get(), 0u);
        EXPECT_TRUE(parameter.IsValid(0));
        EXPECT_STREQ(parameter.GetStringEquivalent(0), test.firstSymbol);
        EXPECT_STREQ(parameter.GetStringName(test.count - 1), test.lastName);
        EXPECT_STREQ(parameter.GetStringEquivalent(test.count), "");
        EXPECT_FALSE(parameter.IsValid(test.count));
    }

    EXPECT_STREQ(orvo::COMPAREFUNC().GetStringName(2), "Equal");
    EXPECT_STREQ(orvo::STENCILOP().GetStringEquivalent(3), "STENCILOP_INCRSAT");
    const orvo::OUTPUTBLENDARG blend;
    // Rows 11 and 12 lie inside the table of 15 but are not available. IsValid therefore looks at
    // the row's flag and not just at the range.
    EXPECT_FALSE(blend.IsValid(11));
    EXPECT_FALSE(blend.IsValid(12));
    EXPECT_TRUE(blend.IsValid(13));
    EXPECT_STREQ(orvo::TEXTUREADDRESSMODE().GetStringDescription(1),
                 "Tile the texture at every integer junction but the texture is mirrored at every odd tile. ");
}

// An enumeration whose first value is listed but not available.
class Sparse : public orvo::ENUMTable<Sparse, 3> {
public:
    Sparse() = default;

private:
    // The base template reads the private table, so it has to be a friend.
    friend class orvo::ENUMTable<Sparse, 3>;
    // Three values plus the terminating row make four. The last field is true for a row that may
    // not be used: SPARSE_NONE and the end row.
    static inline const EnumInfo m_enumInfo[4] = {
        {"SPARSE_NONE", "", "", true}, {"SPARSE_A", "a", "", false}, {"SPARSE_B", "b", "", false}, {"", "", "", true}};
};

// Has a static list of its own and returns it from GetParameterList, so that `m_sparse` is
// recorded there.
class SparseOwner : public TestResource {
public:
    static oxa::RefPtr<SparseOwner> Make() { return oxa::RefPtr<SparseOwner>(new SparseOwner); }
    orvo::ParameterList* GetParameterList() const override { return &ms_list; }
    Sparse m_sparse;
    static inline orvo::ParameterList ms_list;

private:
    SparseOwner()
    {
        // No default is passed here. The test below relies on that to see which value is chosen.
        m_sparse.DefineParameter(this, "sparse", 1, orvo::Parameter::PERSISTENCE_PERSISTENT);
        ms_list.IsInitialized() = true;
    }
};

TEST_F(ParameterFixture, EnumDefaultZeroMovesToTheFirstAvailableValue)
{
    StartWithInfo(true);
    auto owner = SparseOwner::Make();
    EXPECT_EQ(owner->m_sparse.Get(), 1u);
    EXPECT_EQ(owner->m_sparse.GetDefaultValue(), 1u);
    // The list is static and would keep its entry after `owner` is gone.
    SparseOwner::ms_list.ClearParameterList();

    // A valid default of 0 is kept and recorded.
    auto resource = Make();
    // Here 0 is passed explicitly, and row 0 of the cull modes is available, so it stays.
    resource->m_cull.DefineParameter(resource.Get(), "cull", 1, orvo::Parameter::PERSISTENCE_PERSISTENT, 0);
    EXPECT_EQ(resource->m_cull.Get(), 0u);
}

} // namespace
} // namespace orvo_test
