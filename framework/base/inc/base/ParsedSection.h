#pragma once

#include <base/ParsedEntry.h>

namespace oxa {

// A section: an identifier, an optional name entry (the header written after
// ":" or as a parameter list right after the identifier) and children. The
// name entry names the section as its parent but is not one of its children.
class ParsedSection : public ParsedRoot {
public:
    explicit ParsedSection(ParsedRoot* parent) : ParsedRoot(parent, kSection) {}
    ~ParsedSection() override;

    void Print(OutputStream& stream, uint32_t indent) const override;

    ParsedEntry* GetName() const { return m_Name; }
    // Destroys the current name entry and takes ownership of the new one.
    void SetName(ParsedEntry* name);

private:
    ParsedEntry* m_Name = nullptr;
};

} // namespace oxa
