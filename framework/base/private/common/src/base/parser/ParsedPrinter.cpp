/*
 * Turns a parsed tree into indented text, handed to the sink piece by piece. Open writes a node's
 * first line and, for a node that can hold children, pushes a frame. Run keeps taking the next
 * child of the top frame; when none is left, it writes the closing brace if one is due and pops
 * the frame. Children thus come out in order, depth first, between their section's head and its
 * brace.
 */
#include "ParsedPrinter.h"

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>

#include <cstring>

namespace oxa {

namespace {

class Printer {
public:
    explicit Printer(ParsedTextSink& sink) : m_Sink(sink) {}

    void Run(const ParsedNode& node, uint32_t indent)
    {
        Open(node, indent);
        while (!m_Stack.empty()) {
            Frame& frame = m_Stack.back();
            if (frame.m_Next < frame.m_Root->GetChildCount()) {
                const ParsedNode* child = frame.m_Root->GetChild(frame.m_Next++);
                // Open may push and move the stack: nothing of `frame` is used after.
                Open(*child, frame.m_ChildIndent);
                continue;
            }
            if (frame.m_Closes) {
                Tabs(frame.m_Indent);
                Text("}\r\n");
            }
            m_Stack.pop_back();
        }
    }

private:
    struct Frame {
        const ParsedRoot* m_Root;
        uint32_t m_Next;
        // A section at indent 2 gives its children 3; a file adds no level.
        uint32_t m_ChildIndent;
        uint32_t m_Indent;
        bool m_Closes;
    };

    // Sections and files are roots too, so the plain root is tested last: tested earlier, it would
    // take them and drop a section's braces.
    void Open(const ParsedNode& node, uint32_t indent)
    {
        if (const ParsedEntry* entry = dynamic_cast<const ParsedEntry*>(&node)) {
            Tabs(indent);
            Entry(*entry);
        } else if (dynamic_cast<const ParsedComment*>(&node)) {
            Tabs(indent);
            Text(";");
            Text(node.GetIdentifier());
            Text("\r\n");
        } else if (const ParsedSection* section = dynamic_cast<const ParsedSection*>(&node)) {
            Tabs(indent);
            Text("{");
            Text(section->GetIdentifier());
            // The name entry shares the brace's line and Entry ends that line, so a line end is
            // due here only without a name.
            if (const ParsedEntry* name = section->GetName()) {
                Text(":");
                Entry(*name);
            } else
                Text("\r\n");
            m_Stack.push_back(Frame{section, 0, indent + 1, indent, true});
        } else if (const ParsedFile* file = dynamic_cast<const ParsedFile*>(&node)) {
            m_Stack.push_back(Frame{file, 0, indent, indent, false});
        } else if (const ParsedRoot* root = dynamic_cast<const ParsedRoot*>(&node)) {
            m_Stack.push_back(Frame{root, 0, indent + 1, indent, false});
        }
    }

    // The name, the parameter list when there is one, and the line end.
    void Entry(const ParsedEntry& entry)
    {
        Text(entry.GetIdentifier());
        if (entry.GetParameterCount() > 0) {
            Text("(");
            bool first = true;
            for (auto parameter = entry.GetBegin(); parameter != entry.GetEnd(); ++parameter) {
                if (!first)
                    Text(", ");
                first = false;
                // A null parameter keeps its place but prints nothing: "a" and null give ("a", ),
                // a single null gives ().
                if (parameter->Get()) {
                    Text("\"");
                    Text(parameter->Get());
                    Text("\"");
                }
            }
            Text(")");
        }
        Text("\r\n");
    }

    // A count of 35 goes out as two runs of 16 and one of 3.
    void Tabs(uint32_t count)
    {
        static const char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        constexpr uint32_t kRun = sizeof tabs - 1;
        for (; count >= kRun; count -= kRun)
            m_Sink.Write(tabs, kRun);
        if (count)
            m_Sink.Write(tabs, count);
    }

    // Null is allowed, so callers pass identifiers on unchecked.
    void Text(const char* text)
    {
        if (text && *text)
            m_Sink.Write(text, std::strlen(text));
    }

    ParsedTextSink& m_Sink;
    Vector<Frame> m_Stack;
};

} // namespace

void PrintParsedNode(const ParsedNode& node, uint32_t indent, ParsedTextSink& sink) { Printer(sink).Run(node, indent); }

} // namespace oxa
