/*
 * Checks a string type that holds built values with the bits of each byte reversed, and turns them
 * back when loading. Save and Load run the same Serialize method over in-memory streams; the
 * writer or reader passed in decides the direction.
 */
#include <ozm_base/EncryptedString.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ozm_base::EncryptedString;

std::string Save(EncryptedString& value)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        value.Serialize(writer);
    });
}

EncryptedString Load(const std::string& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    EncryptedString value;
    value.Serialize(reader);
    return value;
}

TEST(EncryptedString, PermutationIsABitReversalAndItsOwnInverse)
{
    // Scrambling and unscrambling share one function, which works only if applying it twice
    // restores all 256 byte values.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(byte, EncryptedString::SwizzleByte(EncryptedString::SwizzleByte(static_cast<uint8_t>(byte))));
    EXPECT_EQ(0x80, EncryptedString::SwizzleByte(0x01));
    EXPECT_EQ(0x0F, EncryptedString::SwizzleByte(0xF0));
    EXPECT_EQ(0x81, EncryptedString::SwizzleByte(0x81)); // a fixed point
}

TEST(EncryptedString, SavesScrambledAndLoadsPlain)
{
    EncryptedString built("Secret text");
    EXPECT_NE("Secret text", built.Get()); // built values hold the scrambled form
    const std::string bytes = Save(built);
    // A four-byte length, low byte first, then the 11 characters without a terminating zero.
    ASSERT_EQ(4u + 11u, bytes.size());
    EXPECT_EQ(std::string("\x0b\0\0\0", 4), bytes.substr(0, 4));
    EXPECT_EQ(static_cast<char>(EncryptedString::SwizzleByte('S')), bytes[4]);
    EXPECT_EQ("Secret text", Load(bytes).Get());

    // A copy keeps the held form as it is.
    EncryptedString copy(built);
    // If copying scrambled the text once more, the bits would be back in plain order and these
    // bytes would differ.
    EXPECT_EQ(bytes, Save(copy));

    EncryptedString empty("");
    EXPECT_EQ(std::string(4, '\0'), Save(empty));
    EXPECT_EQ("", Load(std::string(4, '\0')).Get());

    // A length beyond the data fails instead of reading past it.
    EXPECT_ANY_THROW(Load(std::string("\x10\0\0\0ab", 6)));
}

} // namespace
