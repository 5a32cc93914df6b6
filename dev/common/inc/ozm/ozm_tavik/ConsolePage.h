#pragma once

#include <ozm_tavik/ConsoleHeader.h>
#include <ozm_tavik/ConsoleText.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace orvo_tools {
class Font;
class Page;
} // namespace orvo_tools

namespace tavik {

class ConsoleCommandLine;

// One named page of the console: its scrolling text and its header. Its
// font and text page are made at its first activation; until then it keeps
// its text but draws nothing.
class ConsolePage {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr const char* kFontName = "courier new 22";
    static constexpr const char* kFontFolder = "/common/font/";

    static std::unique_ptr<ConsolePage> Create(const char* name);
    virtual ~ConsolePage();

    ConsolePage(const ConsolePage&) = delete;
    ConsolePage& operator=(const ConsolePage&) = delete;

    const char* GetName() const { return m_Name.c_str(); }
    // Once: the font, the text page and the line width it allows.
    void Activate();
    bool IsActivated() const { return m_Activated; }
    // Draws the header, the visible lines and the command line with the
    // full-screen camera. They are laid out again only when what they show
    // has changed: most frames draw the glyphs of the frame before.
    void Render(const ConsoleCommandLine& commandLine);

    void Write(const char* text);
    void WriteLine(const char* text);
    void Clear();
    void PageUp();
    void PageDown();
    // The text colour; the page's colour takes the values as (a, c, b).
    void TextColor(float a, float b, float c);

    const ConsoleText& GetText() const { return m_Text; }
    int32_t GetFirstVisibleLine() const { return m_FirstVisibleLine; }
    const ConsoleHeader& GetHeader() const { return m_Header; }
    orvo_tools::Font* GetFont() const { return m_Font.Get(); }
    orvo_tools::Page* GetPage() const { return m_Page.Get(); }

private:
    // Everything the laid-out page depends on.
    struct Shown {
        uint64_t textRevision = 0;
        int32_t firstVisibleLine = 0;
        oxa::BasicString header;
        oxa::BasicString commandLine;
        uint32_t cursor = 0;
        bool operator==(const Shown&) const = default;
    };

    explicit ConsolePage(const char* name);

    Shown CurrentlyShown(const ConsoleCommandLine& commandLine) const;
    void ComputeTextPosition();
    // Lays the header, the visible lines and the command line out and makes
    // their render tasks.
    void Layout(const ConsoleCommandLine& commandLine);

    oxa::RefPtr<orvo_tools::Font> m_Font;
    oxa::RefPtr<orvo_tools::Page> m_Page;
    ConsoleText m_Text;
    int32_t m_FirstVisibleLine = 0;
    oxa::BasicString m_Name;
    ConsoleHeader m_Header;
    bool m_Activated = false;
    // What the page's render tasks show; empty when they are out of date.
    std::optional<Shown> m_LaidOut;
    // Given to the text page when it is made, for a colour set before.
    bool m_HasColor = false;
    oxa::Vector3 m_Color{1.0f, 1.0f, 1.0f};
};

// Writes each string it is given to one page.
class WriteToPage {
public:
    explicit WriteToPage(ConsolePage& page) : m_Page(&page) {}
    void operator()(const oxa::BasicString& text) const { m_Page->Write(text.c_str()); }

private:
    ConsolePage* m_Page;
};

} // namespace tavik
