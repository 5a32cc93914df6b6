/*
 * Gives widgets a rectangle on the screen and the state that depends on it. Position, size and
 * children come from a parsed section or a serializer. A new position marks the widget and its
 * descendants as dirty, and Refresh later turns relative positions into screen positions, from the
 * parent downwards. Hit tests use those screen positions, so they see the layout of the last
 * Refresh. Visibility, enabling and blend alpha are copied down to the children when set, not
 * looked up in the parent.
 */
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WindowManager.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>
#include <base/Vector3.h>

namespace tavik {

const ozm_base::Class Widget2D::ms_class("Widget2D", &Widget::ms_class, 0, nullptr);

namespace {

// Reads one typed entry. On failure out keeps its old value, which lets LoadFrame ignore the
// result.
template <class T>
bool ReadField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, T& out)
{
    // Nodes count from 1, so node 1 is child 0; node 0 and a null section end in the warning
    // below.
    oxa::ParsedNode* child = section && node > 0 ? section->GetChild(node - 1) : nullptr;
    if (!child || child->GetType() != oxa::ParsedNode::kEntry) {
        TAVIK_WARNING("Widget: entry %u of the widget \"%s\" is missing; its default is kept.", node,
                      widget.GetName());
        return false;
    }
    ozm_base::Any value;
    const T* read = nullptr;
    if (ParameterFactory::GetSingletonInstance()->LoadParameter(value, static_cast<oxa::ParsedEntry*>(child)))
        read = value.Get<T>();
    if (!read) {
        TAVIK_WARNING("Widget: entry %u of the widget \"%s\" holds no value of the expected type; its default is "
                      "kept.",
                      node, widget.GetName());
        return false;
    }
    out = *read;
    return true;
}

} // namespace

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, float& out)
{
    return ReadField(section, node, widget, out);
}

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, bool& out)
{
    return ReadField(section, node, widget, out);
}

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, uint32_t& out)
{
    return ReadField(section, node, widget, out);
}

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, oxa::Vector2& out)
{
    return ReadField(section, node, widget, out);
}

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, oxa::Vector3& out)
{
    return ReadField(section, node, widget, out);
}

bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget,
                     oxa::BasicString& out)
{
    return ReadField(section, node, widget, out);
}

Resource* Widget2D::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Widget2D::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Widget2D>(serializer);
}

void SerializeWidgetColor(oxa::Serializer& serializer, oxa::Vector3& color)
{
    serializer.Begin();
    serializer.Serialize(color.x);
    serializer.Serialize(color.y);
    serializer.Serialize(color.z);
    serializer.End();
}

void Widget2D::SerializeFrame(oxa::Serializer& serializer)
{
    // The order is the layout of the record: base fields, position as a group of its own, width,
    // height. A class with extra fields reads them between this and SerializeChildren.
    Resource::Serialize(serializer);
    serializer.Begin();
    serializer.Serialize(m_Position.x);
    serializer.Serialize(m_Position.y);
    serializer.End();
    serializer.Serialize(m_Width);
    serializer.Serialize(m_Height);
    SetScreenRegionDirty();
}

void Widget2D::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    SerializeChildren(serializer);
}

void Widget2D::LoadFrame(oxa::ParsedSection* section)
{
    ReadWidgetField(section, 1, *this, m_Position);
    ReadWidgetField(section, 2, *this, m_Width);
    ReadWidgetField(section, 3, *this, m_Height);
    SetScreenRegionDirty();
}

void Widget2D::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadFrame(section);
    // Nodes 1 to 3 are the frame, so the children start at index 3, the fourth node.
    if (loadChildren && section->GetChildCount() > 3)
        LoadChildren(section->GetBegin() + 3, section->GetEnd());
}

void Widget2D::SetPosition(const oxa::Vector2& position)
{
    m_Position = position;
    SetScreenRegionDirty();
}

void Widget2D::SetDimension(float width, float height)
{
    m_Width = width;
    m_Height = height;
}

void Widget2D::SetWidth(float width)
{
    m_Width = width;
    SetScreenRegionDirty();
}

void Widget2D::SetHeight(float height)
{
    m_Height = height;
    SetScreenRegionDirty();
}

void Widget2D::SetBlendAlpha(float alpha)
{
    m_BlendAlpha = alpha;
    for (Widget* child : m_Children)
        child->SetBlendAlpha(alpha);
}

void Widget2D::Visible(bool visible)
{
    m_Visible = visible;
    for (Widget* child : m_Children)
        child->Visible(visible);
}

void Widget2D::Enable(bool enable)
{
    m_Enabled = enable;
    for (Widget* child : m_Children)
        child->Enable(enable);
}

void Widget2D::BuildHitList(Widget** list, unsigned char& count, const oxa::Vector2& cursor)
{
    // Children enter the list before their parent, so a nested widget gets the click ahead of the
    // one around it.
    for (Widget* child : m_Children)
        child->BuildHitList(list, count, cursor);
    if (!m_Enabled) {
        // A widget disabled under the cursor gets its leave here, once; the hit test that would
        // send it is skipped from now on.
        if (m_CursorOver) {
            m_CursorOver = false;
            CursorLeave();
        }
        return;
    }
    HitTest(cursor);
    // Past the list's capacity a widget still hears enter and leave but is
    // not stored: the first entries, the top-most widgets, keep the click.
    if (IsCursorOver() && count < WindowManager::kHitListCapacity)
        list[count++] = this;
}

void Widget2D::HitTest(const oxa::Vector2& cursor)
{
    // All four edges belong to the rectangle. A hidden widget counts as outside, so hiding one
    // under the cursor sends a leave at the next test.
    const bool inside = m_Visible && m_ScreenPosition.x <= cursor.x && cursor.x <= m_ScreenPosition.x + m_Width &&
                        m_ScreenPosition.y <= cursor.y && cursor.y <= m_ScreenPosition.y + m_Height;
    if (inside && !m_CursorOver) {
        CursorEnter();
        m_CursorOver = true;
    } else if (!inside && m_CursorOver) {
        CursorLeave();
        m_CursorOver = false;
    }
}

bool Widget2D::Refresh(const oxa::Vector2& parentScreenPosition)
{
    const bool wasDirty = m_RegionDirty;
    if (wasDirty) {
        // Positions are relative to the parent: a parent at (0.5, 0.2) and an own position of
        // (0.1, 0.3) give (0.6, 0.5).
        m_ScreenPosition = parentScreenPosition + m_Position;
        m_RegionDirty = false;
        PostRefresh();
    }
    // The children are visited even when this widget was clean, as one of them may be dirty alone.
    for (Widget* child : m_Children)
        child->Refresh(m_ScreenPosition);
    return wasDirty;
}

void Widget2D::Render(nevra::NodeVisitorRender* visitor)
{
    for (Widget* child : m_Children)
        child->Render(visitor);
}

void Widget2D::SetScreenRegionDirty()
{
    // Goes down the tree because Refresh tests the flag widget by widget; a child left clean would
    // keep its old screen position when the parent moves.
    m_RegionDirty = true;
    for (Widget* child : m_Children)
        child->SetScreenRegionDirty();
}

} // namespace tavik
