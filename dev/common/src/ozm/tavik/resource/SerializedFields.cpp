/*
 * Reads and writes fields that resource records share: scrambled names, paths and raw bytes. Names
 * and paths go through SerializeScrambledBlock, which handles both directions so that the layout
 * read and the layout written stay alike.
 */
#include "resource/SerializedFields.h"

#include <ozm_tavik/Resource.h>

#include <ozm_base/EncryptedString.h>

#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/Serializer.h>

#include <algorithm>

namespace tavik {

void SerializeScrambledBlock(oxa::Serializer& serializer, oxa::BasicString& text)
{
    serializer.Begin();
    if (serializer.IsReading()) {
        ozm_base::EncryptedString read;
        read.Serialize(serializer);
        text = read.Get();
    } else {
        ozm_base::EncryptedString written(text);
        written.Serialize(serializer);
    }
    serializer.End();
}

void WriteScrambledBlock(oxa::Serializer& serializer, const std::string& text)
{
    // The shared function takes a reference it may write to, hence the copy; c_str() ends it at
    // the first NUL.
    oxa::BasicString copy(text.c_str());
    SerializeScrambledBlock(serializer, copy);
}

void WriteResourceFields(oxa::Serializer& serializer, const std::string& name)
{
    uint32_t unused = 0;
    serializer.Serialize(unused);
    WriteScrambledBlock(serializer, name);
}

oxa::BasicString SerializeResourcePath(oxa::Serializer& serializer, const Resource* resource)
{
    oxa::BasicString path;
    // When reading, `resource` is ignored and the path starts empty.
    if (serializer.IsWriting() && resource)
        resource->GetFullPathName(path);
    SerializeScrambledBlock(serializer, path);
    // A name ends at its first NUL, as every lookup by name reads it.
    return oxa::BasicString(path.c_str());
}

void SerializeBytes(oxa::Serializer& serializer, oxa::Vector<uint8_t>& bytes, uint32_t length)
{
    if (!serializer.IsReading()) {
        // Writes at most what the vector holds: a length of 10 with 4 bytes held writes 4.
        serializer.Serialize(bytes.data(), std::min<uint32_t>(length, static_cast<uint32_t>(bytes.size())), 1);
        return;
    }
    bytes.clear();
    if (dynamic_cast<oxa::GenericReader*>(&serializer)) {
        // A binary reader consumes its stream in order: read piece by piece.
        constexpr uint32_t kPiece = 1u << 16;
        uint32_t done = 0;
        while (done < length) {
            // For a length of 150000 the pieces are 65536, 65536 and 18928 bytes, so the vector's
            // size runs at most one piece ahead of the bytes delivered.
            const uint32_t piece = std::min(kPiece, length - done);
            bytes.resize(done + piece);
            if (serializer.Serialize(bytes.data() + done, piece, 1) != piece)
                throw oxa::Exception("The bytes are cut short by the end of the data.");
            done += piece;
        }
        return;
    }
    // Checked before the resize, so that a corrupt length cannot size the vector beyond what the
    // data could fill.
    if (length > serializer.GetTextCapacity())
        throw oxa::Exception("The bytes are more than the data that holds them.");
    bytes.resize(length);
    if (length != 0 && serializer.Serialize(bytes.data(), length, 1) != length)
        throw oxa::Exception("The bytes are cut short by the end of the data.");
}

} // namespace tavik
