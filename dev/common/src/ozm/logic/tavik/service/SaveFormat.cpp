/*
 * Reads and writes the length-prefixed pieces of a save game. A writer puts a u32 count before its
 * data; the matching reader takes the count, has CheckCount weigh it against the bytes left, and
 * only then sizes a buffer. Texts sit inside a Begin/End pair and plain bytes do not, so a writer
 * and its reader must change together. Bad counts and short reads end in an oxa::Exception, while
 * the JPEG encoder and the file name test answer false.
 */
#include "SaveFormat.h"

#include <orvo_tools/TextureLoading.h>

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/Serializer.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace ai::save_format {

void CheckCount(const oxa::Serializer& serializer, uint32_t count, uint32_t width, const char* what)
{
    // Multiplied in 64 bits: a count of 0x80000001 with width 2 would wrap to 2 in 32 bits and
    // pass. An exact fit is accepted.
    if (uint64_t(count) * width > serializer.GetTextCapacity()) {
        char text[160];
        std::snprintf(text, sizeof text, "Save game: %s of %u is larger than the data that holds it.", what, count);
        throw oxa::Exception(text);
    }
}

void WriteText16(oxa::Serializer& serializer, const tavik::WideString& text)
{
    serializer.Begin();
    uint32_t count = static_cast<uint32_t>(text.size());
    serializer.Serialize(count);
    // The units go out from the text itself: a writer only reads them, and
    // char16_t has the size and layout of the uint16_t the file holds.
    static_assert(sizeof(char16_t) == sizeof(uint16_t));
    if (count)
        serializer.Serialize(reinterpret_cast<uint16_t*>(const_cast<char16_t*>(text.data())), count, sizeof(uint16_t));
    serializer.End();
}

void ReadText16(oxa::Serializer& serializer, tavik::WideString& text)
{
    serializer.Begin();
    uint32_t count = 0;
    serializer.Serialize(count);
    CheckCount(serializer, count, sizeof(uint16_t), "a text length");
    std::vector<uint16_t> units(count);
    if (count && serializer.Serialize(units.data(), count, sizeof(uint16_t)) != count)
        throw oxa::Exception("Save game: a text is cut short.");
    serializer.End();
    // Assigned last, so a text that is refused or cut short leaves the caller's old one in place.
    text.assign(units.begin(), units.end());
}

void WriteBytes(oxa::Serializer& serializer, const oxa::Vector<uint8_t>& bytes)
{
    uint32_t size = static_cast<uint32_t>(bytes.size());
    serializer.Serialize(size);
    if (size)
        serializer.Serialize(const_cast<uint8_t*>(bytes.data()), size, 1);
}

void ReadBytes(oxa::Serializer& serializer, oxa::Vector<uint8_t>& bytes, const char* what)
{
    uint32_t size = 0;
    serializer.Serialize(size);
    CheckCount(serializer, size, 1, what);
    bytes.resize(size);
    if (size && serializer.Serialize(bytes.data(), size, 1) != size)
        throw oxa::Exception("Save game: a block of bytes is cut short.");
}

bool EncodeJpeg(orvo::Texture* texture, uint32_t quality, oxa::Vector<uint8_t>& bytes)
{
    // Emptied first: a false return never leaves an earlier picture in the vector.
    bytes.clear();
    if (!texture)
        return false;
    const oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoaderFromFileName("dummy.jpg"));
    if (!loader)
        return false;
    orvo_tools::FillImageLoader(texture, loader.Get(), static_cast<uint8_t>(quality), nullptr, nullptr, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    if (!data || size == 0)
        return false;
    // Copied while the loader that handed out the buffer is still held.
    bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return true;
}

bool IsBareFileName(const char* name)
{
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    // Both separators are refused on any platform: "a..b" passes, "a/b" and "a\b" do not.
    return std::strpbrk(name, "/\\") == nullptr;
}

} // namespace ai::save_format
