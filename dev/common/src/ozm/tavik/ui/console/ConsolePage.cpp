#include <ozm_tavik/ConsolePage.h>

#include "ConsoleLayout.h"

#include <ozm_tavik/ConsoleCommandLine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Page.h>

#include <nevra/Camera.h>
#include <orvo/RenderState.h>

#include <base/Exception.h>

#include <algorithm>
#include <cmath>

namespace tavik {
namespace {

using console_layout::kVisibleLines;

// Every camera culling bit: the console is drawn whatever the mask.
constexpr uint32_t kAllCullingBits = 0xFFFFFFFFu;
// Above this a line width is taken for a font that cannot be measured.
constexpr float kMaxCharsPerLine = 4096.0f;

} // namespace

std::unique_ptr<ConsolePage> ConsolePage::Create(const char* name)
{
    return std::unique_ptr<ConsolePage>(new ConsolePage(name));
}

ConsolePage::ConsolePage(const char* name) : m_Name(name ? name : "")
{
    m_Header.PageName(m_Name);
}

ConsolePage::~ConsolePage() = default;

void ConsolePage::Activate()
{
    if (m_Activated)
        return;
    m_Activated = true;
    try {
        m_Font = orvo_tools::LoadFontFromFile(kFontName, kFontFolder, gfx_tools::FormatHint{0});
    } catch (const oxa::Exception&) {
        m_Font.Reset();
    }
    m_Page = orvo_tools::Page::Create(1.0f, 1.0f, orvo_tools::Page::PAGETYPE_2D, false);
    if (!m_Page)
        return;
    if (m_Font)
        m_Page->SetFont(m_Font.Get());
    m_Page->SetRelativeFontHeight(console_layout::kRelativeFontHeight);
    if (m_HasColor)
        m_Page->SetFontColor(m_Color.x, m_Color.y, m_Color.z);
    ComputeTextPosition();
    // As many characters as the width between the margins holds; a font
    // without the letter (or none) keeps the default width.
    const float letter = m_Page->GetRelativeStringWidth("A");
    if (letter > 0.0f) {
        const float count = (m_Page->GetWidth() - 2.0f * console_layout::kMargin) / letter;
        if (std::isfinite(count))
            m_Text.SetMaxChar(static_cast<uint32_t>(std::clamp(count, 1.0f, kMaxCharsPerLine)));
    }
}

void ConsolePage::ComputeTextPosition()
{
    m_Page->SetRelativeTextPosition(console_layout::kMargin, console_layout::kTextTop);
}

ConsolePage::Shown ConsolePage::CurrentlyShown(const ConsoleCommandLine& commandLine) const
{
    return Shown{m_Text.GetRevision(), m_FirstVisibleLine, m_Header.ShownText(), commandLine.GetLine(),
                 commandLine.GetCursor()};
}

void ConsolePage::Layout(const ConsoleCommandLine& commandLine)
{
    m_Page->ClearVariableStrings();
    m_Header.Render(m_Page.Get());
    ComputeTextPosition();
    const size_t last = std::min(m_Text.LineCount(), static_cast<size_t>(m_FirstVisibleLine + kVisibleLines));
    for (size_t line = static_cast<size_t>(m_FirstVisibleLine); line < last; ++line) {
        // Lines are padded to the page's width; the padding shows nothing,
        // and drawn it would blend a glyph per space over the scene.
        const oxa::BasicString& text = m_Text[line];
        const size_t end = text.find_last_not_of(' ');
        m_Page->AddVariableString(text.substr(0, end == oxa::BasicString::npos ? 0 : end + 1).c_str());
        m_Page->GoToNextLine();
    }
    commandLine.Render(m_Page.Get());
    m_Page->GenerateRenderTasks();
}

void ConsolePage::Render(const ConsoleCommandLine& commandLine)
{
    ConsoleHeader::ComputeFps();
    if (!m_Page)
        return;
    if (m_FirstVisibleLine < 0 || static_cast<size_t>(m_FirstVisibleLine) > m_Text.LineCount())
        m_FirstVisibleLine = 0;
    Shown shown = CurrentlyShown(commandLine);
    if (m_LaidOut != shown) {
        Layout(commandLine);
        m_LaidOut = std::move(shown);
    }
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    if (nevra::Camera* camera = module ? nevra::Camera::FromNode(module->GetCameraFull()) : nullptr) {
        // Over everything, whatever depth the scene left.
        orvo::RenderState_ZEnable depthTest(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        for (int32_t i = 0; i < m_Page->GetNumberOfVariableRenderTasks(); ++i)
            camera->Render(m_Page->GetVariableRenderTask(i), kAllCullingBits);
        camera->Flush();
    }
}

void ConsolePage::Write(const char* text)
{
    m_Text.Write(text);
}

void ConsolePage::WriteLine(const char* text)
{
    m_Text.WriteLine(text);
}

void ConsolePage::Clear()
{
    m_Text.Clear();
    m_FirstVisibleLine = 0;
}

void ConsolePage::PageUp()
{
    m_FirstVisibleLine = std::max(m_FirstVisibleLine - kVisibleLines, 0);
}

void ConsolePage::PageDown()
{
    const int32_t count = static_cast<int32_t>(std::min<size_t>(m_Text.LineCount(), INT32_MAX));
    if (count < kVisibleLines) {
        m_FirstVisibleLine = 0;
        return;
    }
    m_FirstVisibleLine = std::min(m_FirstVisibleLine + kVisibleLines - 1, count - kVisibleLines);
}

void ConsolePage::TextColor(float a, float b, float c)
{
    m_Color = oxa::Vector3(a, c, b);
    m_HasColor = true;
    if (m_Page)
        m_Page->SetFontColor(m_Color.x, m_Color.y, m_Color.z);
    // The colour is given to the glyphs when they are laid out.
    m_LaidOut.reset();
}

} // namespace tavik
