#pragma once

#include <orvo/Texture.h>
#include <orvo_base/ResourceUpdater.h>

#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <string>

namespace orvo_tools {

// Rebuilds a texture from an image loader kept in memory (with its encoded
// bytes) for as long as the updater lives.
class TextureUpdaterFromImageLoader : public orvo::ResourceUpdater {
public:
    static TextureUpdaterFromImageLoader* Create(gfx_tools::ImageLoader* loader, orvo::AccessPermissions access);

    void Update(orvo::Resource* resource) override;

    gfx_tools::ImageLoader* GetLoader() const { return m_loader.Get(); }

private:
    TextureUpdaterFromImageLoader(gfx_tools::ImageLoader* loader, orvo::AccessPermissions access)
        : m_loader(loader), m_access(access)
    {
    }

    oxa::RefPtr<gfx_tools::ImageLoader> m_loader;
    orvo::AccessPermissions m_access;
};

// Rebuilds a texture by reading its image file again; a file that can no
// longer be read leaves the texture as it was.
class TextureUpdaterFromFileName : public orvo::ResourceUpdater {
public:
    static TextureUpdaterFromFileName* Create(const char* fileName, orvo::AccessPermissions access);

    void Update(orvo::Resource* resource) override;

    const std::string& GetFileName() const { return m_fileName; }

private:
    TextureUpdaterFromFileName(const char* fileName, orvo::AccessPermissions access)
        : m_fileName(fileName), m_access(access)
    {
    }

    std::string m_fileName;
    orvo::AccessPermissions m_access;
};

} // namespace orvo_tools
