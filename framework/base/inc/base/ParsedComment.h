#pragma once

#include <base/ParsedNode.h>

namespace oxa {

// A comment; its text, when it has one, is its identifier.
class ParsedComment : public ParsedNode {
public:
    explicit ParsedComment(ParsedRoot* parent) : ParsedNode(parent, kComment) {}
    ParsedComment(const ParsedComment&) = default;
    ParsedComment& operator=(const ParsedComment&) = default;
    ~ParsedComment() override = default;

    void Print(OutputStream& stream, uint32_t indent) const override;
};

} // namespace oxa
