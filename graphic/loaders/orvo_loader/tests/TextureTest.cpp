/*
 * Checks how textures are stored as encoded images inside a resource body, and how effects carry
 * them. Written bodies are taken apart by a small parser of their own, and the image part is
 * compared with what the image loader produces from the same texture, so no encoded bytes are
 * fixed here. Reading is checked through decoded pixels, brought to one channel order first. The
 * textures need a live device, which the fixture creates before each test and releases before the
 * base fixture is torn down. The last test registers a class with a global factory and takes it
 * out again when its objects are gone.
 */
#include "LoaderFixture.h"

#include <orvo_loader/TextureHelper.h>

#include <orvo/Configuration.h>
#include <orvo/DefaultResources.h>
#include <orvo/Device.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ResourceParameterized.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <loaders/Configuration.h>
#include <loaders/ImageCreator.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

// The fields of a stored texture, picked out of its body.
struct StoredTexture {
    std::string name;
    std::string fileType;
    int32_t access = 0;
    int32_t transparency = 0;
    // Follows from the version alone, not from the bytes: it tells whether the body has room for a
    // hint, and `hint` stays 0 where it has none.
    bool hasHint = false;
    uint32_t hint = 0;
    uint8_t files = 0;
    // The encoded image as stored, not decoded pixels.
    Bytes content;
};

// Walks the body front to back and copies each field as it lies in memory, so it fits bodies
// written in the machine's own byte order and not swapped ones. With an empty name and the type
// "PNG", version 12 puts 4 + 1 + 3 + 4 + 4 + 4 + 1 + 4 = 25 bytes in front of the image. The
// version must be the one the body was written with, because nothing in the bytes reveals it.
StoredTexture Parse(const Bytes& body, uint32_t version)
{
    StoredTexture stored;
    std::size_t at = 0;
    // Checks the bound before it copies and then moves `at` on, so the order of the calls below is
    // the layout of the format. A length field that is too large ends in an exception instead of a
    // read past the body.
    auto take = [&](void* out, std::size_t size) {
        if (at + size > body.size())
            throw std::runtime_error("short body");
        std::memcpy(out, body.data() + at, size);
        at += size;
    };
    uint32_t length = 0;
    // Name from version 5 on, as a 32-bit length and the characters without a terminator. The
    // length of the file type further down is a single byte.
    if (version >= 5) {
        take(&length, 4);
        stored.name.resize(length);
        take(stored.name.data(), length);
    }
    uint8_t typeLength = 0;
    take(&typeLength, 1);
    stored.fileType.resize(typeLength);
    take(stored.fileType.data(), typeLength);
    take(&stored.access, 4);
    take(&stored.transparency, 4);
    stored.hasHint = version >= 10;
    if (stored.hasHint)
        take(&stored.hint, 4);
    take(&stored.files, 1);
    uint32_t size = 0;
    take(&size, 4);
    stored.content.resize(size);
    take(stored.content.data(), size);
    // Leftover bytes mean that the layout assumed above is not the one written, for example a
    // field too many; without this check such a body would parse quietly.
    if (at != body.size())
        throw std::runtime_error("bytes after the content");
    return stored;
}

class TextureTest : public LoaderFixture {
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
        // Textures are made on this device, so it has to exist before a test calls Picture.
        m_device = orvo::Device::Create(nullptr, 64, 64, 64, 64, false);
        orvo::Configuration& config = *orvo::Configuration::Get();
        config.caps.texture.must_be_pow2 = false;
        config.caps.texture.must_be_pow2_if_renderable = false;
        // The 8 by 4 picture is not square, so this demand is switched off before a test creates
        // one.
        config.caps.texture.must_be_square = false;
        // Image loader settings are global. They are put to a default-constructed state here and
        // again in TearDown, so that no test inherits or passes on what another has set.
        gfx_tools::Configuration::Set(gfx_tools::Configuration());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the device goes before the base fixture does.
        m_device.Reset();
        gfx_tools::Configuration::Set(gfx_tools::Configuration());
        LoaderFixture::TearDown();
    }

    // A small ARGB_8888 picture with a pattern in every channel.
    static orvo::Texture* Picture(gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_ARGB_8888)
    {
        orvo::Texture* texture = orvo::Texture::Create(format, 8, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->ModifyBegin(false);
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        const uint32_t bytesPerPixel = texture->GetNumberOfBitsPerPixel() / 8;
        // x counts bytes, not pixels: 8 * 4 = 32 per row at 32 bits, 8 for luminance or alpha.
        // Rows start at multiples of the pitch, which may be larger than the bytes used.
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 8 * bytesPerPixel; ++x)
                address[y * pitch + x] = static_cast<uint8_t>(x * 29 + y * 71 + 0x80);
        texture->ModifyEnd();
        return texture;
    }
    // Copies the top level without the padding between rows, so two textures of different pitch
    // compare equal when their pixels are. An 8 by 4 picture at 32 bits gives 32 bytes per row and
    // 128 in total. The address is used only between ModifyBegin and ModifyEnd.
    static Bytes Pixels(orvo::Texture& texture)
    {
        uint16_t width = 0, height = 0, depth = 0;
        texture.GetTextureDimensions(width, height, depth);
        const uint32_t rowBytes = width * texture.GetNumberOfBitsPerPixel() / 8;
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture.ModifyBegin(true);
        texture.GetImageLODAddress(0, address, pitch, slicePitch);
        Bytes bytes;
        for (uint32_t y = 0; y < height; ++y)
            bytes.insert(bytes.end(), address + y * pitch, address + y * pitch + rowBytes);
        texture.ModifyEnd();
        // Decoders may pick the other 32-bit byte order: compare in ARGB's.
        const gfx_tools::EnumPixelFormat format = texture.GetPixelFormat();
        // Exchanges the first and third byte of each pixel: 10 20 30 FF becomes 30 20 10 FF.
        // Writing the bound as i + 3 < size also copes with an empty vector, where size - 3 would
        // wrap around.
        if (format == gfx_tools::PIXELFORMAT_ABGR_8888 || format == gfx_tools::PIXELFORMAT_XBGR_8888)
            for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
                std::swap(bytes[i], bytes[i + 2]);
        return bytes;
    }
    // What the image loader of the extension encodes of the texture.
    static Bytes Encoded(orvo::Texture& texture, const char* extension, uint8_t compression)
    {
        oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
        orvo_tools::FillImageLoader(&texture, loader.Get(), compression, nullptr, nullptr, nullptr);
        void* data = nullptr;
        uint32_t size = 0;
        loader->GetBuffer(0, data, size);
        return Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }

    // Held for the length of a test and let go in TearDown.
    oxa::RefPtr<orvo::Device> m_device;
};

TEST_F(TextureTest, LosslessTexturesComeBackPixelForPixel)
{
    oxa::RefPtr<orvo::Texture> texture(Picture());
    texture->SetInstanceName("stone");
    texture->SetTransparency(orvo::Texture::TRANSPARENCY_BINARY);
    // Version 12 stores both the name and the hint, so Parse goes through each of its branches.
    const StoredTexture stored = Parse(WriteBody(*texture, 12), 12);
    EXPECT_EQ(stored.name, "stone");
    EXPECT_EQ(stored.fileType, "PNG") << "compression 0 keeps every pixel whatever the transparency";
    EXPECT_EQ(stored.transparency, 1);
    EXPECT_EQ(stored.files, 1);
    EXPECT_EQ(stored.content, Encoded(*texture, "PNG", 0));

    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::Texture> copy = RoundTrip<orvo::Texture>(*texture, 12, swapped);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Text(copy->GetInstanceName()), "stone");
        EXPECT_EQ(copy->GetTransparency(), orvo::Texture::TRANSPARENCY_BINARY);
        EXPECT_EQ(copy->GetAccessPermissions(), orvo::ACCESS_DEFAULT);
        // Equality of the pixels is possible because compression 0 chose a lossless type. Pixels
        // evens out the channel order in case the decoder picked another one.
        EXPECT_EQ(Pixels(*copy), Pixels(*texture));
    }
    SaveFile(*texture, "stone", 12);
    oxa::RefPtr<orvo::Texture> loaded = LoadFile<orvo::Texture>("stone", 12);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Pixels(*loaded), Pixels(*texture));
}

TEST_F(TextureTest, CompressionAndTransparencyChooseTheImageFormat)
{
    struct Case {
        uint8_t compression;
        orvo::Texture::EnumTransparency transparency;
        const char* fileType;
        uint8_t encoderCompression;
    };
    // Without transparency a nonzero compression selects JFIF, with blending ZAP. The value 1
    // reaches the encoder as 0, while 75 and 50 are passed on unchanged; the last column holds
    // what the encoder is expected to get.
    const Case cases[] = {{1, orvo::Texture::TRANSPARENCY_NONE, "JFIF", 0},
                          {75, orvo::Texture::TRANSPARENCY_NONE, "JFIF", 75},
                          {50, orvo::Texture::TRANSPARENCY_BLENDED, "ZAP", 50}};
    for (const Case& c : cases) {
        oxa::RefPtr<orvo::Texture> texture(Picture());
        texture->SetSerializationCompression(c.compression);
        texture->SetTransparency(c.transparency);
        const StoredTexture stored = Parse(WriteBody(*texture, 12), 12);
        EXPECT_EQ(stored.fileType, c.fileType);
        EXPECT_EQ(stored.content, Encoded(*texture, c.fileType, c.encoderCompression)) << c.fileType;
        oxa::RefPtr<orvo::Texture> copy = RoundTrip<orvo::Texture>(*texture, 12, false);
        ASSERT_TRUE(copy);
        // Pixels are left out of the comparison, since these formats may change them; the
        // transparency is a stored field of its own and must come back exactly.
        EXPECT_EQ(copy->GetTransparency(), c.transparency);
    }
}

TEST_F(TextureTest, FormatHintsFromVersionTenAndTextureFramesReadAsTextures)
{
    oxa::RefPtr<orvo::Texture> luminance(Picture(gfx_tools::PIXELFORMAT_L_8));
    // Makes sure the texture really was asked for as luminance, otherwise the hint checked next
    // would say nothing.
    ASSERT_EQ(luminance->GetRequestedPixelFormat(), gfx_tools::PIXELFORMAT_L_8);
    const StoredTexture v10 = Parse(WriteBody(*luminance, 10), 10);
    // Only the two lowest bits are looked at: 2 stands for luminance here and 1 for alpha below.
    EXPECT_EQ(v10.hint & 3u, 2u);
    oxa::RefPtr<orvo::Texture> alpha(Picture(gfx_tools::PIXELFORMAT_A_8));
    EXPECT_EQ(Parse(WriteBody(*alpha, 12), 12).hint & 3u, 1u);
    // Version 9 has no hint at all.
    EXPECT_FALSE(Parse(WriteBody(*luminance, 9), 9).hasHint);

    oxa::RefPtr<orvo::Texture> grey = ReadBody<orvo::Texture>("orvo::Texture", WriteBody(*luminance, 10), 10);
    EXPECT_EQ(grey->GetPixelFormat(), gfx_tools::PIXELFORMAT_L_8) << "the hint reads the grey image as luminance";
    // "orvo::TextureFrame" is accepted as a class name when reading, but the object made is a
    // plain texture and reports that class. Version 9 shows that this works for a body without a
    // hint too.
    oxa::RefPtr<orvo::Texture> frame = ReadBody<orvo::Texture>("orvo::TextureFrame", WriteBody(*luminance, 9), 9);
    ASSERT_TRUE(frame);
    EXPECT_STREQ(frame->GetClassName(), "orvo::Texture");
}

TEST_F(TextureTest, TheListingNeverShowsTheImage)
{
    oxa::RefPtr<orvo::Texture> texture(Picture());
    SaveFile(*texture, "listed", 12);
    // Saving also leaves a text listing beside the binary file, found under the saved name with
    // its own ending. The labels of the small fields must appear in it, those of the image size
    // and content must not.
    const std::string listing = oxa::test::ReadNativeFile(m_folder.Native("listed.bin.dat"));
    for (const char* label : {"TextureFileTypeLength", "TextureFileType", "EnumAccessPermissions", "EnumTransparency",
                              "FormatHint", "NumberOfFiles"})
        EXPECT_NE(listing.find(label), std::string::npos) << label;
    EXPECT_EQ(listing.find("TextureFileSize"), std::string::npos);
    EXPECT_EQ(listing.find("TextureFileContent"), std::string::npos);

    // The switch comes back as it was.
    oxa::FileArchive archive(12, nullptr, nullptr);
    oxa::OutputMemoryStream stream;
    oxa::BinaryWriter writer(&stream, nullptr);
    writer.SetContext(12, &archive);
    // The image is kept out of the listing by turning script output off for a while, so the writer
    // starts with it on and must still have it on afterwards. Otherwise the fields of whatever is
    // written next would be missing from the listing.
    writer.EnableScriptOutput(true);
    void* object = orvo_loader::ToObject(texture.Get());
    DescriptorOf("orvo::Texture").SerializeInstance(writer, object);
    EXPECT_TRUE(writer.IsScriptOutputEnabled());
}

TEST_F(TextureTest, LongFileTypesAndUndecodableImagesAreHandled)
{
    // A type length of 16 is refused. The sixteen letters and all later fields are present, with
    // an empty image at the end, so the exception cannot be put down to a body that is too short.
    const Bytes longType = ByteBuilder().U32(0).U8(16).Text("ABCDEFGHIJKLMNOP").S32(0).S32(0).S32(0).U8(1).U32(0).Get();
    EXPECT_THROW(ReadBody<orvo::Texture>("orvo::Texture", longType, 12), oxa::Exception);

    // Garbage where a PNG belongs reads as no texture: the default one.
    const Bytes garbage =
        ByteBuilder().Name("x").U8(3).Text("PNG").S32(0).S32(2).S32(0).U8(1).U32(4).Text("junk").Get();
    // A plain pointer without a reference of its own: the object belongs to the default resources.
    orvo::Texture* standIn = orvo::TEXREF::GetDefaultTexture();
    ASSERT_TRUE(standIn);
    oxa::RefPtr<orvo::Texture> read = ReadBody<orvo::Texture>("orvo::Texture", garbage, 12);
    // The same object, not a copy. Since others use it as well, the name "x" from the body must
    // not be set on it, which the next check looks at.
    EXPECT_EQ(read.Get(), standIn);
    EXPECT_EQ(standIn->GetInstanceName() ? std::string(standIn->GetInstanceName()) : "", "")
        << "the stand-in keeps its own name";
}

// An effect-like resource holding one texture reference.
class Textured : public orvo::ResourceParameterized {
public:
    // The key for the factory and at the same time a field in the stored body; this is how a
    // reader gets from the bytes to Create.
    static constexpr uint32_t kClassID = 0x7E57A010u;
    static orvo::ResourceParameterized* Create() { return CreateInstance<Textured>(); }
    // Each instance defines its texture parameter, while the parameter list is one static object
    // for the whole class and is marked as initialized here. That is why the test has to clear the
    // list when it is done.
    Textured()
    {
        m_texture.DefineParameter(this, "texture", 1, orvo::Parameter::PERSISTENCE_PERSISTENT);
        ms_parameterList.IsInitialized() = true;
    }
    // Answers with the name of an effect, the one under which the test reads the body back; the
    // class ID is what tells this type from others.
    const char* GetClassName() const override { return "orvo::Effect"; }
    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        // A parameter belongs to the instance if its address lies between this object's start and
        // its end, which holds for m_texture as a direct member.
        return IsAddressInside(parameter, this, this + 1);
    }
    void DefineParameters() override {}

    orvo::TEXREF m_texture;
    static inline orvo::ParameterList ms_parameterList;
};

TEST_F(TextureTest, EffectsCarryTheirTexturesAndNeverTheDefaultOne)
{
    // Has to come before the first read, because reading creates the effect through the factory.
    // The block that follows ends the life of the effect and its copies before the entry is
    // removed.
    orvo::ResourceParameterizedFactory::Register(Textured::kClassID, "textured", &Textured::Create, false, 0);
    {
        oxa::RefPtr<Textured> effect(static_cast<Textured*>(Textured::Create()));
        ASSERT_EQ(effect->m_texture.Get(), orvo::TEXREF::GetDefaultTexture());
        // The default texture costs the flag alone and comes back as itself.
        const Bytes body = WriteBody(*effect, 12);
        EXPECT_EQ(body, ByteBuilder()
                            .U32(0)
                            .U32(Textured::kClassID)
                            .U32(1)
                            .U32(1)
                            .U32(orvo::Parameter::PARAMETERTYPE_TEXREF)
                            .U32(1)
                            .Bool(false)
                            .Get());
        oxa::RefPtr<orvo::ResourceParameterized> plain = ReadBody<orvo::ResourceParameterized>("orvo::Effect", body, 12);
        // The reader returns the base type; the dynamic cast reaches m_texture and shows that the
        // factory really made a Textured.
        EXPECT_EQ(dynamic_cast<Textured*>(plain.Get())->m_texture.Get(), orvo::TEXREF::GetDefaultTexture());

        oxa::RefPtr<orvo::Texture> texture(Picture());
        texture->SetInstanceName("skin");
        effect->m_texture.Set(texture.Get());
        for (bool swapped : {false, true}) {
            oxa::RefPtr<orvo::ResourceParameterized> copy = RoundTrip<orvo::ResourceParameterized>(*effect, 12, swapped);
            orvo::Texture* read = dynamic_cast<Textured*>(copy.Get())->m_texture.Get();
            ASSERT_TRUE(read);
            // A different object with equal pixels proves that the texture came out of the stream
            // and was not simply shared.
            EXPECT_NE(read, texture.Get());
            EXPECT_EQ(Text(read->GetInstanceName()), "skin");
            EXPECT_EQ(Pixels(*read), Pixels(*texture));
        }
    }
    // Comes after the block has released the instances, so that neither the factory entry nor the
    // shared parameter list is taken away while one of them is still alive.
    orvo::ResourceParameterizedFactory::Unregister(Textured::kClassID);
    Textured::ms_parameterList.ClearParameterList();
}

} // namespace
} // namespace orvo_loader_test
