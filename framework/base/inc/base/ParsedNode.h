#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/ParsedString.h>

#include <cstdint>

namespace oxa {

class OutputStream;
class ParsedRoot;

// A node of a parsed ".dsc" tree. Readers tell the kinds apart by GetType.
class ParsedNode {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum Type : uint32_t {
        kEntry = 1,
        kSection = 3,
        kFile = 4,
        kComment = 5,
    };

    ParsedNode(ParsedRoot* parent, uint32_t type) : m_Type(type), m_Parent(parent) {}
    // A copy shares the texts (one more reference each) and names the same
    // parent, without being one of its children.
    ParsedNode(const ParsedNode&) = default;
    ParsedNode& operator=(const ParsedNode&) = default;
    virtual ~ParsedNode() = default;

    // Writes the node in the ".dsc" format, lines indented by `indent` tabs.
    virtual void Print(OutputStream& stream, uint32_t indent) const = 0;

    uint32_t GetType() const { return m_Type; }
    const char* GetIdentifier() const { return m_Identifier.Get(); }
    // Interns a copy of the text, then releases the old one; null clears.
    void SetIdentifier(const char* text) { m_Identifier.Set(text); }
    void SetIdentifier(const char* text, std::size_t length) { m_Identifier.Set(text, length); }
    ParsedRoot* GetParent() const { return m_Parent; }

    // The top-most ancestor, or this node when it has no parent; null when
    // that top node is not a root (an entry or comment standing alone).
    ParsedRoot* GetRoot();

    // Prints the node to the file at the virtual path, replacing it whole.
    // False when the file could not be written (no path, a path that cannot
    // be opened, a failed write): the old file, if any, is then unchanged.
    bool PrintOut(const char* path) const;

private:
    friend class ParsedRoot;

    uint32_t m_Type;
    // Set by ParsedRoot: destroying a tree tells roots from leaves without a
    // dynamic cast per node.
    bool m_IsRoot = false;
    ParsedString m_Identifier;
    ParsedRoot* m_Parent;
};

// A node with children, in document order, each owned by this node.
class ParsedRoot : public ParsedNode {
public:
    using Children = Vector<ParsedNode*>;
    using Iterator = Children::const_iterator;

    ParsedRoot(ParsedRoot* parent, uint32_t type) : ParsedNode(parent, type) { m_IsRoot = true; }
    // A copy would have to share the children it destroys: roots are not copied.
    ParsedRoot(const ParsedRoot&) = delete;
    ParsedRoot& operator=(const ParsedRoot&) = delete;
    ~ParsedRoot() override;

    void Print(OutputStream& stream, uint32_t indent) const override;

    // Neither form sets the child's parent: nodes are created with it. The
    // parser appends every node it reads: the append is inline.
    void AddChild(ParsedNode* child) { m_Children.push_back(child); }
    // Inserts before `index` when it is at most the child count; else nothing.
    void AddChild(ParsedNode* child, uint32_t index);

    ParsedNode* GetChild(uint32_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
    uint32_t GetChildCount() const { return static_cast<uint32_t>(m_Children.size()); }
    Iterator GetBegin() const { return m_Children.begin(); }
    Iterator GetEnd() const { return m_Children.end(); }

    // Destroys a child and closes the gap; an index out of range or a node
    // that is not a child is ignored.
    void ReleaseChild(uint32_t index);
    void ReleaseChild(ParsedNode* child);
    void ReleaseChildren();

    // The section that a path names: components separated by "^", each a
    // section name optionally followed by ":" and a name-entry name, both
    // matched as prefixes. Null when nothing matches.
    ParsedRoot* FindChild(const char* path) const;

protected:
    ParsedRoot* FindChild(const char* begin, const char* end) const;
    ParsedRoot* FindChild(const char* begin, const char* nameEnd, const char* end) const;

private:
    // The parser sizes the list of children before it fills it.
    friend class Parser;

    // Destroys nodes without recursing, however deep the tree below them.
    static void DestroyNodes(Children& nodes);

    Children m_Children;
};

} // namespace oxa
