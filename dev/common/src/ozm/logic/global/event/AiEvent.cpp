/*
 * Base of the event logics: it loads the watched object and the three commands, checks such
 * handles and supplies default handlers. Each default handler switches its own geometry connection
 * off, so the event does not repeat until something enables it again; a click is also marked as
 * taken.
 */
#include <ozm_ai_global/AiEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Warning.h>

#include <base/ContainerAllocator.h>

#include <set>
#include <string_view>

namespace ai {

Ai* AiEvent::Create() { return CreateLogic<AiEvent>(); }

void AiEvent::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_geo", m_geo, ResPtr("NULL"));
    init.ReadMember("m_cmd_enter", m_cmd_enter, ResPtr("NULL"));
    init.ReadMember("m_cmd_leave", m_cmd_leave, ResPtr("NULL"));
    init.ReadMember("m_cmd_click", m_cmd_click, ResPtr("NULL"));
}

namespace {

// Tells whether a name stands for no resource: empty, or "null" in any mix of cases. Setting bit
// 0x20 lowers an ASCII letter, so 'N' (0x4E) becomes 'n' (0x6E).
bool IsNoName(std::string_view name)
{
    if (name.empty())
        return true;
    constexpr std::string_view kNone = "null";
    if (name.size() != kNone.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if ((name[i] | 0x20) != kNone[i])
            return false;
    return true;
}

} // namespace

bool AiEvent::IsPresent(ResPtr& handle, const char* member)
{
    if (handle.Exist())
        return true;
    const char* const name = handle.GetName();
    // A string_view must not be built from a null pointer, so a missing name is replaced by an
    // empty one.
    if (IsNoName(name ? name : ""))
        return false;
    const char* const context = GetContext().GetName();
    // Told once a game: the logic runs on the main thread only.
    static std::set<oxa::BasicString> s_told;
    // The key holds the context, the object and the member but not the resource name, so one
    // member warns once even if it later names another missing resource.
    const oxa::BasicString key = oxa::BasicString(context ? context : "") + "." + GetShortName() + " " +
                                 (member ? member : "");
    // insert reports false in second when the key was already there, which makes the test and the
    // recording one step.
    if (!s_told.insert(key).second)
        return false;
    AI_WARNING("The logic object \"%s.%s\" (%s) names \"%s\" in %s, and there is no such resource: "
               "its event is not connected.",
               context ? context : "", GetShortName(), GetType()->GetName(), name, member);
    return false;
}

void AiEvent::OnObjectEnter(tavik::Resource*)
{
    DisableConnection(GeometryGetSignalCursorEnter(m_geo), this, &AiEvent::OnObjectEnter);
}

void AiEvent::OnObjectLeave(tavik::Resource*)
{
    DisableConnection(GeometryGetSignalCursorLeave(m_geo), this, &AiEvent::OnObjectLeave);
}

void AiEvent::OnObjectClick(tavik::Resource*, bool& handled, bool& stop)
{
    DisableConnection(GeometryGetSignalCursorClick(m_geo), this, &AiEvent::OnObjectClick);
    // Taken: no hotspot behind this one and no widget gets the click.
    handled = true;
    stop = true;
}

} // namespace ai
