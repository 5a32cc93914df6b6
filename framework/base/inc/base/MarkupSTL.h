#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace oxa {

// A small XML document with a cursor, offering the operations the XML
// serialisers use. The cursor has three positions: the current element, its
// parent (none at the top level) and the current child of the current
// element. Parsing and the tree are pugixml's; GetDoc prints the document in
// its own fixed layout (see GetDoc), because the XML serialiser documents
// depend on their exact bytes.
class MarkupSTL {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    MarkupSTL();
    MarkupSTL(const MarkupSTL&) = delete;
    MarkupSTL& operator=(const MarkupSTL&) = delete;
    virtual ~MarkupSTL();

    // Replaces the document by the parse of `length` bytes of `text` (no
    // terminator needed) and resets the positions. False when the text is
    // not well-formed XML; the document is then empty.
    bool SetDoc(const char* text, uint32_t length);
    bool SetDoc(const char* text);
    // The document text: every element on a line of its own ending in CR LF;
    // an element with content as start tag, content and end tag on one line;
    // an element with neither content nor children as an empty-element tag;
    // an element with children as its start tag, the children's lines and
    // its end tag on a line of its own. Attributes in the order first set.
    // In attribute values < & > ' " are escaped, in content < & > only.
    BasicString GetDoc() const;

    // Adds an element at the current level, after the current element (or
    // last), and makes it current with no current child.
    bool AddElem(const char* name);
    // Adds a child of the current element after the current child (or last)
    // and makes it the current child; content only when `value` is not empty.
    bool AddChildElem(const char* name, const char* value = nullptr);
    // The current element becomes the parent, the current child the current
    // element, and there is no current child. False without a current element.
    bool IntoElem();
    // The parent becomes the current element and the element left its
    // current child. False at the top level.
    bool OutOfElem();
    // The next element named `name` (any element for null or empty) after the
    // current element, at the current level, becomes current, with no
    // current child. Positions stay when there is none.
    bool FindElem(const char* name = nullptr);
    // The next child of the current element named `name` after the current
    // child becomes the current child. Without a current element, the first
    // element of the current level is made current first. Positions stay
    // when there is none.
    bool FindChildElem(const char* name = nullptr);
    // No current element, parent or child.
    void ResetPos();

    // The current element's name; empty without a current element.
    BasicString GetTagName() const;
    // The name of the current element's attribute at a 0-based index, in
    // document order; empty when there is no such attribute.
    BasicString GetAttribName(int32_t index) const;
    // Every attribute of the current element as (name, unescaped value), in
    // document order, in one pass; appended to `out`.
    void GetAttribs(Vector<std::pair<BasicString, BasicString>>& out) const;
    // Unescaped attribute values and content; empty when absent.
    BasicString GetAttrib(const char* name) const;
    BasicString GetChildAttrib(const char* name) const;
    // The content of the current child; empty when it has child elements.
    BasicString GetChildData() const;
    // Sets (or replaces in place) an attribute of the current element or of
    // the current child.
    bool SetAttrib(const char* name, const char* value);
    bool SetAttrib(const char* name, int32_t value);
    bool SetChildAttrib(const char* name, const char* value);

private:
    struct Document;
    std::unique_ptr<Document> m_document;
};

} // namespace oxa
