#pragma once

#include <ozm_tavik/Resource.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <memory>

namespace orvo {
class Texture;
} // namespace orvo

namespace tavik {

// The bytes of an image file kept inside a resource file, with the file
// extension that names their format ("png", "jpg" ...).
class ImageData {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    ImageData() = default;
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    const uint8_t* Data() const { return m_Data.empty() ? nullptr : m_Data.data(); }
    uint32_t Length() const { return static_cast<uint32_t>(m_Data.size()); }
    const char* FileExtension() const { return m_FileExtension.c_str(); }

    // Replaces the bytes and their format by copies.
    void Set(const char* fileExtension, const uint8_t* data, uint32_t length);

    // Inside Begin/End: the extension as a scrambled string in its own
    // block, the u32 length, then the bytes. A length beyond what the
    // stream holds raises the serialiser's exception before anything that
    // large is allocated.
    void Serialize(oxa::Serializer& serializer);

private:
    oxa::Vector<uint8_t> m_Data;
    oxa::BasicString m_FileExtension;
};

// One rendering-engine texture as a framework resource: read from image
// bytes stored in the resource file, or from an image file the resource
// names (normally under the language-dependent mount), or wrapped around a
// texture made elsewhere. A texture that cannot be read leaves the resource
// without one.
class TextureResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 39;
    static const uint32_t ms_version = 2;

    TextureResource();
    ~TextureResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The resource base fields, the localized flag, then the image data
    // (not localized) or the image file's path (localized). Reading makes
    // the texture.
    void Serialize(oxa::Serializer& serializer) override;
    // A description entry makes an empty texture resource: nothing is read.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    orvo::Texture* Get() const { return m_Texture.Get(); }
    // The stored image bytes: empty for a texture read from a file, null
    // for a wrapped one.
    const ImageData* GetImageData() const { return m_ImageData.get(); }
    bool IsLocalized() const { return m_Localized; }
    // The image file of a localized texture.
    const oxa::BasicString& GetFilePath() const { return m_FilePath; }

    // The parts of the binary form after the localized flag.
    void LoadTextureNonLocalized(oxa::Serializer& serializer);
    void LoadTextureLocalized(oxa::Serializer& serializer);

    // Stored image bytes, or an image file, as a writer will save them; the
    // texture is made from them as reading would.
    void SetImage(const char* fileExtension, const uint8_t* data, uint32_t length);
    void SetImageFile(const char* path);

    // A texture resource named `name` holding a reference to `texture`.
    static TextureResource* CreateResource(const char* name, orvo::Texture* texture);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "texture"; }
    static Resource* CreateResource() { return new TextureResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

    // The format hint the stored and localized images are read with.
    static constexpr uint32_t kFormatHint = 2;

private:
    void CreateTextureFromImageData();
    void CreateTextureFromFile();

    oxa::RefPtr<orvo::Texture> m_Texture;
    std::unique_ptr<ImageData> m_ImageData;
    oxa::BasicString m_FilePath;
    bool m_Localized = false;
};

} // namespace tavik
