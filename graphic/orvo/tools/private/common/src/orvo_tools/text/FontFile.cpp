#include <orvo_tools/FontFile.h>

#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/Serializer.h>

#include <memory>
#include <string>

namespace orvo_tools {

namespace {

// Font files are written and read at this archive version.
constexpr uint32_t kFontFileVersion = 1;
constexpr const char* kFontExtension = ".fnt";

oxa::BasicString Prefix(const char* directory, const char* name)
{
    oxa::BasicString path(directory ? directory : "");
    path += name;
    return path;
}

// DIR NAME "_" and the page number, with at least two digits, ".tga".
oxa::BasicString PagePath(const char* directory, const char* name, int32_t page)
{
    oxa::BasicString path = Prefix(directory, name);
    path += '_';
    if (page < 10)
        path += '0';
    path += std::to_string(page).c_str();
    path += ".tga";
    return path;
}

// Whether the resource file holds a font: its class name, read the way the
// archive reads it (the header, the version, then the class name in its
// block), before the archive creates an object it could not hand back
// otherwise.
bool HoldsFont(const oxa::BasicString& path)
{
    try {
        oxa::InputFileStream file(path.c_str());
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&file, nullptr));
        if (!reader)
            return false;
        uint32_t version = 0;
        reader->Serialize(version);
        oxa::BasicString className;
        reader->Begin();
        oxa::SerializeString(className, *reader);
        reader->End();
        return className == Font::ClassName();
    } catch (...) {
        // Missing, unreadable, of no known format: not a font file.
        return false;
    }
}

} // namespace

void SaveFontToFile(const char* name, Font* font, const char* directory)
{
    if (!font)
        throw oxa::Exception("There is no font to save.");
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(font->GetClassName());
    if (!descriptor)
        throw oxa::Exception("Type of resource unknown!\nMake sure the ClassDescriptor is registered.");
    oxa::FileArchive archive(kFontFileVersion, directory, kFontExtension);
    void* object = static_cast<orvo::Resource*>(font);
    archive.SetResourceName(object, name);
    archive.BeginSave();
    archive.Save(*descriptor, object);
    archive.EndSave();
}

Font* LoadFontFromFile(const char* name, const char* directory, gfx_tools::FormatHint hint)
{
    if (!name)
        return nullptr;
    oxa::BasicString path = Prefix(directory, name);
    path += kFontExtension;
    if (!HoldsFont(path))
        return nullptr;
    Font* font = nullptr;
    {
        oxa::FileArchive archive(kFontFileVersion, directory, kFontExtension);
        try {
            font = dynamic_cast<Font*>(static_cast<orvo::Resource*>(archive.Load(name)));
        } catch (...) {
            // Whatever stopped the load, there is no font.
            return nullptr;
        }
    }
    if (!font)
        return nullptr;
    // The font is unreferenced until the caller takes it: a failure below
    // destroys it.
    try {
        if (font->GetNbOfTextures() > kMaxGlyphPages) {
            font->Release();
            return nullptr;
        }
        for (int32_t page = 1; page <= font->GetNbOfTextures(); ++page) {
            orvo::Texture* texture = LoadTextureFromFile(PagePath(directory, name, page).c_str(),
                                                         orvo::ACCESS_DEFAULT, nullptr, hint);
            font->AddTexture(texture);
            // A texture no effect took (the effect could not be made) goes.
            if (texture && texture->GetRefCount() == 0)
                texture->Release();
        }
    } catch (...) {
        font->Release();
        throw;
    }
    return font;
}

} // namespace orvo_tools
