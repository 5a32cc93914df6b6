#pragma once

// The rendering core over the recording back end with the rendering tools
// and the resource loader started, and fonts whose letters the tests choose.
// The module counts and the effects' class-wide parameter lists are put back
// after each test.

#include "ToolsFixture.h"

#include <orvo_tools/EffectDefaultFont.h>
#include <orvo_tools/Font.h>
#include <orvo_tools/Module.h>

#include <orvo_loader/Module.h>

#include <base/RefPtr.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace orvo_tools_test {

class TextFixture : public ToolsFixture {
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        ASSERT_EQ(orvo_tools::GetInitCount(), 0);
        orvo_tools::Init();
        m_loaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
    }
    void TearDown() override
    {
        orvo_loader::SetInitCount(m_loaderCount);
        while (orvo_tools::GetInitCount() > 0)
            orvo_tools::Shutdown();
        ToolsFixture::TearDown();
    }

    // A letter `width` × `height` on page `page` at texture x `x`.
    static orvo_tools::Letter MakeLetter(float width, float height, int32_t page = 0, float x = 0.0f)
    {
        return orvo_tools::Letter(oxa::Vector2(x, 0.0f), oxa::Vector2(x + width, height), page);
    }

    // A font of `pages` glyph pages (without textures) whose every code of
    // `codes` has a letter `width` wide and `height` high on page 0.
    static oxa::RefPtr<orvo_tools::Font> MakeFont(const char* codes, float width, float height = 1.0f,
                                                  int32_t pages = 1)
    {
        oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        for (int32_t i = 0; i < pages; ++i)
            font->AddTexture(nullptr);
        for (const char* c = codes; *c; ++c)
            font->SetLetter(MakeLetter(width, height), *c);
        return font;
    }

    // A zero-terminated 16-bit copy of a narrow text.
    static std::vector<uint16_t> Wide(const std::string& text)
    {
        std::vector<uint16_t> wide;
        for (char c : text)
            wide.push_back(orvo_tools::WidenCharacter(c));
        wide.push_back(0);
        return wide;
    }

    int32_t m_loaderCount = 0;
};

} // namespace orvo_tools_test
