/*
 * Groups resources under one context with a node of its own, and takes them through activation and
 * deactivation. StepEveryResource runs a step on each child and drops the ones that fail, so that
 * one failure does not stop the others. A map from resource to source file lets the warnings say
 * where a dropped child came from.
 */
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/Node.h>

#include "core/Guarded.h"
#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tavik {
namespace {

// The console outlives every context: each activation lets it pick up the
// input manager and the engine of the moment and make its pages' fonts.
void ActivateConsole()
{
    Console::GetSingletonInstance()->Activate();
}

} // namespace

const ozm_base::Class Context::ms_class("Context", &Resource::ms_class, 0, nullptr);

Context::Context() = default;

Context::Context(const char* path) : Context(path, ContextIdentifier::InvalidIdentifier()) {}

Context::Context(const char* path, ContextIdentifier identifier)
    : m_Path(path ? path : ""), m_Identifier(identifier), m_Node(std::make_unique<Node>())
{
}

Context::~Context()
{
    // The children go first, while the source map they may be reported
    // through still exists.
    ClearResources();
}

void Context::StepEveryResource(void (Resource::*step)(), const char* name)
{
    // A copy, because dropping a failed child changes the container being walked. A step must not
    // delete a sibling, which would still be listed here.
    std::vector<Resource*> children;
    for (auto it = Begin(); it != End(); ++it)
        children.push_back(it->second);
    for (Resource* child : children) {
        const char* file = GetSourceFile(child);
        std::string failure;
        if (RunGuarded([child, step] { (child->*step)(); }, failure))
            continue;
        TAVIK_WARNING("Context \"%s\": the resource \"%s\" of \"%s\" failed to %s (%s); it is dropped.", GetName(),
                      child->GetName(), file ? file : "", name, failure.c_str());
        // Erased only after the warning, because file points into this entry.
        m_SourceFiles.erase(child);
        // Taken out before the delete, so that the context holds no pointer to a destroyed child.
        RemoveResource(child);
        delete child;
    }
}

void Context::Activate()
{
    // The node becomes active before the children; Deactivate goes the other way and stops it
    // last.
    if (m_Node)
        m_Node->Activate();
    StepEveryResource(&Resource::Activate, "activate");
    ActivateConsole();
}

void Context::Deactivate()
{
    StepEveryResource(&Resource::Deactivate, "deactivate");
    if (m_Node)
        m_Node->Deactivate();
}

void Context::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // A context from the default constructor has no node, and reading needs one to fill.
    if (!m_Node)
        m_Node = std::make_unique<Node>();
    m_Node->Serialize(serializer);
}

void Context::SetSourceFile(const Resource* resource, const char* file)
{
    // A null file is kept as an empty string, so GetSourceFile returns null only for a resource
    // with no entry.
    m_SourceFiles[resource] = oxa::BasicString(file ? file : "");
}

const char* Context::GetSourceFile(const Resource* resource) const
{
    const auto found = m_SourceFiles.find(resource);
    return found == m_SourceFiles.end() ? nullptr : found->second.c_str();
}

oxa::BasicString Context::BuildName(ContextIdentifier identifier)
{
    if (identifier.IsGlobal())
        return oxa::BasicString("global");
    if (identifier.IsShared())
        return oxa::BasicString("shared");
    char name[32];
    // World 1, zone 2, node 3 gives "w1_z02_n003". The widths are minimums, and snprintf cuts the
    // name at 31 characters.
    std::snprintf(name, sizeof name, "w%01d_z%02d_n%03d", identifier.GetWorld(), identifier.GetZone(),
                  identifier.GetNode());
    return oxa::BasicString(name);
}

Resource* Context::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Context>(serializer);
}

} // namespace tavik
