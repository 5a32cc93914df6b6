/*
 * Holds a texture built from one of two sources: image bytes kept in the record, or an image file
 * named by a path. The m_Localized flag tells which one applies. Serialize moves the flag and the
 * matching source, and after a read it builds the texture at once; SetImage and SetImageFile
 * change the source in memory and build it the same way. When the source makes no texture, a
 * warning is logged and m_Texture stays empty.
 */
#include <ozm_tavik/TextureResource.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"
#include "resource/SerializedFields.h"

#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

#include <base/Exception.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class TextureResource::ms_class("TextureResource", &Resource::ms_class, 0, nullptr);

namespace {

gfx_tools::FormatHint Hint()
{
    gfx_tools::FormatHint hint;
    hint.m_value = TextureResource::kFormatHint;
    return hint;
}

} // namespace

// --- Image data.

void ImageData::Set(const char* fileExtension, const uint8_t* data, uint32_t length)
{
    m_FileExtension = fileExtension ? fileExtension : "";
    if (data)
        m_Data.assign(data, data + length);
    else
        m_Data.clear();
}

void ImageData::Serialize(oxa::Serializer& serializer)
{
    serializer.Begin();
    SerializeScrambledBlock(serializer, m_FileExtension);
    // Writing stores the current size; reading replaces this local value, which then tells
    // SerializeBytes how many bytes to expect.
    uint32_t length = Length();
    serializer.Serialize(length);
    SerializeBytes(serializer, m_Data, length);
    serializer.End();
}

// --- Texture resource.

TextureResource::TextureResource() = default;

TextureResource::~TextureResource() = default;

// Wraps a texture made elsewhere. No bytes or path are recorded for it, so serialising the
// resource does not carry the texture's pixels.
TextureResource* TextureResource::CreateResource(const char* name, orvo::Texture* texture)
{
    auto* resource = new TextureResource();
    resource->SetName(name ? name : "");
    resource->m_Texture = texture;
    return resource;
}

Resource* TextureResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* TextureResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<TextureResource>(serializer);
}

// The entry is not consulted: the texture comes from Serialize or from the setters.
bool TextureResource::Load(oxa::ParsedEntry*, Context*)
{
    return true;
}

void TextureResource::Serialize(oxa::Serializer& serializer)
{
    // The old contents go before anything is read, so a record that breaks off does not leave the
    // former texture behind.
    if (serializer.IsReading()) {
        m_ImageData = std::make_unique<ImageData>();
        m_Texture.Reset();
    }
    Resource::Serialize(serializer);
    // The flag comes before the source because it tells the reader which of the two layouts
    // follows.
    serializer.Serialize(m_Localized);
    if (m_Localized)
        LoadTextureLocalized(serializer);
    else
        LoadTextureNonLocalized(serializer);
}

void TextureResource::LoadTextureNonLocalized(oxa::Serializer& serializer)
{
    // A resource that wraps a ready texture has no image data, so writing it needs an empty object
    // here.
    if (!m_ImageData)
        m_ImageData = std::make_unique<ImageData>();
    m_ImageData->Serialize(serializer);
    if (serializer.IsReading())
        CreateTextureFromImageData();
}

void TextureResource::LoadTextureLocalized(oxa::Serializer& serializer)
{
    // Only the path travels in the record; the picture itself is read from its file while the
    // record is loaded.
    serializer.Begin();
    tavik::SerializeString(m_FilePath, serializer);
    serializer.End();
    if (serializer.IsReading())
        CreateTextureFromFile();
}

void TextureResource::SetImage(const char* fileExtension, const uint8_t* data, uint32_t length)
{
    // The two setters exclude each other: each one drops the source that the other had set.
    m_Localized = false;
    m_FilePath.clear();
    m_ImageData = std::make_unique<ImageData>();
    m_ImageData->Set(fileExtension, data, length);
    CreateTextureFromImageData();
}

void TextureResource::SetImageFile(const char* path)
{
    m_Localized = true;
    m_FilePath = path ? path : "";
    m_ImageData.reset();
    CreateTextureFromFile();
}

void TextureResource::CreateTextureFromImageData()
{
    m_Texture.Reset();
    try {
        m_Texture = orvo_tools::LoadTextureFromMemory(m_ImageData->FileExtension(), m_ImageData->Length(),
                                                      m_ImageData->Data(), nullptr, orvo::ACCESS_DEFAULT, nullptr,
                                                      Hint());
    } catch (const oxa::Exception&) {
        // Bytes that fail part way through decoding make no texture either.
        m_Texture.Reset();
    }
    if (!m_Texture)
        TAVIK_WARNING("Texture \"%s\": its %u bytes of \"%s\" image make no texture", GetName(),
                      m_ImageData->Length(), m_ImageData->FileExtension());
}

void TextureResource::CreateTextureFromFile()
{
    m_Texture.Reset();
    try {
        m_Texture = orvo_tools::LoadTextureFromFile(m_FilePath.c_str(), orvo::ACCESS_DEFAULT, nullptr, Hint());
    } catch (const oxa::Exception&) {
        m_Texture.Reset();
    }
    if (!m_Texture)
        TAVIK_WARNING("Texture \"%s\": the image file \"%s\" makes no texture", GetName(), m_FilePath.c_str());
}

} // namespace tavik
