/*
 * Loads pictures from memory and from files, saves textures and loads them back, and checks
 * pixels, sizes, formats and the messages left in the debugger output. The reference pixels come
 * from Decoded, which runs the PNG loader without a texture, or from the texture that was saved.
 * Test files live in m_folder, which gives two paths for one file: Native for the standard
 * library, Virtual for the functions under test. Where a message matters, a DebuggerCapture has to
 * exist before the load, and a fresh one for each case keeps the messages apart.
 */
#include "ToolsFixture.h"

#include <orvo_tools/TextureLoading.h>

#include <loaders/ImageCreator.h>
#include <loaders/PixelFormat.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvo_tools_test {
namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ReadFile gives an empty vector if this picture is not installed. It is 23 x 42 pixels, a size
// that several expected numbers below depend on.
const std::string kSamplePng = "/usr/libexec/installed-tests/SDL2_image/sample.png";

// What the PNG loader itself decodes, as ABGR_8888.
std::vector<uint8_t> Decoded(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("PNG"));
    // SetBuffer is given a writable pointer, hence the copy. It has to stay alive until ReadLevel
    // has run.
    std::vector<uint8_t> bytes = png;
    loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    gfx_tools::ImageInfo info;
    // The header comes first, since the size of the pixel buffer depends on it. On failure width
    // and height keep the caller's values and the result is empty.
    if (!loader->GetImageInfo(info))
        return {};
    width = info.width;
    height = info.height;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    loader->SetPixelFormat(gfx_tools::PIXELFORMAT_ABGR_8888);
    // Rows are packed at width * 4 bytes, the same layout LevelBytes returns, so the two vectors
    // can be compared directly.
    loader->ReadLevel(0, pixels.data(), width * 4, 0);
    return pixels;
}

class TextureLoadingTest : public ToolsFixture {
protected:
    oxa::test::TempFolder m_folder{"orvo-tools"};
};

TEST_F(TextureLoadingTest, ImagesLoadFromMemoryAndFilesIntoTheirFormat)
{
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    ASSERT_FALSE(png.empty());
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t> reference = Decoded(png, width, height);

    oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromMemory(
        "png", static_cast<uint32_t>(png.size()), png.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(texture);
    uint16_t w = 0, h = 0, d = 0;
    texture->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(texture->GetPixelFormat(), gfx_tools::PIXELFORMAT_XBGR_8888);
    // XBGR keeps the colour bytes of ABGR; its X byte is written set.
    std::vector<uint8_t> pixels = LevelBytes(texture.Get(), 0, width * 4, height);
    ASSERT_EQ(pixels.size(), reference.size());
    // Equality covers the fourth byte too, so every alpha byte of the reference has to be 255,
    // like the written X byte.
    EXPECT_EQ(pixels, reference);

    // The upper-case extension must find the same loader as "png" did above.
    WriteFile(m_folder.Native("picture.PNG"), png);
    oxa::RefPtr<orvo::Texture> fromFile(orvo_tools::LoadTextureFromFile(
        m_folder.Virtual("picture.PNG").c_str(), orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(LevelBytes(fromFile.Get(), 0, width * 4, height), reference);

    // The extension is the last of the file name, whatever dots the folders
    // or the name carry before it.
    for (const char* name : {"dir.v2/pic.png", "a.b.png", "dir.v2/a.b.Png"}) {
        // Cutting at the first dot would turn "dir.v2/a.b.Png" into the extension "v2/a.b.Png",
        // which names no image format.
        SCOPED_TRACE(name);
        m_folder.WriteText(name, std::string(png.begin(), png.end()));
        oxa::RefPtr<orvo::Texture> dotted(
            orvo_tools::LoadTextureFromFile(m_folder.Virtual(name).c_str(), orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
        ASSERT_TRUE(dotted);
        EXPECT_EQ(LevelBytes(dotted.Get(), 0, width * 4, height), reference);
    }
}

TEST_F(TextureLoadingTest, ImagesAreDrawnAtTheSizeTheTextureReallyHas)
{
    // The device wants powers of two: the 23 × 42 picture gets a larger
    // texture, and the loader fills all of it, scaled, and no more.
    orvo::Configuration::Get()->caps.texture.must_be_pow2 = true;
    orvo::Configuration::Get()->general.scale_textures_up_on_resize = true;
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromMemory(
        "png", static_cast<uint32_t>(png.size()), png.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(texture);
    uint16_t w = 0, h = 0, d = 0;
    texture->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 64);
    // Reading 32 * 4 = 128 bytes a row over 64 rows takes in the columns and rows beyond the
    // picture's own 23 x 42, which an unscaled drawing would not reach.
    const std::vector<uint8_t> pixels = LevelBytes(texture.Get(), 0, w * 4u, h);
    // The X byte of every pixel is written, the last row's too.
    for (size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << i;
}

TEST_F(TextureLoadingTest, WhatNoLoaderReadsMakesNoTexture)
{
    // The same byte 300 times is no image: the extension names a format, but the content still has
    // to make sense as one.
    std::vector<uint8_t> garbage(300, 0x33);
    EXPECT_EQ(orvo_tools::LoadTextureFromMemory("png", 300, garbage.data(), nullptr, 0, nullptr, gfx_tools::FormatHint{0}),
              nullptr);
    EXPECT_EQ(orvo_tools::LoadTextureFromMemory("tif", 300, garbage.data(), nullptr, 0, nullptr, gfx_tools::FormatHint{0}),
              nullptr);
    EXPECT_EQ(orvo_tools::LoadTextureFromFile(m_folder.Virtual("missing.png").c_str(), 0, nullptr, gfx_tools::FormatHint{0}),
              nullptr);
    EXPECT_EQ(orvo_tools::LoadTextureFromFile(m_folder.Virtual("noextension").c_str(), 0, nullptr, gfx_tools::FormatHint{0}),
              nullptr);
    // ".dds.bak" is not a DDS file, nor an image the registry knows.
    WriteFile(m_folder.Native("copy.dds.bak"), garbage);
    EXPECT_EQ(orvo_tools::LoadTextureFromFile(m_folder.Virtual("copy.dds.bak").c_str(), 0, nullptr, gfx_tools::FormatHint{0}),
              nullptr);
}

// An image whose header reads but whose pixels do not decode is a failed
// load, said so, rather than a texture of whatever the level held.
TEST_F(TextureLoadingTest, PixelsThatDoNotDecodeMakeNoTexture)
{
    std::vector<uint8_t> smooth(64 * 64 * 4);
    for (size_t i = 0; i < smooth.size(); ++i)
        smooth[i] = static_cast<uint8_t>(i * 3);
    oxa::RefPtr<gfx_tools::ImageLoader> encoder(gfx_tools::ImageCreator::CreateLoader("JPG"));
    gfx_tools::ImageInfo info;
    info.Set(64, 64, 1, gfx_tools::PIXELFORMAT_ABGR_8888, {});
    // The encoder stays in scope to the end of the test, because `bytes` below points at the
    // buffer obtained from it and the last load reads that buffer again.
    encoder->WriteLevel(0, smooth.data(), 64 * 4, 0, 90, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    encoder->GetBuffer(0, data, size);
    ASSERT_GT(size, 0u);
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    // Half of a file keeps the header at its front, so the size can be read and the failure comes
    // with the pixels. Both halves are copies, which leaves the full JPEG intact for the last
    // load.
    const struct {
        const char* extension;
        std::vector<uint8_t> bytes;
    } cases[] = {{"jpg", std::vector<uint8_t>(bytes, bytes + size / 2)},
                 {"png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        // Made anew in each round, so a message of the first case cannot satisfy the check of the
        // second.
        oxa::test::DebuggerCapture capture;
        EXPECT_EQ(orvo_tools::LoadTextureFromMemory(c.extension, static_cast<uint32_t>(c.bytes.size()),
                                                    c.bytes.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr,
                                                    gfx_tools::FormatHint{0}),
                  nullptr);
        EXPECT_TRUE(capture.Contains(std::string("the ") + c.extension + " image data do not decode"))
            << capture.Text();
    }
    // The whole file still loads, without a word.
    oxa::test::DebuggerCapture capture;
    oxa::RefPtr<orvo::Texture> whole(orvo_tools::LoadTextureFromMemory("jpg", size, bytes, nullptr,
                                                                        orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    EXPECT_TRUE(whole);
    // This capture began after the failed loads above, so their messages are not counted.
    EXPECT_EQ(capture.MessageCount(), 0u);
}

// A picture file grown past what a texture file may hold (zeros appended:
// it would still decode) is named and not read, whatever its kind.
TEST_F(TextureLoadingTest, AFileLargerThanATextureFileMayBeIsNamedAndNotRead)
{
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    for (const char* name : {"grown.png", "grown.tga", "grown.dds"}) {
        SCOPED_TRACE(name);
        // PNG bytes go under all three names: the refusal rests on the size, so the content does
        // not have to fit the extension.
        WriteFile(m_folder.Native(name), png);
        // The new part reads as zeros. 1 << 30 bytes are 1073741824, or 1024 MiB, eight times the
        // 128 MiB limit named in the message.
        std::filesystem::resize_file(m_folder.Native(name), uint64_t(1) << 30); // sparse: no disk used
        oxa::test::DebuggerCapture capture;
        EXPECT_EQ(orvo_tools::LoadTextureFromFile(m_folder.Virtual(name).c_str(), 0, nullptr, gfx_tools::FormatHint{0}),
                  nullptr);
        EXPECT_TRUE(capture.Contains("Texture: the texture file " + m_folder.Virtual(name) +
                                     " is 1073741824 bytes (1024.0 MiB), more than the 128.0 MiB a texture file may "
                                     "hold; it is not read."))
            << capture.Text();
    }
}

// A picture file that makes no texture is named with what is wrong with it:
// cut short, or zeroed or random so that not even its header reads.
TEST_F(TextureLoadingTest, APictureFileThatMakesNoTextureIsNamed)
{
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    // Half a PNG still has its header, so the fault lies in the pixels. All zeros, or the PNG's
    // bytes in reverse order for "random.tga", fail at the header already. The reversed bytes
    // depend on nothing but the sample, which keeps the outcome repeatable.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), "image data do not decode"},
        {"zeroed.png", std::vector<uint8_t>(png.size(), 0), "image cannot be read: its header is damaged"},
        {"random.tga", std::vector<uint8_t>(png.rbegin(), png.rend()), "image cannot be read: its header is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_folder.Native(c.name), c.bytes);
        oxa::test::DebuggerCapture capture;
        const std::string path = m_folder.Virtual(c.name);
        EXPECT_EQ(orvo_tools::LoadTextureFromFile(path.c_str(), 0, nullptr, gfx_tools::FormatHint{0}), nullptr);
        EXPECT_TRUE(capture.Contains("Texture " + path + ": ")) << capture.Text();
        EXPECT_TRUE(capture.Contains(c.fault)) << capture.Text();
    }
}

TEST_F(TextureLoadingTest, DdsPathsGoToTheDdsReader)
{
    // 128 header bytes, then 4 x 4 pixels of four bytes. The header part is cleared again, so what
    // put does not fill stays 0, the flags at 8 and the level count at 28 included, which makes
    // this a file of one level.
    std::vector<uint8_t> dds(128 + 4 * 4 * 4, 0x11);
    std::memset(dds.data(), 0, 128);
    std::memcpy(dds.data(), "DDS ", 4);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&dds[at], &v, 4); };
    put(12, 4);
    put(16, 4);
    const uint32_t format[8] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (int i = 0; i < 8; ++i)
        put(76 + i * 4, format[i]);
    WriteFile(m_folder.Native("small.DDS"), dds);
    oxa::RefPtr<orvo::Texture> texture(
        orvo_tools::LoadTextureFromFile(m_folder.Virtual("small.DDS").c_str(), 0, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixelFormat(), gfx_tools::PIXELFORMAT_ARGB_8888);
    // Four rows of 4 * 4 = 16 bytes must come back as the 64 bytes of 0x11 behind the header.
    EXPECT_EQ(LevelBytes(texture.Get(), 0, 16, 4), std::vector<uint8_t>(64, 0x11));
}

TEST_F(TextureLoadingTest, AMeasuredLoadingMarksATextureOfOpaqueTexelsAsSuch)
{
    // A 4 x 4 picture with an alpha channel, saved as PNG: all opaque, or
    // one texel partly transparent.
    auto picture = [&](const char* name, uint8_t oneAlpha) {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 4; ++x) {
                // Just texel (2, 3) takes the given alpha: 0x80 makes it 0x80336699, while 0xFF
                // leaves it like its neighbours, 0xFF336699.
                const uint32_t texel = (x == 2 && y == 3 ? uint32_t(oneAlpha) << 24 : 0xFF000000u) | 0x00336699u;
                std::memcpy(address + y * pitch + x * 4, &texel, sizeof texel);
            }
        }
        texture->ModifyEnd();
        // The lambda returns a string, and ASSERT_TRUE compiles just in functions returning void,
        // so this check is an EXPECT.
        EXPECT_TRUE(orvo_tools::SaveTextureToFile(m_folder.Virtual(name).c_str(), texture.Get(), 0, nullptr, nullptr));
        return m_folder.Virtual(name);
    };
    const std::string opaque = picture("opaque.png", 0xFF);
    const std::string translucent = picture("translucent.png", 0x80);
    auto load = [](const std::string& path, orvo_tools::TransparencyScan scan) {
        return oxa::RefPtr<orvo::Texture>(
            orvo_tools::LoadTextureFromFile(path.c_str(), 0, nullptr, gfx_tools::FormatHint{0}, scan));
    };

    const oxa::RefPtr<orvo::Texture> measured = load(opaque, orvo_tools::TransparencyScan::Measure);
    ASSERT_TRUE(measured);
    // Without this check the next one would prove little: a format with no alpha counts as
    // TRANSPARENCY_NONE anyway, as the last part of the test shows.
    ASSERT_TRUE(gfx_tools::PixelFormat::GetPixelFormat(measured->GetPixelFormat())->HasAlpha());
    EXPECT_EQ(measured->GetTransparency(), orvo::Texture::TRANSPARENCY_NONE);
    const oxa::RefPtr<orvo::Texture> kept = load(opaque, orvo_tools::TransparencyScan::Keep);
    ASSERT_TRUE(kept);
    // The same file without the measuring: an alpha channel in the format is enough for
    // TRANSPARENCY_BLENDED, although no texel needs it.
    EXPECT_EQ(kept->GetTransparency(), orvo::Texture::TRANSPARENCY_BLENDED);
    const oxa::RefPtr<orvo::Texture> partial = load(translucent, orvo_tools::TransparencyScan::Measure);
    ASSERT_TRUE(partial);
    // One texel of sixteen at alpha 0x80 is enough to keep the texture blended.
    EXPECT_EQ(partial->GetTransparency(), orvo::Texture::TRANSPARENCY_BLENDED);

    // A picture without alpha is opaque whatever its bytes.
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    oxa::RefPtr<orvo::Texture> noAlpha(orvo_tools::LoadTextureFromMemory(
        "png", static_cast<uint32_t>(png.size()), png.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr,
        gfx_tools::FormatHint{0}, orvo_tools::TransparencyScan::Measure));
    ASSERT_TRUE(noAlpha);
    EXPECT_EQ(noAlpha->GetTransparency(), orvo::Texture::TRANSPARENCY_NONE);
}

TEST_F(TextureLoadingTest, TexturesSaveAsImageFilesAndLoadBack)
{
    const std::vector<uint8_t> png = ReadFile(kSamplePng);
    oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromMemory(
        "PNG", static_cast<uint32_t>(png.size()), png.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(texture);
    uint16_t w = 0, h = 0, d = 0;
    texture->GetTextureDimensions(w, h, d);
    const std::vector<uint8_t> original = LevelBytes(texture.Get(), 0, w * 4u, h);

    for (const char* name : {"saved.png", "saved.tga", "saved.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(orvo_tools::SaveTextureToFile(m_folder.Virtual(name).c_str(), texture.Get(), 0, nullptr, nullptr));
        oxa::RefPtr<orvo::Texture> back(
            orvo_tools::LoadTextureFromFile(m_folder.Virtual(name).c_str(), 0, nullptr, gfx_tools::FormatHint{0}));
        ASSERT_TRUE(back);
        uint16_t bw = 0, bh = 0, bd = 0;
        back->GetTextureDimensions(bw, bh, bd);
        ASSERT_EQ(bw, w);
        ASSERT_EQ(bh, h);
        // Colour bytes equal; the alpha byte is 255 on both sides.
        EXPECT_EQ(LevelBytes(back.Get(), 0, w * 4u, h), original);
    }
    // JPEG keeps the whole size.
    ASSERT_TRUE(orvo_tools::SaveTextureToFile(m_folder.Virtual("saved.jpg").c_str(), texture.Get(), 90, nullptr,
                                              nullptr));
    oxa::RefPtr<orvo::Texture> jpeg(
        orvo_tools::LoadTextureFromFile(m_folder.Virtual("saved.jpg").c_str(), 0, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(jpeg);
    uint16_t jw = 0, jh = 0, jd = 0;
    jpeg->GetTextureDimensions(jw, jh, jd);
    // JPEG is lossy, so the size is compared and the pixels are not.
    EXPECT_EQ(jw, w);
    EXPECT_EQ(jh, h);

    // A source rectangle reaching past the texture is clamped into it.
    const orvo::RectU32 part{10, 20, 1000, 1000};
    // With a 23 x 42 texture the part from (10, 20) ends up 13 x 22, as 1000 is cut to the
    // texture's edge in both directions.
    ASSERT_TRUE(orvo_tools::SaveTextureToFile(m_folder.Virtual("part.png").c_str(), texture.Get(), 0, &part, nullptr));
    oxa::RefPtr<orvo::Texture> cut(
        orvo_tools::LoadTextureFromFile(m_folder.Virtual("part.png").c_str(), 0, nullptr, gfx_tools::FormatHint{0}));
    ASSERT_TRUE(cut);
    cut->GetTextureDimensions(jw, jh, jd);
    EXPECT_EQ(jw, w - 10);
    EXPECT_EQ(jh, h - 20);
    // One row of 13 pixels is compared. Its first pixel lies 20 rows and 10 pixels into the
    // original, at byte (20 * 23 + 10) * 4 = 1880.
    const std::vector<uint8_t> cutBytes = LevelBytes(cut.Get(), 0, (w - 10u) * 4, 1);
    EXPECT_TRUE(std::equal(cutBytes.begin(), cutBytes.end(), original.begin() + (20 * w + 10) * 4));

    // No loader for the extension: nothing written.
    EXPECT_FALSE(orvo_tools::SaveTextureToFile(m_folder.Virtual("saved.xyz").c_str(), texture.Get(), 0, nullptr,
                                               nullptr));
}

TEST_F(TextureLoadingTest, DiffuseTextureFallsFromTheCentreToTheRim)
{
    oxa::RefPtr<orvo::Texture> texture(orvo_tools::CreateDiffuseTexture(64, 0));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixelFormat(), gfx_tools::PIXELFORMAT_ARGB_8888);
    const std::vector<uint8_t> pixels = LevelBytes(texture.Get(), 0, 64 * 4, 64);
    auto at = [&](uint32_t x, uint32_t y) { return pixels[(y * 64 + x) * 4]; };
    EXPECT_EQ(at(32, 32), 255);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(63, 0), 0);
    EXPECT_EQ(at(0, 32), 0); // on the inscribed circle
    // Halfway between the centre at 32 and the rim at 0: 16 / 32 of 255 is 127.5, cut to 127.
    EXPECT_EQ(at(16, 32), 127);
    EXPECT_EQ(pixels[(32 * 64 + 32) * 4 + 3], 255); // all four bytes

    // The second argument is the value at the rim. With 255 there and 255 in the centre nothing is
    // left to fall, so the whole texture is uniform. A size of 0 gives no texture.
    oxa::RefPtr<orvo::Texture> flat(orvo_tools::CreateDiffuseTexture(16, 255));
    const std::vector<uint8_t> uniform = LevelBytes(flat.Get(), 0, 16 * 4, 16);
    EXPECT_EQ(uniform, std::vector<uint8_t>(16 * 16 * 4, 255));
    EXPECT_EQ(orvo_tools::CreateDiffuseTexture(0, 0), nullptr);
}

} // namespace
} // namespace orvo_tools_test
