#pragma once

// A compact one-line picture of a parsed tree, for comparing trees in tests:
// entries as name(p1,p2) with ~ for a null parameter, sections as
// {identifier:header[children]}, comments as ;'text' or ;~ without text.

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Parser.h>

#include <test_support/DebuggerCapture.h>

#include <memory>
#include <string>

namespace oxa::test {

inline std::string Dump(const ParsedNode& node);

inline std::string DumpChildren(const ParsedRoot& root)
{
    std::string text;
    for (auto child = root.GetBegin(); child != root.GetEnd(); ++child) {
        if (!text.empty())
            text += ' ';
        text += Dump(**child);
    }
    return text;
}

inline std::string Dump(const ParsedNode& node)
{
    const char* identifier = node.GetIdentifier();
    switch (node.GetType()) {
    case ParsedNode::kEntry: {
        const auto& entry = static_cast<const ParsedEntry&>(node);
        std::string text = identifier ? identifier : "";
        if (entry.GetParameterCount()) {
            text += '(';
            for (uint32_t index = 0; index < entry.GetParameterCount(); ++index) {
                if (index)
                    text += ',';
                const char* parameter = entry.GetParameter(index);
                text += parameter ? parameter : "~";
            }
            text += ')';
        }
        return text;
    }
    case ParsedNode::kSection: {
        const auto& section = static_cast<const ParsedSection&>(node);
        std::string text = "{" + std::string(identifier ? identifier : "");
        if (section.GetName())
            text += ":" + Dump(*section.GetName());
        return text + "[" + DumpChildren(section) + "]}";
    }
    case ParsedNode::kComment:
        return identifier ? ";'" + std::string(identifier) + "'" : ";~";
    default:
        return DumpChildren(static_cast<const ParsedRoot&>(node));
    }
}

struct FileDeleter {
    void operator()(ParsedFile* file) const { delete file; }
};
using FilePtr = std::unique_ptr<ParsedFile, FileDeleter>;

// Tests parse bad input on purpose: the parser's diagnostics are checked
// through Parser::GetLastDiagnostic (or a capture of the test's own), not shown.
inline FilePtr Parse(const std::string& text, const char* identifier = "/test.dsc")
{
    const DebuggerCapture quiet;
    return FilePtr(Parser::ParseText(text.data(), text.size(), identifier));
}

// Switches comment recording for one scope.
class CommentScope {
public:
    explicit CommentScope(bool parsingComment) : m_Previous(Parser::IsParsingComment())
    {
        Parser::SetParsingComment(parsingComment);
    }
    ~CommentScope() { Parser::SetParsingComment(m_Previous); }

private:
    bool m_Previous;
};

} // namespace oxa::test
