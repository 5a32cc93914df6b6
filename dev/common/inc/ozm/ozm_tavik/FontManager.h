#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_tools {
class Font;
} // namespace orvo_tools

namespace tavik {

// The fonts of the interface by name: each is read from its files once and
// shared by every widget that asks for it.
class FontManager {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static FontManager* GetSingletonInstance();
    static FontManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The font of that name, read from `folder` with `formatHint` on first
    // use. Null (with a warning) when it cannot be read; a font that failed
    // is looked for again at the next request.
    orvo_tools::Font* GetFont(const char* name, const char* folder, uint32_t formatHint);
    // Lets go of every font; the manager stays usable.
    void Shutdown();
    size_t GetFontCount() const { return m_Fonts.size(); }

private:
    friend class oxa::SingletonCreator;

    FontManager();
    ~FontManager();

    oxa::Map<oxa::BasicString, oxa::RefPtr<orvo_tools::Font>, std::less<>> m_Fonts;

    static inline FontManager* ms_SingletonInstance = nullptr;
};

} // namespace tavik
