/*
 * Draws one line of text on the screen with a default font. LoadDefaultFont makes the font and the
 * page, Generate turns m_Text into the page's render tasks, and Render hands those tasks to the
 * visitor's camera. A changed text therefore shows only after Generate, which SetText calls
 * itself.
 */
#include <ozm_tavik/Label.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Page.h>

#include <nevra/Camera.h>
#include <nevra/NodeVisitorRender.h>

#include <base/Exception.h>
#include <base/ParsedSection.h>

namespace tavik {

const ozm_base::Class Label::ms_class("Label", &Widget2D::ms_class, 0, nullptr);

namespace {

constexpr float kRelativeFontHeight = 0.03f;
// Every camera culling bit: the label is drawn whatever the mask.
constexpr uint32_t kAllCullingBits = 0xFFFFFFFFu;

} // namespace

Label::Label() = default;

Label::~Label() = default;

Resource* Label::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Label::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Label>(serializer);
}

void Label::Load(oxa::ParsedSection* section, bool loadChildren)
{
    Widget2D::Load(section, false);
    SetScreenRegionDirty();
    // The label's own entries are the first three, so a section with exactly three has no children
    // to load.
    if (loadChildren && section && section->GetChildCount() > 3)
        LoadChildren(section->GetBegin() + 3, section->GetEnd());
    LoadDefaultFont();
}

void Label::LoadDefaultFont()
{
    // Set before the attempt, so that a font that cannot be loaded is not looked for again on
    // every Render.
    m_FontTried = true;
    m_Font.Reset();
    try {
        m_Font = orvo_tools::LoadFontFromFile(kDefaultFontName, kDefaultFontFolder, gfx_tools::FormatHint{0});
    } catch (const oxa::Exception&) {
        m_Font.Reset();
    }
    if (!m_Font)
        TAVIK_WARNING("Label \"%s\": no font \"%s\" in \"%s\"", GetName(), kDefaultFontName, kDefaultFontFolder);
    m_Page = orvo_tools::Page::Create(1.0f, 1.0f, orvo_tools::Page::PAGETYPE_2D, false);
    if (!m_Page)
        return;
    if (m_Font)
        m_Page->SetFont(m_Font.Get());
    m_Page->SetRelativeFontHeight(kRelativeFontHeight);
    m_Page->SetAlignment(orvo_tools::Page::ALIGNMENT_LEFT);
}

void Label::Generate()
{
    if (!m_Page)
        return;
    // The page collects strings, so the old text is cleared before the new one is added.
    m_Page->ClearVariableStrings();
    m_Page->SetRelativeTextPosition(m_ScreenPosition.x, m_ScreenPosition.y);
    m_Page->AddVariableString(m_Text.c_str());
    m_Page->GenerateRenderTasks();
}

void Label::SetText(const char* text)
{
    m_Text = text ? text : "";
    Generate();
}

void Label::Render(nevra::NodeVisitorRender* visitor)
{
    // A label that did not come through Load has no page yet. Text set before this point was only
    // stored in m_Text, and is generated here.
    if (!m_FontTried) {
        LoadDefaultFont();
        Generate();
    }
    nevra::Camera* camera = visitor ? visitor->GetCamera() : nullptr;
    for (int32_t i = 0; camera && m_Page && i < m_Page->GetNumberOfVariableRenderTasks(); ++i)
        camera->Render(m_Page->GetVariableRenderTask(i), kAllCullingBits);
}

} // namespace tavik
