#include "ResourceCommands.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/ResourceCommands.h>

#include <ozm_tavik/Resource.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ai {

namespace {

// The listing's columns: the indented name followed by dots, cut to its
// width, then the class name.
constexpr int kNameColumn = 61;
constexpr int kTypeColumn = 25;
constexpr size_t kDots = 69;
constexpr size_t kRule = 91;

// A class name without its namespace: what follows the first ":" and the
// character after it ("tavik::Text" gives "Text"); a name without ":" whole.
const char* ShortClassName(const ozm_base::Class* type)
{
    const char* name = type ? type->GetName() : "";
    const char* colon = std::strchr(name, ':');
    if (!colon)
        return name;
    // A name ending in its first ":" has nothing after it.
    return colon[1] != '\0' ? colon + 2 : colon + 1;
}

// The resources of the branch being printed. References are followed, and
// two resources may hold references to each other: one met again on its
// own branch is listed but not descended into a second time, so that the
// listing ends.
using Branch = std::vector<const tavik::Resource*>;

void PrintChildren(ResPtr& parent, uint32_t depth, Branch& branch);

void PrintResource(ResPtr& resource, uint32_t depth, Branch& branch)
{
    oxa::BasicString column(depth * 2, ' ');
    column += resource.GetShortName();
    column += ' ';
    column.append(kDots, '.');
    ConsolePrint("%-*.*s %-*s\n", kNameColumn, kNameColumn, column.c_str(), kTypeColumn,
                ShortClassName(resource.GetClass()));

    const tavik::Resource* self = resource.GetPtr();
    if (std::find(branch.begin(), branch.end(), self) != branch.end())
        return;
    branch.push_back(self);
    PrintChildren(resource, depth + 1, branch);
    branch.pop_back();
}

void PrintChildren(ResPtr& parent, uint32_t depth, Branch& branch)
{
    ResPtrList children;
    parent.GetChildren(children);
    for (ResPtr& child : children)
        PrintResource(child, depth, branch);
}

} // namespace

void ResourceList(ResPtr& resource)
{
    const tavik::Resource* self = resource.GetPtr();
    if (!resource.HasChild()) {
        ConsolePrint("\nResource \"%s\" does not have any childs.\n", resource.GetName());
        return;
    }
    ConsolePrint("\nResource \"%s\" has the following childs:\n\n", resource.GetName());
    ConsolePrint("Resource Name%52sResource Type\n", "");
    ConsolePrint("%s\n", oxa::BasicString(kRule, '-').c_str());
    Branch branch{self};
    PrintChildren(resource, 0, branch);
}

void ResourceIgnoreNextPause(ResPtr& resource)
{
    resource.GetPtr()->IgnoreNextPause();
}

void ResourceIgnoreAllPauses(ResPtr& resource, bool ignore)
{
    resource.GetPtr()->IgnoreAllPauses(ignore);
}

void ResourceToString(ResPtr& resource)
{
    oxa::BasicString description;
    resource.GetPtr()->ToString(description);
    ConsolePrint("\n%s\n", description.c_str());
}

void ResourcePause(ResPtr& resource)
{
    resource.Pause();
}

void ResourceResume(ResPtr& resource)
{
    resource.Resume();
}

void RegisterCommandsResource()
{
    CommandManager::AddCommand(MakeCommand("ResourceList", &ResourceList));
    CommandManager::AddCommand(MakeCommand("ResourceIgnoreNextPause", &ResourceIgnoreNextPause));
    CommandManager::AddCommand(MakeCommand("ResourceIgnoreAllPauses", &ResourceIgnoreAllPauses));
    CommandManager::AddCommand(MakeCommand("ResourceToString", &ResourceToString));
    CommandManager::AddCommand(MakeCommand("ResourcePause", &ResourcePause));
    CommandManager::AddCommand(MakeCommand("ResourceResume", &ResourceResume));
}

} // namespace ai
