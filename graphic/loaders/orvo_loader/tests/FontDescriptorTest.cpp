/*
 * Checks the stored form of a font: a name, a texture count, a letter count and then the letters.
 * The tests either build a font and compare the bytes the fixture writes with bytes laid down by
 * hand, or feed such bytes back and inspect the font that results. Letters are keyed by their
 * code, which fixes both the order written and what becomes of a code that occurs twice. State
 * outside the record comes back as a new font has it, and data that ends too early raises an
 * exception.
 */
#include "LoaderFixture.h"

#include <orvo_loader/FontHelper.h>

#include <orvo_tools/Font.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

class FontDescriptorTest : public LoaderFixture {
protected:
    // The first corner is the lower left and the second the upper right, in texture coordinates;
    // the size of the letter is their difference.
    static orvo_tools::Letter MakeLetter(float x0, float y0, float x1, float y1, int32_t material)
    {
        return orvo_tools::Letter(oxa::Vector2(x0, y0), oxa::Vector2(x1, y1), material);
    }
    // A letter as the stream holds it.
    static ByteBuilder& Letter(ByteBuilder& bytes, uint16_t code, float x0, float y0, float x1, float y1,
                               int32_t material)
    {
        // Two bytes of code, four floats and a 32-bit material index make 22 bytes per letter,
        // with no padding between them.
        return bytes.U16(code).F32(x0).F32(y0).F32(x1).F32(y1).S32(material);
    }
    // ReadBody also checks that the stream was consumed to its end, so a reader that stops early
    // fails here even when the font looks right.
    static oxa::RefPtr<orvo_tools::Font> Read(const Bytes& body, uint32_t version = 1)
    {
        return ReadBody<orvo_tools::Font>("orvo_tools::Font", body, version);
    }
};

TEST_F(FontDescriptorTest, LettersAreWrittenInCodeOrderAfterTheNameAndCounts)
{
    oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
    font->SetInstanceName("Serif");
    font->SetNbOfTextures(2);
    // Set as b, a, space, while the expected bytes run space (32), a (97), b (98): the order of
    // insertion must not show in the stream.
    font->SetLetter(MakeLetter(0.5f, 0.0f, 0.75f, 0.5f, 1), uint16_t{'b'});
    font->SetLetter(MakeLetter(0.0f, 0.0f, 0.25f, 0.25f, 0), uint16_t{'a'});
    font->SetLetter(MakeLetter(0.0f, 0.0f, 0.125f, 0.0f, -1), uint16_t{' '});
    ByteBuilder expected;
    expected.Name("Serif").S32(2).S32(3);
    Letter(expected, ' ', 0.0f, 0.0f, 0.125f, 0.0f, -1);
    Letter(expected, 'a', 0.0f, 0.0f, 0.25f, 0.25f, 0);
    Letter(expected, 'b', 0.5f, 0.0f, 0.75f, 0.5f, 1);
    // The name is stored at every version, the first included.
    for (uint32_t version : {1u, 5u, 9u})
        EXPECT_EQ(WriteBody(*font, version), expected.Get()) << version;
}

TEST_F(FontDescriptorTest, AFontReadBackHasItsLettersCountAndHeightAndNewDefaults)
{
    oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
    font->SetInstanceName("Sans");
    font->SetNbOfTextures(3);
    // A code above 0x7FFF would turn negative if it passed through a signed 16-bit value on the
    // way.
    font->SetLetter(MakeLetter(0.0f, 0.0f, 0.25f, 0.5f, 2), uint16_t{0xFFE9});
    font->SetLetter(MakeLetter(0.25f, 0.0f, 0.5f, 0.25f, -1), uint16_t{'x'});
    font->AddTexture(nullptr);
    // Set to something other than 0, so that the 0 read back below shows the value was not stored.
    font->SetDefaultChar('x');
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        const oxa::RefPtr<orvo_tools::Font> read =
            ReadBody<orvo_tools::Font>("orvo_tools::Font", WriteBody(*font, 1, swapped), 1, swapped);
        ASSERT_TRUE(read);
        EXPECT_EQ(Text(read->GetInstanceName()), "Sans");
        EXPECT_EQ(read->GetNbOfTextures(), 3);
        ASSERT_EQ(read->GetLetterMap().size(), 2u);
        const orvo_tools::Letter& e = read->GetLetter(uint16_t{0xFFE9});
        EXPECT_EQ(e.GetUpperRightTexCoord(), oxa::Vector2(0.25f, 0.5f));
        EXPECT_EQ(e.GetMaterialIndex(), 2);
        EXPECT_EQ(read->GetLetter('x').GetMaterialIndex(), -1);
        EXPECT_EQ(read->GetLetter('x').GetLowerLeftTexCoord(), oxa::Vector2(0.25f, 0.0f));
        // The 0xFFE9 letter is 0.5 high and x only 0.25, so the font takes the height of the
        // taller one.
        EXPECT_EQ(read->GetFontHeight(), 0.5f);
        // Neither the effects nor the default character travel.
        EXPECT_EQ(read->GetNumberOfEffects(), 0);
        EXPECT_EQ(read->GetDefaultChar(), 0);
        EXPECT_EQ(read->GetDefaultLetter().GetMaterialIndex(), -1);
    }
}

TEST_F(FontDescriptorTest, AnEmptyFontStoresNoLetterAndComesBackWithHeightZero)
{
    oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
    // Twelve bytes in all: a name length of 0, no textures, no letters.
    EXPECT_EQ(WriteBody(*font, 1), ByteBuilder().U32(0).S32(0).S32(0).Get());
    const oxa::RefPtr<orvo_tools::Font> read = Read(ByteBuilder().U32(0).S32(0).S32(0).Get());
    ASSERT_TRUE(read);
    // A stored length of 0 gives a null name, not an empty string.
    EXPECT_EQ(read->GetInstanceName(), nullptr);
    EXPECT_TRUE(read->GetLetterMap().empty());
    EXPECT_EQ(read->GetFontHeight(), 0.0f);
}

TEST_F(FontDescriptorTest, ANegativeCountReadsNoLetterAndARepeatedCodeKeepsTheLast)
{
    const oxa::RefPtr<orvo_tools::Font> none = Read(ByteBuilder().U32(0).S32(1).S32(-4).Get());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->GetLetterMap().empty());

    ByteBuilder repeated;
    repeated.U32(0).S32(1).S32(2);
    // The first letter is 1.0 high and its replacement 0.25. The height of 0.25 expected below
    // shows that a replaced letter leaves no trace in it.
    Letter(repeated, 'a', 0.0f, 0.0f, 0.5f, 1.0f, 0);
    Letter(repeated, 'a', 0.0f, 0.0f, 0.25f, 0.25f, 0);
    const oxa::RefPtr<orvo_tools::Font> font = Read(repeated.Get());
    ASSERT_TRUE(font);
    ASSERT_EQ(font->GetLetterMap().size(), 1u);
    EXPECT_EQ(font->GetLetter('a').GetLetterSize(), oxa::Vector2(0.25f, 0.25f));
    EXPECT_EQ(font->GetFontHeight(), 0.25f);
}

TEST_F(FontDescriptorTest, ACountBeyondTheDataOrATruncatedLetterIsRefused)
{
    // The count promises more than two thousand million letters and not one byte follows it.
    EXPECT_THROW(Read(ByteBuilder().U32(0).S32(1).S32(0x7FFFFFFF).Get()), oxa::Exception);
    ByteBuilder truncated;
    // The letter has its code and one float, 6 of its 22 bytes.
    truncated.U32(0).S32(1).S32(1).U16('a').F32(0.0f);
    EXPECT_THROW(Read(truncated.Get()), oxa::Exception);
}

TEST_F(FontDescriptorTest, FontsTravelAsNamedFiles)
{
    oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
    font->SetNbOfTextures(1);
    font->SetLetter(MakeLetter(0.0f, 0.0f, 0.25f, 0.5f, 0), 'q');
    // The name given here is that of the file; the font itself has no instance name.
    SaveFile(*font, "glyphs", 1);
    const oxa::RefPtr<orvo_tools::Font> read = LoadFile<orvo_tools::Font>("glyphs", 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLetter('q').GetLetterSize(), oxa::Vector2(0.25f, 0.5f));
    EXPECT_EQ(read->GetNbOfTextures(), 1);
}

} // namespace
} // namespace orvo_loader_test
