#pragma once

#include <base/ParsedNode.h>

#include <cstddef>
#include <cstdint>

namespace oxa {

// Receives the bytes of a printed tree.
class ParsedTextSink {
public:
    virtual void Write(const char* bytes, std::size_t count) = 0;

protected:
    ~ParsedTextSink() = default;
};

// Prints a node and everything below it in the ".dsc" format, lines indented
// by tabs. Texts are written as they are, without escaping. Walks the tree
// with a stack of its own, so no depth of nesting exhausts the call stack.
void PrintParsedNode(const ParsedNode& node, uint32_t indent, ParsedTextSink& sink);

} // namespace oxa
