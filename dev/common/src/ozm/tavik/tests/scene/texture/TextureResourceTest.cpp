/*
 * Turns binary texture records into resources and back. Write lays out a Record as bytes, Read
 * hands those bytes to the resource loader, and the tests compare texels, stored image data and
 * the re-serialized record with what went in. The pictures come from the fixture's encoder, so the
 * expected texels are known exactly. A sound record whose image cannot be used must still give a
 * resource, only without a texture and with a warning, while a broken record must throw. The last
 * test covers resources made without any record.
 */
#include "TextureFixture.h"

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureResource.h>

#include <base/Exception.h>

#include <test_support/TempFolder.h>

#include <cstdlib>
#include <memory>

namespace tavik_texture_test {
namespace {

using tavik::TextureResource;
using tavik_test::Format;

// The fields of a binary texture record.
struct Record {
    // With `bytes` filled in, the defaults form a valid embedded PNG record, so a test sets only
    // the fields it varies.
    std::string name = "picture";
    bool localized = false;
    std::string extension = "png";
    std::string bytes;
    // Stored instead of the size of `bytes` when set.
    uint32_t length = 0;
    // A flag of its own, so that any length can be forced, zero included.
    bool lengthGiven = false;
    // Written only for a localized record, which in turn leaves out the extension, the length and
    // the bytes.
    std::string path;
};

// The record is taken by value because the serializer needs writable memory: the characters of a
// const string could not be cast to uint8_t*. The order of the calls is the layout itself, an
// outer block with the common fields and the flag, and an inner block whose contents depend on
// that flag.
std::string Write(Format format, Record r)
{
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, r.name);
        s.Serialize(r.localized);
        s.Begin();
        if (r.localized) {
            oxa::BasicString path(r.path.c_str());
            tavik::SerializeString(path, s);
        } else {
            tavik::WriteScrambledBlock(s, r.extension);
            // A forced length changes only the stored count; the bytes that follow still number
            // bytes.size(). With "abc" and 0xFFFFFFF0 the record promises almost 4 GiB and holds
            // three bytes.
            uint32_t length = r.lengthGiven ? r.length : static_cast<uint32_t>(r.bytes.size());
            s.Serialize(length);
            s.Serialize(reinterpret_cast<uint8_t*>(r.bytes.data()), static_cast<uint32_t>(r.bytes.size()), 1);
        }
        s.End();
        s.End();
    });
}

// An exception from the loader passes through to the caller, which the tests of cut records rely
// on. The cast is unchecked, so this is only for bytes laid out by Write.
std::unique_ptr<TextureResource> Read(Format format, const std::string& bytes)
{
    std::unique_ptr<TextureResource> texture;
    tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
        texture.reset(static_cast<TextureResource*>(tavik::ResourceLoader::Create(39, s)));
    });
    return texture;
}

// Compares blue, green and red and stops before the alpha byte, because JPEG has no alpha: the
// last column is 0x80 in the picture but reads back as 0xFF. The channels become int before the
// subtraction, as an unsigned difference would wrap. With a tolerance of 12, 0x10 against 0x1C
// passes and 0x10 against 0x1D fails.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFFu) - int((b >> shift) & 0xFFu)) > tolerance)
            return false;
    }
    return true;
}

class TextureResourceTest : public TextureFixture {
protected:
    oxa::test::TempFolder m_Folder{"texture"};
};

TEST_F(TextureResourceTest, EmbeddedPngAndJpegBytesMakeTheTexture)
{
    for (const char* extension : {"png", "jpg"}) {
        const std::vector<uint8_t> image = EncodedPicture(extension);
        ASSERT_FALSE(image.empty()) << extension;
        const bool lossless = std::string(extension) == "png";
        for (Format format : tavik_test::kFormats) {
            SCOPED_TRACE(std::string(extension) + " " + tavik_test::FormatName(format));
            Record record;
            record.extension = extension;
            record.bytes = AsText(image);
            std::unique_ptr<TextureResource> resource = Read(format, Write(format, record));
            ASSERT_NE(resource, nullptr);
            EXPECT_STREQ(resource->GetName(), "picture");
            EXPECT_FALSE(resource->IsLocalized());
            ASSERT_NE(resource->GetImageData(), nullptr);
            EXPECT_STREQ(resource->GetImageData()->FileExtension(), extension);
            // Fatal on a mismatch, since the next check reads image.size() bytes from Data() and
            // would run past a shorter buffer.
            ASSERT_EQ(resource->GetImageData()->Length(), image.size());
            EXPECT_EQ(std::vector<uint8_t>(resource->GetImageData()->Data(),
                                           resource->GetImageData()->Data() + image.size()),
                      image);

            orvo::Texture* texture = resource->Get();
            ASSERT_NE(texture, nullptr);
            uint16_t width = 0, height = 0, depth = 0;
            texture->GetTextureDimensions(width, height, depth);
            EXPECT_EQ(width, kSize);
            EXPECT_EQ(height, kSize);
            // TexelOf reads each texel as a uint32_t, so any other texel size would make the
            // comparisons below meaningless.
            ASSERT_EQ(texture->GetNumberOfBitsPerPixel(), 32u);
            for (uint32_t y = 0; y < kSize; ++y) {
                for (uint32_t x = 0; x < kSize; ++x) {
                    const uint32_t got = TexelOf(texture, x, y);
                    if (lossless)
                        EXPECT_EQ(got, Texel(x, y)) << x << "," << y;
                    else // no alpha, colours within the codec's loss
                        EXPECT_TRUE(Near(got, Texel(x, y), 12)) << x << "," << y << " " << std::hex << got;
                }
            }
            // What the resource writes back is the record it read.
            EXPECT_EQ(tavik_test::Write(format, [&](oxa::Serializer& s) {
                          // Only the outer block is opened here; the name, the flag and the inner
                          // block must all come from the resource's own Serialize for the bytes to
                          // match.
                          s.Begin();
                          resource->Serialize(s);
                          s.End();
                      }),
                      Write(format, record));
        }
    }
}

TEST_F(TextureResourceTest, LocalizedRecordReadsTheImageFileItNames)
{
    const std::vector<uint8_t> image = EncodedPicture("png");
    m_Folder.WriteText("english/picture.png", AsText(image));
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        Record record;
        record.localized = true;
        // No image bytes go into this record, so a texture can only come from the file.
        record.path = m_Folder.Virtual("english/picture.png");
        std::unique_ptr<TextureResource> resource = Read(format, Write(format, record));
        ASSERT_NE(resource, nullptr);
        EXPECT_TRUE(resource->IsLocalized());
        EXPECT_EQ(resource->GetFilePath(), record.path.c_str());
        ASSERT_NE(resource->Get(), nullptr);
        // Texel(1, 2) has grey 0x10 + 0x30 + 0x18 = 0x58, which gives 0xFF585878. Swapped
        // coordinates would give 0xFF7C7C9C, so a transposed image fails too.
        EXPECT_EQ(TexelOf(resource->Get(), 1, 2), Texel(1, 2));
        EXPECT_EQ(tavik_test::Write(format, [&](oxa::Serializer& s) {
                      s.Begin();
                      resource->Serialize(s);
                      s.End();
                  }),
                  Write(format, record));
    }
}

TEST_F(TextureResourceTest, ImagesThatCannotBeReadLeaveNoTexture)
{
    const std::vector<uint8_t> png = EncodedPicture("png");
    struct Case {
        const char* name;
        bool localized;
        const char* extension;
        std::string bytes;
        std::string path;
    };
    // Each record is well formed and its length matches its bytes, so the failure lies in the
    // image and not in the record. Six bytes end inside PNG's eight-byte signature, and the "tif"
    // case carries PNG bytes under another format's name.
    const Case cases[] = {
        {"garbage bytes", false, "png", std::string(300, 'x'), ""},
        {"cut signature", false, "png", AsText(png).substr(0, 6), ""},
        {"no bytes", false, "png", "", ""},
        {"unknown format", false, "tif", AsText(png), ""},
        {"no format", false, "", AsText(png), ""},
        {"missing file", true, "", "", m_Folder.Virtual("english/none.png")},
        {"no path", true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the read, so a warning from an earlier case cannot
        // satisfy the check below.
        tavik_test::WarningRecorder warnings;
        Record record;
        record.localized = c.localized;
        record.extension = c.extension;
        record.bytes = c.bytes;
        record.path = c.path;
        std::unique_ptr<TextureResource> resource = Read(Format::Native, Write(Format::Native, record));
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->Get(), nullptr);
        // "picture" is the default name of Record: the warning has to say which resource failed.
        EXPECT_TRUE(warnings.Contains("picture")) << (warnings.Count() ? warnings.Texts()[0] : "");
    }
}

TEST_F(TextureResourceTest, CutAndOversizedRecordsRaiseTheReadersError)
{
    const std::vector<uint8_t> png = EncodedPicture("png");
    Record record;
    record.bytes = AsText(png);
    const std::string bytes = Write(Format::Native, record);
    // Steps through the cuts from empty input upwards and stops short of the full size, which
    // would be a complete record.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Read(Format::Native, bytes.substr(0, length)), oxa::Exception);
    }
    // A length far beyond the data is refused before it sizes anything.
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        Record huge;
        huge.bytes = "abc";
        // Sixteen below 2^32, so adding 16 or more to it in 32 bits wraps round to a small number.
        huge.length = 0xFFFFFFF0u;
        huge.lengthGiven = true;
        EXPECT_THROW(Read(format, Write(format, huge)), oxa::Exception);
    }
}

TEST_F(TextureResourceTest, TextEntriesAndWrappedTexturesMakeNothingToRead)
{
    tavik_test::Description description("t(texture, picture, whatever, else)\n");
    std::unique_ptr<tavik::Resource> loaded(tavik::ResourceLoader::Create(0, description.Entry()));
    ASSERT_NE(loaded, nullptr);
    // Must hold before the static_cast below, which checks nothing itself.
    ASSERT_TRUE(loaded->IsInstanceOf(TextureResource::GetStaticType()));
    EXPECT_STREQ(loaded->GetName(), "picture");
    EXPECT_EQ(static_cast<TextureResource*>(loaded.get())->Get(), nullptr);

    oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    // The count is compared with this starting value, so the test does not depend on how many
    // references a new texture has.
    const int32_t before = texture->GetRefCount();
    std::unique_ptr<TextureResource> wrapped(TextureResource::CreateResource("frame", texture.Get()));
    EXPECT_STREQ(wrapped->GetName(), "frame");
    EXPECT_EQ(wrapped->Get(), texture.Get());
    EXPECT_EQ(texture->GetRefCount(), before + 1);
    EXPECT_EQ(wrapped->GetImageData(), nullptr);
    // Destroying the wrapper must give back exactly the one reference it took, leaving the texture
    // alive for its other owner.
    wrapped.reset();
    EXPECT_EQ(texture->GetRefCount(), before);
}

} // namespace
} // namespace tavik_texture_test
