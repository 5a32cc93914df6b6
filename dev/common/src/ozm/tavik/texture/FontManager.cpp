/*
 * Caches fonts by name: the first successful request loads the font, and later ones get the stored
 * object until Shutdown empties the map.
 */
#include <ozm_tavik/FontManager.h>

#include "core/Warning.h"

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>

#include <base/Exception.h>

namespace tavik {

FontManager* FontManager::GetSingletonInstance()
{
    return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<FontManager>();
}

FontManager::FontManager() = default;

FontManager::~FontManager() = default;

// The name alone is the key, so a cached font is returned whatever folder or hint a later call
// gives. Failures are not stored, and the next call tries again.
orvo_tools::Font* FontManager::GetFont(const char* name, const char* folder, uint32_t formatHint)
{
    if (!name)
        return nullptr;
    const auto found = m_Fonts.find(name);
    if (found != m_Fonts.end())
        return found->second.Get();

    oxa::RefPtr<orvo_tools::Font> font;
    try {
        font = orvo_tools::LoadFontFromFile(name, folder ? folder : "", gfx_tools::FormatHint{formatHint});
    } catch (const oxa::Exception&) {
        font.Reset();
    }
    if (!font) {
        TAVIK_WARNING("No font \"%s\" in \"%s\"", name, folder ? folder : "");
        return nullptr;
    }
    // Taken before the move, after which `font` can no longer be relied on.
    orvo_tools::Font* const loaded = font.Get();
    m_Fonts.emplace(name, std::move(font));
    return loaded;
}

void FontManager::Shutdown()
{
    m_Fonts.clear();
}

} // namespace tavik
