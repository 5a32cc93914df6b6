#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Texture.h>

#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a texture, stored as a whole image file: the
// instance name, the image format's extension ("TextureFileTypeLength",
// "TextureFileType": "PNG", "JFIF" or "ZAP", at most 15 characters), the
// access permissions and transparency, from version 10 the format hint, the
// number of levels, then the file image ("TextureFileSize",
// "TextureFileContent"), which the text listing never shows. Reading decodes
// the image through the texture loading of the rendering tools; an image
// that does not decode gives the default texture, as an unset reference.
struct TextureHelper : ResourceRecord {
    using ResourceType = orvo::Texture;

    static constexpr uint32_t kMaxFileTypeLength = 15;

    void Fill(orvo::Texture& texture, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    char m_fileType[kMaxFileTypeLength + 1] = {};
    uint8_t m_fileTypeLength = 0;
    uint8_t m_numberOfFiles = 0;
    oxa::RefPtr<gfx_tools::ImageLoader> m_imageLoader;
    uint32_t m_fileSize = 0;
    const uint8_t* m_fileContent = nullptr;
    oxa::Vector<uint8_t> m_read;
    orvo::AccessPermissions m_accessPermissions = orvo::ACCESS_DEFAULT;
    orvo::Texture::EnumTransparency m_transparency = orvo::Texture::TRANSPARENCY_NONE;
    gfx_tools::FormatHint m_formatHint{0};
};

} // namespace orvo_loader
