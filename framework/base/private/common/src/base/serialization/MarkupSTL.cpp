/*
 * Holds an XML document as a pugixml tree and walks, edits and prints it through a cursor. The
 * cursor is a parent, a current element and a child of the current one. The Find and Add methods
 * move it forward, IntoElem and OutOfElem shift it by one level, and the attribute and data
 * methods work on the element it marks. SetDoc fills the tree from text and GetDoc prints it back.
 */
#include <base/MarkupSTL.h>

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace oxa {

// A set child lies directly under current, and current lies directly under Level(). A null current
// means the position before the level's first element, and a null child means the same among
// current's children.
struct MarkupSTL::Document {
    pugi::xml_document tree;
    pugi::xml_node parent; // null at the top level
    pugi::xml_node current;
    pugi::xml_node child;

    // The node whose children form the current level.
    pugi::xml_node Level() const { return parent ? parent : pugi::xml_node(tree); }
};

namespace {

// A null or empty name matches any element; text and other node kinds never match.
bool Matches(const pugi::xml_node& node, const char* name)
{
    return node.type() == pugi::node_element && (!name || !*name || std::strcmp(node.name(), name) == 0);
}

// The search includes the starting node itself, so callers that want to move on pass the next
// sibling.
pugi::xml_node FindFrom(pugi::xml_node node, const char* name)
{
    for (; node; node = node.next_sibling()) {
        if (Matches(node, name))
            return node;
    }
    return {};
}

// Quotes are replaced only in attribute values, where they could end the value. The text a<"b"
// becomes a&lt;"b" as content and a&lt;&quot;b&quot; as an attribute.
void Escape(BasicString& out, const char* text, bool attribute)
{
    for (; *text; ++text) {
        switch (*text) {
        case '<': out += "&lt;"; break;
        case '&': out += "&amp;"; break;
        case '>': out += "&gt;"; break;
        case '\'':
            if (attribute) {
                out += "&apos;";
                break;
            }
            out += *text;
            break;
        case '"':
            if (attribute) {
                out += "&quot;";
                break;
            }
            out += *text;
            break;
        default: out += *text; break;
        }
    }
}

// Prints one element and, by recursion, the elements below it. Child elements win over text: if
// there are any, the element's own text is not printed; otherwise its first text or CDATA node is
// printed, escaped. An element b with text x inside a gives <a>, <b>x</b> and </a> on three lines.
void Print(BasicString& out, const pugi::xml_node& element)
{
    out += '<';
    out += element.name();
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        Escape(out, attribute.value(), true);
        out += '"';
    }
    bool hasElements = false;
    const char* content = nullptr;
    for (const pugi::xml_node& node : element.children()) {
        if (node.type() == pugi::node_element)
            hasElements = true;
        else if (!content && (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata))
            content = node.value();
    }
    if (hasElements) {
        out += ">\r\n";
        for (const pugi::xml_node& node : element.children()) {
            if (node.type() == pugi::node_element)
                Print(out, node);
        }
    } else if (content && *content) {
        // No line break follows the bracket here, because it would be read back as part of the
        // value.
        out += '>';
        Escape(out, content, false);
    } else {
        out += "/>\r\n";
        return;
    }
    out += "</";
    out += element.name();
    out += ">\r\n";
}

} // namespace

MarkupSTL::MarkupSTL() : m_document(std::make_unique<Document>()) {}

MarkupSTL::~MarkupSTL() = default;

bool MarkupSTL::SetDoc(const char* text, uint32_t length)
{
    // The cursor must be dropped before loading, since load_buffer destroys the nodes it refers
    // to.
    ResetPos();
    // No end-of-line or attribute whitespace normalisation: values come back
    // byte for byte as they were written. Whitespace-only content is kept
    // only where it is an element's whole content (a blank character value).
    const unsigned flags = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single;
    // load_buffer parses a private copy, so the caller's text may go away afterwards.
    const pugi::xml_parse_result result = m_document->tree.load_buffer(text, length, flags, pugi::encoding_utf8);
    if (!result) {
        // A failed parse can leave a partial tree; the reset makes the document empty instead.
        m_document->tree.reset();
        return false;
    }
    return true;
}

bool MarkupSTL::SetDoc(const char* text)
{
    return SetDoc(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

BasicString MarkupSTL::GetDoc() const
{
    BasicString out;
    for (const pugi::xml_node& node : m_document->tree.children()) {
        if (node.type() == pugi::node_element)
            Print(out, node);
    }
    return out;
}

// Inserts after the current element, or at the end of the level if there is none, then makes the
// new element current. Repeated calls therefore keep their order.
bool MarkupSTL::AddElem(const char* name)
{
    Document& d = *m_document;
    pugi::xml_node level = d.Level();
    pugi::xml_node added = d.current ? level.insert_child_after(pugi::node_element, d.current)
                                     : level.append_child(pugi::node_element);
    if (!added)
        return false;
    added.set_name(name);
    d.current = added;
    d.child = {};
    return true;
}

bool MarkupSTL::AddChildElem(const char* name, const char* value)
{
    Document& d = *m_document;
    if (!d.current)
        return false;
    pugi::xml_node added = d.child ? d.current.insert_child_after(pugi::node_element, d.child)
                                   : d.current.append_child(pugi::node_element);
    if (!added)
        return false;
    added.set_name(name);
    // An empty value adds no text node, so the element prints in the short form, such as <c/>.
    if (value && *value)
        added.append_child(pugi::node_pcdata).set_value(value);
    d.child = added;
    return true;
}

// The child becomes current. If no child was set, current is null and the next FindElem starts at
// the first element of the new level; otherwise it starts after that child, which is how
// XMLReader::BeginBlock continues past what it has already read.
bool MarkupSTL::IntoElem()
{
    Document& d = *m_document;
    if (!d.current)
        return false;
    d.parent = d.current;
    d.current = d.child;
    d.child = {};
    return true;
}

bool MarkupSTL::OutOfElem()
{
    Document& d = *m_document;
    if (!d.parent)
        return false;
    // The element just left becomes the child, so the next FindChildElem or AddChildElem continues
    // after it.
    d.child = d.current;
    d.current = d.parent;
    d.parent = d.parent.parent();
    // The parent of a top-level element is the document node; it is stored as null because Level()
    // and the check above take null for the top level.
    if (d.parent.type() == pugi::node_document)
        d.parent = {};
    return true;
}

// Looks only forward from the current element and leaves the cursor alone on failure. Among
// siblings a, b, a, two searches for "a" find the first and the third, and another one fails.
bool MarkupSTL::FindElem(const char* name)
{
    Document& d = *m_document;
    pugi::xml_node found = FindFrom(d.current ? d.current.next_sibling() : d.Level().first_child(), name);
    if (!found)
        return false;
    d.current = found;
    d.child = {};
    return true;
}

bool MarkupSTL::FindChildElem(const char* name)
{
    Document& d = *m_document;
    // Without a current element the first one of the level is taken, and it stays current even if
    // the child search below fails.
    if (!d.current) {
        pugi::xml_node first = FindFrom(d.Level().first_child(), nullptr);
        if (!first)
            return false;
        d.current = first;
        d.child = {};
    }
    pugi::xml_node found = FindFrom(d.child ? d.child.next_sibling() : d.current.first_child(), name);
    if (!found)
        return false;
    d.child = found;
    return true;
}

void MarkupSTL::ResetPos()
{
    m_document->parent = {};
    m_document->current = {};
    m_document->child = {};
}

BasicString MarkupSTL::GetTagName() const { return BasicString(m_document->current.name()); }

// An index past the last attribute ends on a null attribute, whose name is empty.
BasicString MarkupSTL::GetAttribName(int32_t index) const
{
    if (index < 0)
        return BasicString();
    pugi::xml_attribute attribute = m_document->current.first_attribute();
    for (int32_t i = 0; attribute && i < index; ++i)
        attribute = attribute.next_attribute();
    return BasicString(attribute.name());
}

// Appends to out without clearing it.
void MarkupSTL::GetAttribs(Vector<std::pair<BasicString, BasicString>>& out) const
{
    for (const pugi::xml_attribute& attribute : m_document->current.attributes())
        out.emplace_back(BasicString(attribute.name()), BasicString(attribute.value()));
}

// A missing attribute and an empty one both give an empty text; XMLReader::GetScalarText then
// turns to a child element.
BasicString MarkupSTL::GetAttrib(const char* name) const
{
    return BasicString(m_document->current.attribute(name).value());
}

BasicString MarkupSTL::GetChildAttrib(const char* name) const
{
    return BasicString(m_document->child.attribute(name).value());
}

BasicString MarkupSTL::GetChildData() const
{
    const pugi::xml_node& child = m_document->child;
    // A child that holds elements has no data of its own here, even if text stands beside them.
    if (!child || FindFrom(child.first_child(), nullptr))
        return BasicString();
    return BasicString(child.child_value());
}

namespace {
// Overwrites an attribute of that name or appends a new one, so setting it twice leaves one. A
// null value is stored as empty text; a null node gives false.
bool Set(pugi::xml_node& node, const char* name, const char* value)
{
    if (!node)
        return false;
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    return attribute && attribute.set_value(value ? value : "");
}
} // namespace

bool MarkupSTL::SetAttrib(const char* name, const char* value)
{
    return Set(m_document->current, name, value);
}

bool MarkupSTL::SetAttrib(const char* name, int32_t value)
{
    // The longest text, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return SetAttrib(name, text);
}

bool MarkupSTL::SetChildAttrib(const char* name, const char* value)
{
    return Set(m_document->child, name, value);
}

} // namespace oxa
