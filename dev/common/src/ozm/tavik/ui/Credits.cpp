/*
 * Scrolls a list of text lines through the widget, fading each in and out at the edges. Serialize
 * or Load collects the names of the text resources, and Activate hooks up the frame slot and has
 * BuildLines split the texts into lines with fixed start offsets. While Start has the slot
 * enabled, OnDoFrame advances one shared scroll offset and derives the position and opacity of
 * each line from it. Text widgets exist just for lines that can be seen, and m_Lines owns them.
 */
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/TextWidget.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cstring>

namespace tavik {

const ozm_base::Class Credits::ms_class("Credits", &Widget2D::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kCreditsFrameLevel = 5;
constexpr char16_t kLineFeed = 10;
// Nodes 1 to 3 are the frame; the count and the styles follow.
constexpr uint32_t kCountNode = 4;
constexpr uint32_t kFirstNameNode = 12;
// In widget units, whatever the widget's height.
constexpr float kPassedOffset = 1.0f;

} // namespace

Credits::Credits()
{
    m_FrameSlot.Set(this, &Credits::OnDoFrame);
}

Credits::~Credits()
{
    // The slot goes first so that no frame can reach the lines while they are torn down.
    m_FrameSlot.Disconnect();
    for (CreditItem& line : m_Lines)
        DestroyTextEntry(line);
}

Resource* Credits::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Credits::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Credits>(serializer);
}

// The reads must keep this order, as the stream is consumed field by field.
void Credits::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    serializer.Serialize(m_ItemCount);
    SerializeScrambledBlock(serializer, m_TitleStyle.m_Font);
    serializer.Serialize(m_TitleStyle.m_Size);
    SerializeWidgetColor(serializer, m_TitleStyle.m_Color);
    SerializeScrambledBlock(serializer, m_NameStyle.m_Font);
    serializer.Serialize(m_NameStyle.m_Size);
    SerializeWidgetColor(serializer, m_NameStyle.m_Color);
    serializer.Serialize(m_ItemSpacing);
    // Each name is read from the stream before it is kept: a count beyond
    // the data ends with the serialiser's exception, not a huge list.
    for (uint32_t i = 0; i < m_ItemCount; ++i) {
        oxa::BasicString name;
        SerializeScrambledBlock(serializer, name);
        m_ItemNames.push_back(name);
    }
    SerializeChildren(serializer);
}

void Credits::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadFrame(section);
    ReadWidgetField(section, kCountNode, *this, m_ItemCount);
    ReadWidgetField(section, 5, *this, m_TitleStyle.m_Font);
    ReadWidgetField(section, 6, *this, m_TitleStyle.m_Size);
    ReadWidgetField(section, 7, *this, m_TitleStyle.m_Color);
    ReadWidgetField(section, 8, *this, m_NameStyle.m_Font);
    ReadWidgetField(section, 9, *this, m_NameStyle.m_Size);
    ReadWidgetField(section, 10, *this, m_NameStyle.m_Color);
    ReadWidgetField(section, 11, *this, m_ItemSpacing);
    const uint32_t nodes = section ? section->GetChildCount() : 0;
    // The names the section holds, however many the count claims.
    const uint32_t available = nodes >= kFirstNameNode ? nodes - kFirstNameNode + 1 : 0;
    // Nodes count from 1: with 20 nodes, names can fill 12 to 20, so at most 9 are accepted.
    if (m_ItemCount > available) {
        TAVIK_WARNING("Credits \"%s\": %u item names announced, %u present.", GetName(), m_ItemCount, available);
        m_ItemCount = available;
    }
    for (uint32_t i = 0; i < m_ItemCount; ++i) {
        oxa::BasicString name;
        if (ReadWidgetField(section, kFirstNameNode + i, *this, name))
            m_ItemNames.push_back(name);
    }
    // Based on the count and not on the names kept, so an unreadable name does not shift the
    // children. With 5 names in nodes 12 to 16 this gives 16, and the first child is node 17.
    const uint32_t children = kFirstNameNode - 1 + m_ItemCount;
    if (loadChildren && nodes > children)
        LoadChildren(section->GetBegin() + children, section->GetEnd());
}

void Credits::Activate()
{
    Resource::Activate();
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kCreditsFrameLevel, false);
    BuildLines();
}

void Credits::BuildLines()
{
    float y = 0.0f;
    for (const oxa::BasicString& name : m_ItemNames) {
        Resource* resource = Resource::GetResource(name.c_str());
        if (!resource)
            continue;
        if (!resource->IsInstanceOf(Text::GetStaticType())) {
            TAVIK_WARNING("Credits \"%s\": \"%s\" is no text; it is skipped.", GetName(), name.c_str());
            continue;
        }
        const Resource* parent = resource->GetParent();
        // The parent's name decides the style: a text under kNameParent is a name, and one under
        // another parent or none is a title.
        const bool title = !parent || std::strcmp(parent->GetName(), kNameParent) != 0;
        const float advance = title ? m_TitleStyle.m_Size : m_NameStyle.m_Size;
        WideString text;
        static_cast<const Text*>(resource)->GetText(text);
        // Every piece between line feeds is a line, the last one included.
        size_t begin = 0;
        // With a title size of 20 and a spacing of 10, a text of two lines starts them at 0 and
        // 20, and the next text starts at 50. An empty text or a trailing line feed still yields
        // an empty line that takes up its height.
        while (true) {
            const size_t end = text.find(kLineFeed, begin);
            CreditItem& line = m_Lines.emplace_back();
            line.m_Title = title;
            line.m_Text = text.substr(begin, end == WideString::npos ? WideString::npos : end - begin);
            line.m_StartOffset = y;
            y += advance;
            if (end == WideString::npos)
                break;
            begin = end + 1;
        }
        y += m_ItemSpacing;
    }
}

void Credits::Deactivate()
{
    for (CreditItem& line : m_Lines)
        DestroyTextEntry(line);
    Widget::Deactivate();
}

void Credits::Start()
{
    // Start and Stop touch the slot and not the scroll offset, so a stopped scroll resumes where
    // it stood.
    m_FrameSlot.Enable();
}

void Credits::Stop()
{
    m_FrameSlot.Disable();
}

// With a height of 600 and a fading length of 0.1 the fade spans 60 units: g of 30 gives 0.5, 300
// gives 1 and 570 gives 0.5 again. With a fading length of 0 neither fade branch is taken, and
// every g from 0 to the height gives 1.
float Credits::Opacity(float g) const
{
    const float h = GetHeight();
    const float fade = m_FadingLength * h;
    // Written so that a value that is not a number gives 0; the divisions
    // are only reached with a positive fade length.
    if (!(g >= 0.0f && g <= h))
        return 0.0f;
    if (g < fade)
        return g / fade;
    if (g > (1.0f - m_FadingLength) * h)
        return (h - g) / fade;
    return 1.0f;
}

void Credits::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    const float h = GetHeight();
    // The speed is in widget heights per second: 20 ms at a speed of 0.1 and a height of 600 move
    // the text by 1.2 units.
    m_ScrollOffset += static_cast<float>(elapsedMs) * m_Speed * h * 0.001f;
    // Stays true if there are no lines, so an empty list reports its end on the first frame.
    bool allPassed = true;
    for (CreditItem& line : m_Lines) {
        // Distance the line has travelled into the widget; negative while it still waits its turn.
        const float g = m_ScrollOffset - line.m_StartOffset;
        if (!(g >= kPassedOffset))
            allPassed = false;
        const float opacity = Opacity(g);
        if (opacity > 0.0f) {
            if (!line.m_Widget) {
                CreateOneTextEntry(line);
                // Opacity and position are set before the widget becomes a child, replacing the
                // start position from CreateOneTextEntry.
                line.m_Widget->SetBlendAlpha(opacity);
                line.m_Widget->SetPosition(oxa::Vector2(0.0f, g));
                AddChild(line.m_Widget.get());
            } else {
                line.m_Widget->SetBlendAlpha(opacity);
                line.m_Widget->SetPosition(oxa::Vector2(0.0f, g));
            }
        } else if (line.m_Widget) {
            DestroyTextEntry(line);
        }
    }
    if (allPassed)
        Reset();
}

void Credits::Reset()
{
    // When looping, the next frame finds the later lines at negative distances again and drops
    // their widgets. Otherwise the slot is disabled, so the end is signalled once per run.
    if (m_Looping)
        m_ScrollOffset = 0.0f;
    else
        m_FrameSlot.Disable();
    SignalCreditsEnd.Emit(this);
}

void Credits::CreateOneTextEntry(CreditItem& line)
{
    const Style& style = StyleOf(line);
    line.m_Widget = std::make_unique<TextWidget>(style.m_Font.c_str(), GetWidth(), style.m_Size, 1.0f, true,
                                                 orvo_tools::Page::ALIGNMENT_CENTER);
    line.m_Widget->SetTextColor(style.m_Color.x, style.m_Color.y, style.m_Color.z);
    oxa::Vector<uint16_t> text(line.m_Text.begin(), line.m_Text.end());
    // SetText gets a bare pointer without a length, so the terminating zero has to be added here.
    text.push_back(0);
    line.m_Widget->SetText(text.data());
    line.m_Widget->SetPosition(oxa::Vector2(0.0f, -line.m_StartOffset));
    line.m_Widget->Refresh(GetScreenPosition());
}

void Credits::DestroyTextEntry(CreditItem& line)
{
    // Makes repeated calls harmless, such as Deactivate followed by the destructor.
    if (!line.m_Widget)
        return;
    // The child must be removed before the widget is deleted, or the parent would be left with a
    // dangling pointer.
    RemoveChild(line.m_Widget.get());
    line.m_Widget.reset();
}

} // namespace tavik
