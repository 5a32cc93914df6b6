/*
 * Builds DDS files in memory, byte by byte, and checks what the loader makes of them: the pixel
 * format, the number of levels, the bytes of a level, or no texture. File lays out a header from a
 * Layout and fills the data with a known pattern, Load passes the result on, and LevelBytes from
 * the fixture reads a level back for comparison with the same stretch of the file. The first two
 * tests therefore work out for themselves where a level must start, counted from the end of the
 * 128-byte header.
 */
#include "ToolsFixture.h"

#include <orvo_tools/DDSTexture.h>

#include <cstring>

namespace orvo_tools_test {
namespace {

using gfx_tools::EnumPixelFormat;

void Put(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    // Lowest byte first whatever the host's order: 124 becomes 7C 00 00 00. The caller must leave
    // room for four bytes from `at`.
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct Layout {
    uint32_t flags, code, bits, red, green, blue, alpha;
};

constexpr uint32_t Code(const char* text)
{
    // The first letter lands in the lowest byte, so Put writes the letters back in reading order:
    // "DXT1" is 0x31545844 and goes out as 44 58 54 31. The inner casts keep a char above 127 from
    // sign-extending into the other bytes.
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

const Layout kDXT1{0x4, Code("DXT1"), 0, 0, 0, 0, 0};
const Layout kDXT5{0x4, Code("DXT5"), 0, 0, 0, 0, 0};
const Layout kARGB{0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};

// A DDS header followed by `dataBytes` bytes, byte i holding i * 7 + 1.
std::vector<uint8_t> File(uint32_t width, uint32_t height, uint32_t levels, const Layout& layout, size_t dataBytes,
                          uint32_t flags = 0x20000, uint32_t pitch = 0)
{
    std::vector<uint8_t> file(128 + dataBytes);
    std::memcpy(file.data(), "DDS ", 4);
    Put(file, 4, 124);
    // The bits of 0x1007 are set in every file, so `flags` needs to name just the ones a test
    // varies. An explicit argument replaces the default 0x20000 instead of adding to it.
    Put(file, 8, flags | 0x1007);
    Put(file, 12, height);
    Put(file, 16, width);
    Put(file, 20, pitch);
    Put(file, 28, levels);
    const uint32_t format[8] = {32, layout.flags, layout.code, layout.bits, layout.red, layout.green, layout.blue,
                                layout.alpha};
    for (int i = 0; i < 8; ++i)
        Put(file, 76 + i * 4, format[i]);
    // Steps of 7 run through all 256 byte values before repeating, so a level or row read from a
    // place less than 256 bytes off does not match.
    for (size_t i = 0; i < dataBytes; ++i)
        file[128 + i] = static_cast<uint8_t>(i * 7 + 1);
    return file;
}

orvo::Texture* Load(const std::vector<uint8_t>& file)
{
    return orvo_tools::LoadDDSTextureFromMemory(static_cast<uint32_t>(file.size()), file.data());
}

using DDSTextureTest = ToolsFixture;

TEST_F(DDSTextureTest, CompressedLevelsTakeTheirBlockSizes)
{
    struct Case {
        const Layout* layout;
        uint32_t width, height;
        EnumPixelFormat format;
        std::vector<uint32_t> sizes;
    };
    const Case cases[] = {
        {&kDXT1, 256, 256, gfx_tools::PIXELFORMAT_DXT1, {32768, 8192, 2048, 512, 128, 32, 8, 8, 8}},
        {&kDXT5, 256, 256, gfx_tools::PIXELFORMAT_DXT5, {65536, 16384, 4096, 1024, 256, 64, 16, 16, 16}},
        {&kDXT1, 256, 64, gfx_tools::PIXELFORMAT_DXT1, {8192, 2048, 512, 128, 32, 16, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        size_t total = 0;
        for (uint32_t size : c.sizes)
            total += size;
        const auto levels = static_cast<uint32_t>(c.sizes.size());
        const std::vector<uint8_t> file = File(c.width, c.height, levels, *c.layout, total);
        oxa::RefPtr<orvo::Texture> texture(Load(file));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetPixelFormat(), c.format);
        ASSERT_EQ(texture->GetNumberOfLOD(), levels);
        size_t offset = 128;
        const uint32_t blockBytes = c.format == gfx_tools::PIXELFORMAT_DXT1 ? 8 : 16;
        for (uint32_t level = 0; level < levels; ++level) {
            // A row here is a row of 4 x 4 blocks, rounded up. Level 5 of the 256 x 64 case is 8 x
            // 2: two blocks of 8 bytes make 16, and 16 / 16 gives one row.
            const uint32_t rowBytes = std::max(1u, ((c.width >> level) + 3) / 4) * blockBytes;
            const std::vector<uint8_t> bytes =
                LevelBytes(texture.Get(), static_cast<uint8_t>(level), rowBytes, c.sizes[level] / rowBytes);
            ASSERT_EQ(bytes, std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + c.sizes[level]))
                << level;
            offset += c.sizes[level];
        }
        // One byte short of the last level: refused.
        std::vector<uint8_t> shorter = file;
        shorter.pop_back();
        EXPECT_EQ(Load(shorter), nullptr);
    }
}

TEST_F(DDSTextureTest, UncompressedRowsFollowTheirPitch)
{
    // Without flag 0x8: 256 bytes a row, then 128, 64...
    const size_t total = 64 * 64 * 4 + 32 * 32 * 4 + 16 * 16 * 4;
    // Three levels of 16384, 4096 and 1024 bytes. Level 1 is 32 x 32, so it has 128-byte rows and
    // begins 16384 bytes past the header.
    const std::vector<uint8_t> file = File(64, 64, 3, kARGB, total);
    oxa::RefPtr<orvo::Texture> texture(Load(file));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixelFormat(), gfx_tools::PIXELFORMAT_ARGB_8888);
    EXPECT_EQ(LevelBytes(texture.Get(), 1, 128, 32),
              std::vector<uint8_t>(file.begin() + 128 + 64 * 64 * 4, file.begin() + 128 + 64 * 64 * 4 + 32 * 32 * 4));

    // With flag 0x8 and a wider pitch, level 0's rows are 300 bytes apart.
    const std::vector<uint8_t> padded = File(64, 2, 1, kARGB, 300 + 256, 0x8, 300);
    // The data stop after the second row's 256 pixel bytes, at 300 + 256 = 556: a lone level loads
    // without the padding of its last row.
    oxa::RefPtr<orvo::Texture> wide(Load(padded));
    ASSERT_TRUE(wide);
    const std::vector<uint8_t> rows = LevelBytes(wide.Get(), 0, 256, 2);
    EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + 256, padded.begin() + 128));
    EXPECT_TRUE(std::equal(rows.begin() + 256, rows.end(), padded.begin() + 128 + 300));

    // A padded level 0 occupies its whole rows, the last one's padding too:
    // level 1 starts after it.
    const size_t level0 = 300 * 2, level1 = 32 * 4;
    // Both flags are set here. Level 1 is 32 x 1 and starts at 600, not at 556 where the pixels of
    // level 0 end.
    const std::vector<uint8_t> chain = File(64, 2, 2, kARGB, level0 + level1, 0x20008, 300);
    oxa::RefPtr<orvo::Texture> padded2(Load(chain));
    ASSERT_TRUE(padded2);
    ASSERT_EQ(padded2->GetNumberOfLOD(), 2);
    EXPECT_EQ(LevelBytes(padded2.Get(), 1, 128, 1),
              std::vector<uint8_t>(chain.begin() + 128 + level0, chain.begin() + 128 + level0 + level1));

    // Without flag 0x20000 one level, whatever the count says.
    oxa::RefPtr<orvo::Texture> single(Load(File(64, 64, 7, kARGB, total, 0)));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetNumberOfLOD(), 1);
}

TEST_F(DDSTextureTest, RefusedFiles)
{
    // Exactly one 16 x 16 level at four bytes a pixel, 1024 bytes. The DXT2 and 24-bit files need
    // less than that, so it is their format and not a lack of data that gets them refused.
    const size_t bytes = 16 * 16 * 4;
    std::vector<uint8_t> magic = File(16, 16, 1, kARGB, bytes);
    magic[3] = 'X';
    std::vector<uint8_t> extraFlags = File(16, 16, 1, Layout{0x43, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, bytes);
    std::vector<uint8_t> dxt2 = File(16, 16, 1, Layout{0x4, Code("DXT2"), 0, 0, 0, 0, 0}, bytes);
    std::vector<uint8_t> rgb24 = File(16, 16, 1, Layout{0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}, bytes);
    const std::vector<uint8_t> refused[] = {
        magic,
        extraFlags,
        dxt2,
        rgb24,
        File(16, 16, 1, kARGB, bytes, 0x800000),     // volume
        File(0, 16, 1, kARGB, bytes),                // no width
        File(70000, 1, 1, kARGB, bytes),             // too wide
        File(16, 16, 6, kARGB, bytes * 2),           // beyond the full chain of 5
        File(16, 16, 1, kARGB, bytes - 1),           // short data
        std::vector<uint8_t>(magic.begin(), magic.begin() + 100),
    };
    for (const auto& file : refused)
        EXPECT_EQ(Load(file), nullptr);
    // A level count of 0 counts as 1.
    oxa::RefPtr<orvo::Texture> zero(Load(File(16, 16, 0, kARGB, bytes)));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->GetNumberOfLOD(), 1);
}

} // namespace
} // namespace orvo_tools_test
