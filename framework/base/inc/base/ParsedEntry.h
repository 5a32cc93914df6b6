#pragma once

#include <base/ParsedNode.h>

namespace oxa {

// An entry: a name (the identifier) and its parameter texts, in order; a
// parameter may be null (an empty parameter).
class ParsedEntry : public ParsedNode {
public:
    using Parameters = Vector<ParsedString>;
    using Iterator = Parameters::const_iterator;

    explicit ParsedEntry(ParsedRoot* parent) : ParsedNode(parent, kEntry) {}
    ParsedEntry(const ParsedEntry&) = default;
    ParsedEntry& operator=(const ParsedEntry&) = default;
    ~ParsedEntry() override = default;

    void Print(OutputStream& stream, uint32_t indent) const override;

    // Appends an interned copy of the text; null appends a null parameter.
    void AddParameter(const char* text) { m_Parameters.emplace_back(text); }
    // Inserts before `index` when it is at most the parameter count; else nothing.
    void AddParameter(const char* text, uint32_t index);

    const char* GetParameter(uint32_t index) const
    {
        return index < m_Parameters.size() ? m_Parameters[index].Get() : nullptr;
    }
    uint32_t GetParameterCount() const { return static_cast<uint32_t>(m_Parameters.size()); }
    Iterator GetBegin() const { return m_Parameters.begin(); }
    Iterator GetEnd() const { return m_Parameters.end(); }

    // Removes one parameter when the index is in range; else nothing.
    void ReleaseParameter(uint32_t index);
    void ReleaseParameters() { m_Parameters.clear(); }

private:
    // The parser sizes the parameter list before it fills it.
    friend class Parser;

    Parameters m_Parameters;
};

} // namespace oxa
