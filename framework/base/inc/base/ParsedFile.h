#pragma once

#include <base/ParsedNode.h>

namespace oxa {

// A parsed file: its path as identifier, its sections, entries and comments
// as children. Destroying it destroys the whole tree.
class ParsedFile : public ParsedRoot {
public:
    explicit ParsedFile(ParsedRoot* parent) : ParsedRoot(parent, kFile) {}
    ~ParsedFile() override = default;

    // Top-level nodes print at the file's own indent.
    void Print(OutputStream& stream, uint32_t indent) const override;
};

} // namespace oxa
