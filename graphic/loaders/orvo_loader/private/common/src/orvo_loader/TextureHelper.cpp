/*
 * Stores a texture as an encoded image file inside the stream, with its type name, access,
 * transparency and format hint in front. When writing, Fill encodes the texture through an image
 * loader and Serialize emits the result. When reading, Serialize gathers the rows and image bytes,
 * and Create decodes them into a new texture. The bytes to write are reached through
 * m_fileContent, while those read are collected in m_read.
 */
#include <orvo_loader/StreamFields.h>
#include <orvo_loader/TextureHelper.h>

#include <orvo/ParameterTexture.h>
#include <orvo_tools/TextureLoading.h>

#include <loaders/ImageCreator.h>

#include <cstring>

namespace orvo_loader {

void TextureHelper::Fill(orvo::Texture& texture, oxa::Serializer&)
{
    m_accessPermissions = texture.GetAccessPermissions();
    m_transparency = texture.GetTransparency();

    // Compression 0 keeps every pixel (PNG); any other asks for JPEG, or ZAP
    // when the alpha matters, at that quality (1 meaning the default).
    const uint8_t compression = texture.GetSerializationCompression();
    const char* fileType = "PNG";
    uint8_t encoderCompression = 0;
    if (compression != 0) {
        fileType = m_transparency != orvo::Texture::TRANSPARENCY_NONE ? "ZAP" : "JFIF";
        // A stored 1 goes to the encoder as 0 and other values unchanged: 80 gives JFIF at 80
        // without transparency and ZAP at 80 with it.
        encoderCompression = compression == 1 ? 0 : compression;
    }
    m_fileTypeLength = static_cast<uint8_t>(std::strlen(fileType));
    // The extra byte copies the terminator: "JFIF" has length 4, and 5 bytes are copied.
    std::memcpy(m_fileType, fileType, m_fileTypeLength + 1);

    m_imageLoader = gfx_tools::ImageCreator::CreateLoader(fileType);
    if (!m_imageLoader)
        ThrowRowError("No image loader encodes the texture's file type", "TextureFileType");
    orvo_tools::FillImageLoader(&texture, m_imageLoader.Get(), encoderCompression, nullptr, nullptr, nullptr);
    void* data = nullptr;
    m_imageLoader->GetBuffer(0, data, m_fileSize);
    // The bytes are not copied: Serialize later reads through this pointer from GetBuffer, while
    // the loader stays held in m_imageLoader.
    m_fileContent = static_cast<const uint8_t*>(data);
    if (!m_fileContent)
        m_fileSize = 0;

    m_numberOfFiles = texture.GetNumberOfLOD();
    m_formatHint.m_value = 0;
    if (texture.GetRequestedPixelFormat() == gfx_tools::PIXELFORMAT_L_8)
        m_formatHint.m_value = gfx_tools::FormatHint::SOURCE8BIT_LUMINANCE;
    else if (texture.GetRequestedPixelFormat() == gfx_tools::PIXELFORMAT_A_8)
        m_formatHint.m_value = gfx_tools::FormatHint::SOURCE8BIT_ALPHA;
}

void TextureHelper::Serialize(oxa::Serializer& serializer)
{
    const bool reading = serializer.IsReading();
    Field(serializer, "TextureFileTypeLength", m_fileTypeLength);
    if (reading) {
        // The stream delivers m_fileTypeLength characters without a terminator, so the zeros left
        // behind them end the string that Create passes on. The length is tested before CharArray
        // writes that many characters into the fixed array.
        std::memset(m_fileType, 0, sizeof(m_fileType));
        if (m_fileTypeLength > kMaxFileTypeLength)
            ThrowRowError("The file type is longer than 15 characters", "TextureFileTypeLength");
    }
    CharArray(serializer, "TextureFileType", m_fileType, m_fileTypeLength);
    int32_t access = static_cast<int32_t>(m_accessPermissions);
    int32_t transparency = static_cast<int32_t>(m_transparency);
    Field(serializer, "EnumAccessPermissions", access);
    Field(serializer, "EnumTransparency", transparency);
    // Just the low byte of each stored 32-bit value counts: 258 becomes 2.
    m_accessPermissions = static_cast<orvo::AccessPermissions>(static_cast<uint8_t>(access));
    m_transparency = static_cast<orvo::Texture::EnumTransparency>(static_cast<uint8_t>(transparency));
    if (serializer.GetVersion() >= 10) {
        int32_t hint = static_cast<int32_t>(m_formatHint.m_value);
        Field(serializer, "FormatHint", hint);
        m_formatHint.m_value = static_cast<uint32_t>(hint);
    } else {
        // Streams before version 10 have no such row, so the hint is cleared rather than left at
        // an earlier value.
        m_formatHint.m_value = 0;
    }
    Field(serializer, "NumberOfFiles", m_numberOfFiles);

    // The listing never carries the image bytes.
    const bool listing = serializer.IsScriptOutputEnabled();
    serializer.EnableScriptOutput(false);
    try {
        Field(serializer, "TextureFileSize", m_fileSize);
        if (!reading) {
            ByteArray(serializer, "TextureFileContent", const_cast<uint8_t*>(m_fileContent), m_fileSize);
        } else {
            serializer.Identify("TextureFileContent");
            serializer.Begin();
            ReadElements(serializer, m_fileSize, 1, "TextureFileContent", m_read, [&](uint8_t* first, uint32_t n) {
                ReadArray(serializer, first, n, "TextureFileContent");
            });
            serializer.End();
        }
    } catch (...) {
        // The previous setting is restored on both ways out; otherwise an error would leave the
        // listing switched off for whoever goes on using the serializer.
        serializer.EnableScriptOutput(listing);
        throw;
    }
    serializer.EnableScriptOutput(listing);
}

CreatedResource TextureHelper::Create(oxa::Serializer&)
{
    // Textures are made with the default access whatever was stored.
    NewResource<orvo::Texture> texture(orvo_tools::LoadTextureFromMemory(
        m_fileType, m_fileSize, m_read.empty() ? nullptr : m_read.data(), nullptr, orvo::ACCESS_DEFAULT, nullptr,
        m_formatHint));
    m_read = oxa::Vector<uint8_t>();
    if (!texture) {
        // An image that does not decode reads as no texture: the default one
        // stands in, without taking the stored name or transparency.
        orvo::Texture* standIn = orvo::TEXREF::GetDefaultTexture();
        if (!standIn)
            ThrowRowError("The texture's file image does not decode", "TextureFileContent");
        return {standIn, false};
    }
    texture->SetTransparency(m_transparency);
    return {texture.Take(), true};
}

void RegisterTextures()
{
    static ResourceDescriptor<TextureHelper> texture("orvo::Texture");
    // Both class names share one helper, so a stored orvo::TextureFrame is also re-created through
    // LoadTextureFromMemory.
    static ResourceDescriptor<TextureHelper> textureFrame("orvo::TextureFrame");
}

} // namespace orvo_loader
