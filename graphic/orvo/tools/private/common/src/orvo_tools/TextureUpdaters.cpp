/*
 * Two updaters that rebuild a texture's image on request: one holds an image loader, the other a
 * file name from which each Update makes a new loader. Both pass themselves to
 * RecreateTextureFromImageLoader, so the texture is recreated with the same updater.
 */
#include <orvo_tools/TextureUpdaters.h>

#include <orvo_tools/TextureLoading.h>

#include <loaders/ImageCreator.h>



namespace orvo_tools {

TextureUpdaterFromImageLoader* TextureUpdaterFromImageLoader::Create(gfx_tools::ImageLoader* loader,
                                                                     orvo::AccessPermissions access)
{
    if (!loader)
        return nullptr;
    return new TextureUpdaterFromImageLoader(loader, access);
}

void TextureUpdaterFromImageLoader::Update(orvo::Resource* resource)
{
    // Only textures are rebuilt from images.
    if (auto* texture = dynamic_cast<orvo::Texture*>(resource))
        RecreateTextureFromImageLoader(texture, m_loader.Get(), m_access, this);
}

TextureUpdaterFromFileName* TextureUpdaterFromFileName::Create(const char* fileName, orvo::AccessPermissions access)
{
    if (!fileName)
        return nullptr;
    return new TextureUpdaterFromFileName(fileName, access);
}

void TextureUpdaterFromFileName::Update(orvo::Resource* resource)
{
    // The cast gives null for a null resource as well as for one that is no texture.
    auto* texture = dynamic_cast<orvo::Texture*>(resource);
    if (!texture)
        return;
    const oxa::RefPtr<gfx_tools::ImageLoader> loader(
        gfx_tools::ImageCreator::CreateAndFillLoaderForFile(m_fileName.c_str()));
    // Without a loader the texture is left as it is.
    if (loader)
        RecreateTextureFromImageLoader(texture, loader.Get(), m_access, this);
}

} // namespace orvo_tools
