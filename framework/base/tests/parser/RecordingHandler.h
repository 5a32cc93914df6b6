#pragma once

#include <base/LoaderHandler.h>

namespace oxa::test {

// A loader handler that remembers the last section and data it was given.
class RecordingHandler : public LoaderHandler {
public:
    explicit RecordingHandler(const char* name) : LoaderHandler(name) {}
    ~RecordingHandler() = default;

    void* HandleSection(ParsedSection* section, void* data) override
    {
        m_Section = section;
        m_Data = data;
        return this;
    }

    ParsedSection* m_Section = nullptr;
    void* m_Data = nullptr;
};

} // namespace oxa::test
