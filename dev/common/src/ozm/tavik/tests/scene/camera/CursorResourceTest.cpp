/*
 * Checks that a cursor description gives the same converted values from a binary record as from a
 * text list, and that a failed read leaves the object as constructed. One set of stored values
 * feeds a record writer and a text writer, and shared checks compare the resulting fields. Binary
 * records go through serializers in memory, while text goes through a temporary file and a
 * resource entry that names it. A new field has to be added in the same place in the stored
 * values, both writers and the checks.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <base/Serializer.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::CursorResource;
using tavik_test::Format;

// The 19 values in the units both forms store: pivot, depth, side, then the
// floats from the scale to the orientation smoothing.
struct Stored {
    float pivot[3] = {0.1f, -0.2f, 0.3f};
    float depth = 4.0f;
    bool rightHand = false;
    // In order: scale, alpha, yaw, pitch and roll offsets, minimum and maximum speed, displacement
    // limits in x and y, displacement smoothing, the reserved value, reference speed, the roll,
    // pitch and yaw limits, and orientation smoothing. Yaw and pitch offsets are both 90, so their
    // different factors show in the results.
    std::vector<float> floats = {0.75f, 0.9f, 90.0f, 90.0f, 0.25f, 1.0f, 3.0f, 0.2f,
                                 0.1f,  0.5f, 7.0f,  4.0f,  30.0f, 20.0f, 10.0f, 0.25f};
};

// The resource's own fields come first, and the pivot is nested in its own Begin and End. The
// order must be the one CursorResource::Serialize reads.
void WriteRecord(oxa::Serializer& s, const Stored& v)
{
    tavik::WriteResourceFields(s, "hand");
    s.Begin();
    for (float f : v.pivot)
        s.Serialize(f);
    s.End();
    float depth = v.depth;
    s.Serialize(depth);
    bool right = v.rightHand;
    s.Serialize(right);
    for (float f : v.floats)
        s.Serialize(f);
}

std::string TextOf(const Stored& v, size_t floatCount = 16)
{
    // std::to_string writes six decimals, so the values above, with two at most, survive the trip
    // through text and can be compared exactly.
    std::string text = "{hand\n pivot(vector3, " + std::to_string(v.pivot[0]) + ", " + std::to_string(v.pivot[1]) +
                       ", " + std::to_string(v.pivot[2]) + ")\n depth(f32, " + std::to_string(v.depth) +
                       ")\n right(bool, " + (v.rightHand ? "true" : "false") + ")\n";
    for (size_t i = 0; i < floatCount; ++i)
        text += " ; a comment takes no place\n v(f32, " + std::to_string(v.floats[i]) + ")\n";
    return text + "}\n";
}

void ExpectConverted(const CursorResource& c)
{
    EXPECT_EQ(c.m_pivotOffset, oxa::Vector3(0.1f, -0.2f, 0.3f));
    EXPECT_EQ(c.m_depth, 4.0f);
    EXPECT_FALSE(c.m_rightHand);
    EXPECT_EQ(c.m_scale, 0.75f);
    EXPECT_EQ(c.m_defaultAlpha, 0.9f);
    // The yaw offset's factor is the square of the degree factor.
    EXPECT_NEAR(c.m_yawOffset, 0.027415568f, 1e-7f);
    // 90 degrees times 0.017453292 is 1.5707963, while the yaw offset above is 90 times that
    // factor squared, 0.0274156.
    EXPECT_NEAR(c.m_pitchOffset, 1.5707963f, 1e-6f);
    EXPECT_EQ(c.m_roll, 0.25f); // radians as stored
    EXPECT_EQ(c.m_speedMin, 1.0f);
    EXPECT_EQ(c.m_speedMax, 3.0f);
    EXPECT_EQ(c.m_maxDisplacementX, 0.2f);
    EXPECT_EQ(c.m_maxDisplacementY, 0.1f);
    EXPECT_EQ(c.m_displacementSmoothing, 0.5f);
    EXPECT_EQ(c.m_reserved, 7.0f);
    EXPECT_EQ(c.m_referenceSpeed, 4.0f);
    EXPECT_NEAR(c.m_maxRoll, 30.0f * 0.017453292f, 1e-6f);
    EXPECT_NEAR(c.m_maxPitch, 20.0f * 0.017453292f, 1e-6f);
    EXPECT_NEAR(c.m_maxYaw, 10.0f * 0.017453292f, 1e-6f);
    EXPECT_EQ(c.m_orientationSmoothing, 0.25f);
}

// Comparing with a new object avoids spelling out the defaults. The fields include the first and
// the last stored value, so an object filled only in part is noticed.
void ExpectConstructionValues(const CursorResource& c)
{
    const CursorResource fresh;
    EXPECT_EQ(c.m_pivotOffset, fresh.m_pivotOffset);
    EXPECT_EQ(c.m_depth, fresh.m_depth);
    EXPECT_EQ(c.m_rightHand, fresh.m_rightHand);
    EXPECT_EQ(c.m_scale, fresh.m_scale);
    EXPECT_EQ(c.m_yawOffset, fresh.m_yawOffset);
    EXPECT_EQ(c.m_orientationSmoothing, fresh.m_orientationSmoothing);
}

TEST(CursorResourceTest, BinaryRecordsAreReadConvertedAndWrittenBackInStoredUnits)
{
    EXPECT_EQ(CursorResource::ResourceID(), 9u);
    EXPECT_STREQ(CursorResource::ResourceName(), "cursor");
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        const Stored stored;
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            WriteRecord(s, stored);
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        // The loader picks the class from the ID, so this read also proves that 9 creates a
        // CursorResource. The cast further down relies on the type check between them.
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(9, s)); });
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->IsInstanceOf(CursorResource::GetStaticType()));
        auto& cursor = static_cast<CursorResource&>(*read);
        EXPECT_STREQ(cursor.GetName(), "hand");
        ExpectConverted(cursor);

        // Written back: the layout and units read, the object unchanged.
        const std::string again = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            cursor.Serialize(s);
            s.End();
        });
        // Writing has to turn radians back into degrees for the stream only. Converting the
        // members in place would show here.
        ExpectConverted(cursor);
        // The size check and the second read leave Xml out. In the other formats the record must
        // keep its length, even if a rounding changes a value.
        if (format != Format::Xml) {
            ASSERT_EQ(again.size(), bytes.size());
            // Read again, the converted fields come back within a rounding.
            CursorResource reread;
            tavik_test::Read(format, again, [&](oxa::Serializer& s) {
                s.Begin();
                reread.Serialize(s);
                s.End();
            });
            ExpectConverted(reread);
        }
    }
}

TEST(CursorResourceTest, ATruncatedRecordRaisesAndChangesNothing)
{
    const std::string bytes = tavik_test::Write(Format::Native, [&](oxa::Serializer& s) { WriteRecord(s, Stored()); });
    // The cuts run from no data at all to a record that lacks just its last byte. In that last
    // case nearly every value can be read, so the test passes only if nothing is stored before the
    // whole record has been read.
    for (size_t cut : {size_t(0), size_t(10), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        CursorResource cursor;
        const std::string part = bytes.substr(0, cut);
        EXPECT_ANY_THROW(tavik_test::Read(Format::Native, part, [&](oxa::Serializer& s) { cursor.Serialize(s); }));
        ExpectConstructionValues(cursor);
    }
}

class CursorTextTest : public testing::Test {
protected:
    // Loads the description from a file holding `text`.
    bool LoadText(CursorResource& cursor, const std::string& text)
    {
        m_Folder.WriteText("hand.dsc", text);
        tavik_test::Description entry("resource(cursor, hand, \"" + m_Folder.Virtual("hand.dsc") + "\")\n");
        // The result is kept in a variable so that the cached files are released on failure too.
        // Each text is written under the same name, and a file still cached could answer the next
        // load with the previous text.
        const bool loaded = cursor.Load(entry.Entry(), nullptr);
        tavik::ResourceLoader::ReleaseCachedFiles();
        return loaded;
    }

    tavik_test::WarningRecorder m_Warnings;
    oxa::test::TempFolder m_Folder{"cursor-description"};
};

TEST_F(CursorTextTest, TheListsNineteenValuesAreReadInOrderAndConverted)
{
    CursorResource cursor;
    // A comment ahead of the list must not count as its first node, just as those between the
    // values take no place.
    ASSERT_TRUE(LoadText(cursor, "; the hand\n" + TextOf(Stored())));
    ExpectConverted(cursor);
    EXPECT_EQ(m_Warnings.Count(), 0u);
}

TEST_F(CursorTextTest, ADescriptionWithoutItsValuesIsRefusedAndKeepsItsOwn)
{
    const Stored stored;
    std::string wrongType = TextOf(stored);
    // The length 18 is that of "right(bool, false)", which is in the text because the stored side
    // is false. If that default changed, find would fail and replace would throw.
    wrongType.replace(wrongType.find("right(bool, false)"), 18, "right(f32, 0)");
    const std::string cases[] = {
        TextOf(stored, 15),                  // 18 values
        wrongType,                           // a float where the side is
        "depth(f32, 1)\n" + TextOf(stored),  // the first node is no list
        "",                                  // nothing at all
        "{hand\n pivot(vector3, 1, 2)\n}\n", // a value that does not read
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        CursorResource cursor;
        // The recorder keeps counting over all cases, so each one has to add at least one warning
        // of its own.
        const size_t before = m_Warnings.Count();
        EXPECT_FALSE(LoadText(cursor, text));
        ExpectConstructionValues(cursor);
        EXPECT_GT(m_Warnings.Count(), before);
    }
    CursorResource cursor;
    // The entry is well formed but its file was never written. The warning has to name the file.
    tavik_test::Description missing("resource(cursor, hand, \"" + m_Folder.Virtual("missing.dsc") + "\")\n");
    EXPECT_FALSE(cursor.Load(missing.Entry(), nullptr));
    EXPECT_TRUE(m_Warnings.Contains("missing.dsc"));
}

} // namespace
