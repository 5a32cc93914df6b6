#pragma once

// The rendering core over the recording back end with the resource loader
// started, and the ways the tests move resources through the archive: whole
// files, inline references in either byte order, and bare bodies whose bytes
// are compared with bytes written by hand.

#include <orvo_loader/Module.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>
#include <base/GenericReader.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orvo_loader_test {

using Bytes = std::vector<uint8_t>;

// Bytes written by hand, in the host's order or the other one.
class ByteBuilder {
public:
    explicit ByteBuilder(bool swapped = false) : m_swapped(swapped) {}

    ByteBuilder& U8(uint8_t value) { return Raw(&value, 1); }
    ByteBuilder& Bool(bool value) { return U8(value ? 1 : 0); }
    ByteBuilder& U16(uint16_t value) { return Wide(&value, 2); }
    ByteBuilder& U32(uint32_t value) { return Wide(&value, 4); }
    ByteBuilder& S32(int32_t value) { return Wide(&value, 4); }
    ByteBuilder& F32(float value) { return Wide(&value, 4); }
    ByteBuilder& Text(const std::string& text) { return Raw(text.data(), text.size()); }
    // The base library's string: the 32-bit length, then the characters.
    ByteBuilder& String(const std::string& text) { return U32(static_cast<uint32_t>(text.size())).Text(text); }
    // An instance name as the frame stores it.
    ByteBuilder& Name(const std::string& name) { return String(name); }
    ByteBuilder& Append(const Bytes& bytes) { return Raw(bytes.data(), bytes.size()); }

    const Bytes& Get() const { return m_bytes; }

private:
    ByteBuilder& Raw(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    ByteBuilder& Wide(const void* data, std::size_t size)
    {
        uint8_t copy[8];
        std::memcpy(copy, data, size);
        if (m_swapped)
            std::reverse(copy, copy + size);
        return Raw(copy, size);
    }

    bool m_swapped;
    Bytes m_bytes;
};

class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        m_loaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
    }
    void TearDown() override
    {
        orvo_loader::SetInitCount(m_loaderCount);
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        orvo_recording::Recorder::Get().Reset();
    }

    static oxa::ClassDescriptor& DescriptorOf(const char* className)
    {
        oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(className);
        if (!descriptor)
            throw std::runtime_error(std::string("no descriptor for ") + className);
        return *descriptor;
    }
    static oxa::ClassDescriptor& DescriptorOf(const orvo::Resource& resource)
    {
        return DescriptorOf(resource.GetClassName());
    }

    // The body the descriptor writes for the resource (no header, no class
    // name), in the host's order or the other one.
    static Bytes WriteBody(orvo::Resource& resource, uint32_t version, bool swapped = false,
                           oxa::ClassDescriptor* descriptor = nullptr)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes<Bytes>([&](oxa::OutputMemoryStream& stream) {
            std::unique_ptr<oxa::BinaryWriter> writer(swapped ? new oxa::BinarySwapperWriter(&stream, nullptr)
                                                               : new oxa::BinaryWriter(&stream, nullptr));
            writer->SetContext(version, &archive);
            void* object = orvo_loader::ToObject(&resource);
            (descriptor ? *descriptor : DescriptorOf(resource)).SerializeInstance(*writer, object);
        });
    }

    // Reads a body with the descriptor registered under the class name.
    template <class T>
    static oxa::RefPtr<T> ReadBody(const char* className, const Bytes& body, uint32_t version, bool swapped = false)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        oxa::InputMemoryStream stream(body.data(), static_cast<uint32_t>(body.size()));
        std::unique_ptr<oxa::BinaryReader> reader(swapped ? new oxa::BinarySwapperReader(&stream, nullptr)
                                                           : new oxa::BinaryReader(&stream, nullptr));
        reader->SetContext(version, &archive);
        void* object = nullptr;
        DescriptorOf(className).SerializeInstance(*reader, object);
        orvo::Resource* resource = orvo_loader::ToResource(object);
        oxa::RefPtr<orvo::Resource> held(resource);
        T* typed = dynamic_cast<T*>(resource);
        EXPECT_TRUE(typed) << "read a resource of another class";
        EXPECT_EQ(stream.GetPosition(), body.size()) << "the body was not read to its end";
        return oxa::RefPtr<T>(typed);
    }

    // A whole stream as the archive writes an inline reference: header,
    // resource identifier, class name, body; in either byte order.
    static Bytes WriteInline(orvo::Resource& resource, uint32_t version, bool swapped)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes<Bytes>([&](oxa::OutputMemoryStream& stream) {
            std::unique_ptr<oxa::BinaryWriter> writer(swapped ? new oxa::BinarySwapperWriter(&stream, nullptr)
                                                               : new oxa::BinaryWriter(&stream, nullptr));
            writer->WriteUniqueHeader();
            writer->SetContext(version, &archive);
            writer->Save(DescriptorOf(resource), orvo_loader::ToObject(&resource));
        });
    }
    template <class T>
    static oxa::RefPtr<T> ReadInline(const Bytes& bytes, uint32_t version)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        reader->SetContext(version, &archive);
        oxa::RefPtr<orvo::Resource> held(orvo_loader::ToResource(reader->Load()));
        EXPECT_EQ(stream.GetPosition(), bytes.size()) << "the stream was not read to its end";
        return oxa::RefPtr<T>(dynamic_cast<T*>(held.Get()));
    }
    // The resource saved inline in the XML form, and read back from it.
    static std::string WriteInlineXml(orvo::Resource& resource, uint32_t version)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::XMLWriter writer(&stream);
            writer.SetContext(version, &archive);
            writer.Save(DescriptorOf(resource), orvo_loader::ToObject(&resource));
            writer.Close();
        });
    }
    static oxa::RefPtr<orvo::Resource> ReadInlineXml(const std::string& document, uint32_t version)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
        oxa::XMLReader reader(&stream);
        reader.SetContext(version, &archive);
        return oxa::RefPtr<orvo::Resource>(orvo_loader::ToResource(reader.Load()));
    }
    // Writes then reads back inline, in the byte order asked. The XML form
    // must read back the same record: its body is the binary reading's.
    template <class T>
    static oxa::RefPtr<T> RoundTrip(orvo::Resource& resource, uint32_t version, bool swapped = false)
    {
        oxa::RefPtr<T> read = ReadInline<T>(WriteInline(resource, version, swapped), version);
        if (read) {
            const std::string document = WriteInlineXml(resource, version);
            const oxa::RefPtr<orvo::Resource> fromXml = ReadInlineXml(document, version);
            EXPECT_TRUE(fromXml && dynamic_cast<T*>(fromXml.Get())) << document;
            if (fromXml) {
                EXPECT_EQ(WriteBody(*fromXml, version), WriteBody(*read, version))
                    << "the XML form reads back another record:\n" << document;
            }
        }
        return read;
    }

    // Saves the resource as a named file of an archive at the folder, and
    // loads it back through a fresh archive.
    void SaveFile(orvo::Resource& resource, const char* name, uint32_t version)
    {
        oxa::FileArchive archive(version, m_folder.Virtual().c_str(), nullptr);
        archive.SetResourceName(orvo_loader::ToObject(&resource), name);
        archive.BeginSave();
        archive.Save(DescriptorOf(resource), orvo_loader::ToObject(&resource));
        archive.EndSave();
    }
    template <class T>
    oxa::RefPtr<T> LoadFile(const char* name, uint32_t version)
    {
        oxa::FileArchive archive(version, m_folder.Virtual().c_str(), nullptr);
        oxa::RefPtr<orvo::Resource> held(orvo_loader::ToResource(archive.Load(name)));
        return oxa::RefPtr<T>(dynamic_cast<T*>(held.Get()));
    }

    oxa::test::TempFolder m_folder{"orvo-loader"};
    int32_t m_loaderCount = 0;
};

inline std::string Text(const char* text) { return text ? text : "(null)"; }

} // namespace orvo_loader_test
