#include <base/ParsedFile.h>
#include <base/ParsedSection.h>

#include <cstring>
#include <utility>

namespace oxa {

ParsedRoot* ParsedNode::GetRoot()
{
    ParsedNode* node = this;
    while (node->m_Parent)
        node = node->m_Parent;
    return dynamic_cast<ParsedRoot*>(node);
}

ParsedRoot::~ParsedRoot() { DestroyNodes(m_Children); }

void ParsedRoot::DestroyNodes(Children& nodes)
{
    // A file may nest sections as deep as its text allows: take the children
    // of each root out before deleting it, so no destructor recurses.
    Children pending(std::move(nodes));
    nodes.clear();
    while (!pending.empty()) {
        ParsedNode* node = pending.back();
        pending.pop_back();
        if (node->m_IsRoot) {
            ParsedRoot* root = static_cast<ParsedRoot*>(node);
            for (ParsedNode* child : root->m_Children)
                pending.push_back(child);
            root->m_Children.clear();
        }
        delete node;
    }
}

void ParsedRoot::AddChild(ParsedNode* child) { m_Children.push_back(child); }

void ParsedRoot::AddChild(ParsedNode* child, uint32_t index)
{
    if (index <= m_Children.size())
        m_Children.insert(m_Children.begin() + index, child);
}

void ParsedRoot::ReleaseChild(uint32_t index)
{
    if (index >= m_Children.size())
        return;
    Children released(1, m_Children[index]);
    m_Children.erase(m_Children.begin() + index);
    DestroyNodes(released);
}

void ParsedRoot::ReleaseChild(ParsedNode* child)
{
    for (uint32_t index = 0; index < m_Children.size(); ++index) {
        if (m_Children[index] == child) {
            ReleaseChild(index);
            return;
        }
    }
}

void ParsedRoot::ReleaseChildren() { DestroyNodes(m_Children); }

ParsedRoot* ParsedRoot::FindChild(const char* path) const
{
    if (!path)
        return nullptr;
    return FindChild(path, path + std::strlen(path));
}

ParsedRoot* ParsedRoot::FindChild(const char* begin, const char* end) const
{
    const ParsedRoot* current = this;
    for (;;) {
        const char* componentEnd = static_cast<const char*>(std::memchr(begin, '^', end - begin));
        if (!componentEnd)
            componentEnd = end;
        const char* nameEnd = static_cast<const char*>(std::memchr(begin, ':', componentEnd - begin));
        ParsedRoot* match = current->FindChild(begin, nameEnd ? nameEnd : componentEnd, componentEnd);
        if (!match || componentEnd == end)
            return match;
        current = match;
        begin = componentEnd + 1;
    }
}

namespace {

// True when `text` begins with the range [begin, end); a null text begins
// only with an empty range.
bool BeginsWith(const char* text, const char* begin, const char* end)
{
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (!text)
        return length == 0;
    return std::strncmp(text, begin, length) == 0;
}

} // namespace

ParsedRoot* ParsedRoot::FindChild(const char* begin, const char* nameEnd, const char* end) const
{
    // With an entry name the range continues past the ":".
    const bool hasEntryName = nameEnd != end;
    for (ParsedNode* child : m_Children) {
        if (child->GetType() != kSection)
            continue;
        ParsedSection* section = dynamic_cast<ParsedSection*>(child);
        if (!section || !BeginsWith(section->GetIdentifier(), begin, nameEnd))
            continue;
        if (hasEntryName) {
            const ParsedEntry* name = section->GetName();
            if (!name || !name->GetIdentifier() || !BeginsWith(name->GetIdentifier(), nameEnd + 1, end))
                continue;
        }
        return section;
    }
    return nullptr;
}

} // namespace oxa
