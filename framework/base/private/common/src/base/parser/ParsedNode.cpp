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

namespace {

// The roots a tree's destruction has opened, innermost last. They are held on
// the stack while the nesting is shallow, as it nearly always is, so that
// destroying a tree takes no memory of its own.
class OpenRoots {
public:
    bool IsEmpty() const { return m_Depth == 0; }

    ParsedRoot* GetInnermost() const { return m_Depth <= kInlineDepth ? m_Inline[m_Depth - 1] : m_Deep.back(); }

    void Open(ParsedRoot* root)
    {
        if (m_Depth < kInlineDepth)
            m_Inline[m_Depth] = root;
        else
            m_Deep.push_back(root);
        ++m_Depth;
    }

    void Close()
    {
        if (m_Depth > kInlineDepth)
            m_Deep.pop_back();
        --m_Depth;
    }

private:
    static constexpr std::size_t kInlineDepth = 32;
    ParsedRoot* m_Inline[kInlineDepth];
    Vector<ParsedRoot*> m_Deep;
    std::size_t m_Depth = 0;
};

} // namespace

void ParsedRoot::DestroyNodes(Children& nodes)
{
    // A file may nest sections as deep as its text allows: no destructor
    // recurses. The list being emptied loses its children from its end; a
    // root with children is opened (its own list becomes the one emptied) and
    // deleted once that list is empty.
    OpenRoots open;
    Children* list = &nodes;
    for (;;) {
        if (!list->empty()) {
            ParsedNode* node = list->back();
            list->pop_back();
            ParsedRoot* root = node->m_IsRoot ? static_cast<ParsedRoot*>(node) : nullptr;
            if (root && !root->m_Children.empty()) {
                open.Open(root);
                list = &root->m_Children;
            } else
                delete node;
            continue;
        }
        if (open.IsEmpty())
            return;
        delete open.GetInnermost();
        open.Close();
        list = open.IsEmpty() ? &nodes : &open.GetInnermost()->m_Children;
    }
}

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
