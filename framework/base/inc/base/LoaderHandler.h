#pragma once

namespace oxa {

class ParsedSection;

// Handles the configuration sections whose identifier equals the name it was
// constructed with; Loader::Load hands them over. Constructing a handler
// registers it, replacing one registered under the same name.
class LoaderHandler {
public:
    virtual void* HandleSection(ParsedSection* section, void* data) = 0;

protected:
    // The name is interned without a copy: it must live as long as the
    // program (handlers are static objects with literal names).
    explicit LoaderHandler(const char* name);
    // A copy is not registered.
    LoaderHandler(const LoaderHandler&) : m_Name(nullptr) {}
    LoaderHandler& operator=(const LoaderHandler&) { return *this; }
    // A handler that goes away leaves the table, so no section is ever
    // handed to a destroyed handler.
    ~LoaderHandler();

private:
    const char* m_Name;
};

} // namespace oxa
