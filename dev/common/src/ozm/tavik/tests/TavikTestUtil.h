#pragma once

#include "../resource/ResourceRecord.h"

#include <ozm_tavik/ErrorCategory.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ErrorManager.h>
#include <base/Parser.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>

#include <test_support/FuzzSeed.h>
#include <test_support/MemoryStreamBytes.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik_test {

// Collects what "Tavik Engine" reports while it lives, so that tests stay
// quiet and can look at the warnings; the category's previous device comes
// back afterwards.
class WarningRecorder : public oxa::TextOutputDevice {
public:
    WarningRecorder() : oxa::TextOutputDevice(false)
    {
        oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
        const uint32_t category = tavik::GetErrorCategoryId();
        m_Previous = manager->GetOutputDevice(category);
        if (m_Previous)
            m_Previous->Reserve();
        manager->RegisterOutputDevice(category, this);
    }
    ~WarningRecorder() override
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), m_Previous);
        if (m_Previous)
            m_Previous->Release();
    }
    void Write(const char* text) override { m_Texts.emplace_back(text); }

    const std::vector<std::string>& Texts() const { return m_Texts; }
    size_t Count() const { return m_Texts.size(); }
    bool Contains(const std::string& part) const
    {
        for (const std::string& text : m_Texts) {
            if (text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    oxa::TextOutputDevice* m_Previous = nullptr;
    std::vector<std::string> m_Texts;
};

// The serialisers a binary form must survive.
enum class Format { Native, Swapped, Xml };

inline const char* FormatName(Format format)
{
    return format == Format::Native ? "native" : format == Format::Swapped ? "swapped" : "xml";
}

// Writes with the writer of the format and returns the bytes.
inline std::string Write(Format format, const std::function<void(oxa::Serializer&)>& pass)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        if (format == Format::Xml) {
            oxa::XMLWriter writer(&stream);
            pass(writer);
            writer.Close();
        } else if (format == Format::Swapped) {
            oxa::BinarySwapperWriter writer(&stream, nullptr);
            pass(writer);
        } else {
            oxa::BinaryWriter writer(&stream, nullptr);
            pass(writer);
        }
    });
}

// Reads the bytes with the reader of the format.
inline void Read(Format format, const std::string& bytes, const std::function<void(oxa::Serializer&)>& pass)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (format == Format::Xml) {
        oxa::XMLReader reader(&stream);
        pass(reader);
    } else if (format == Format::Swapped) {
        oxa::BinarySwapperReader reader(&stream, nullptr);
        pass(reader);
    } else {
        oxa::BinaryReader reader(&stream, nullptr);
        pass(reader);
    }
}

constexpr Format kFormats[] = {Format::Native, Format::Swapped, Format::Xml};

// Keeps a record written in the host's (little-endian) order as a seed of
// the resource-file fuzzer: its two bytes (a binary file, read whole), the
// stream's header, the class identifier, then the record.
inline void KeepResourceFileSeed(const std::string& name, uint32_t classId, const std::string& record)
{
    std::string file("\0\xff" "oxa/b0-l", 10);
    for (int shift = 0; shift < 32; shift += 8)
        file += static_cast<char>(classId >> shift);
    oxa::test::KeepFuzzSeed(name, file + record);
}

// A parsed ".dsc" text; its first entry is what most tests want.
class Description {
public:
    explicit Description(const std::string& text)
        : m_File(oxa::Parser::ParseText(text.data(), text.size(), "test.dsc"))
    {
    }
    ~Description() { delete m_File; }
    oxa::ParsedFile* File() const { return m_File; }
    oxa::ParsedEntry* Entry(uint32_t index = 0) const
    {
        oxa::ParsedNode* node = m_File ? m_File->GetChild(index) : nullptr;
        return node && node->GetType() == oxa::ParsedNode::kEntry ? static_cast<oxa::ParsedEntry*>(node) : nullptr;
    }

private:
    oxa::ParsedFile* m_File;
};

} // namespace tavik_test
