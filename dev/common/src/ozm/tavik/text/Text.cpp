/*
 * Stores a text as 16-bit units, filled either from the UTF-8 parameter of a parsed entry or from
 * a binary stream. Load decodes the parameter through DecodeUtf8, while Serialize moves a unit
 * count and then the units in chunks. Both ways build the new text in a local string and swap it
 * in at the end, so a failed load leaves the former text in place.
 */
#include <ozm_tavik/Text.h>

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace tavik {

const ozm_base::Class Text::ms_class("Text", &Resource::ms_class, 0, nullptr);

namespace {

// Units cross the serialiser in chunks, so that a corrupt count is found
// at the end of the data rather than sizing an allocation.
constexpr uint32_t kChunkUnits = 4096;

} // namespace

Resource* Text::CreateResource(oxa::ParsedEntry*)
{
    return new Text();
}

void Text::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    uint32_t count = static_cast<uint32_t>(m_Text.size());
    serializer.Identify("Count");
    serializer.Serialize(count);
    // One stack buffer serves both directions and bounds what a single call moves: 10000 units
    // travel as 4096, 4096 and 1808.
    uint16_t chunk[kChunkUnits];
    if (serializer.IsWriting()) {
        for (uint32_t done = 0; done < count;) {
            const uint32_t step = std::min(kChunkUnits, count - done);
            std::copy_n(m_Text.data() + done, step, chunk);
            serializer.Serialize(chunk, step, sizeof(uint16_t));
            done += step;
        }
        return;
    }
    WideString text;
    // The product is formed in 64 bits, because a count of 0x80000000 times 2 would wrap to 0 in
    // 32 bits and seem to fit. A count of 0 skips the loop and gives an empty text.
    const bool fits = uint64_t(count) * sizeof(uint16_t) <= serializer.GetTextCapacity();
    for (uint32_t done = 0; done < count;) {
        const uint32_t step = std::min(kChunkUnits, count - done);
        if (!fits || serializer.Serialize(chunk, step, sizeof(uint16_t)) != step) {
            char message[160];
            std::snprintf(message, sizeof(message),
                          "Text \"%s\": the data ends before the %" PRIu32 " text units it announces.", GetName(),
                          count);
            throw oxa::Exception(message);
        }
        text.append(chunk, chunk + step);
        done += step;
    }
    m_Text.swap(text);
}

bool Text::Load(oxa::ParsedEntry* entry, Context*)
{
    // resource(type, name, "UTF-8 text"); an empty parameter is an empty text.
    if (!entry || entry->GetParameterCount() < 3)
        return false;
    const char* text = entry->GetParameter(2);
    WideString decoded;
    if (text && !DecodeUtf8(text, decoded))
        return false;
    m_Text.swap(decoded);
    return true;
}

// On failure `out` may hold the part decoded so far, so callers pass a scratch string.
bool Text::DecodeUtf8(const char* text, WideString& out)
{
    out.clear();
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    while (*in) {
        const unsigned char lead = *in++;
        uint32_t code;
        uint32_t trail;
        uint32_t minimum;
        if (lead < 0x80) {
            out.push_back(char16_t(lead));
            continue;
        }
        // The lead byte gives the number of trailing bytes and the smallest code that length may
        // carry. For E2 82 AC the lead leaves 2, the next byte makes it 0x82 and the last 0x20AC.
        if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            trail = 1;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            trail = 2;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            trail = 3;
            minimum = 0x10000;
        } else {
            return false;
        }
        for (uint32_t i = 0; i < trail; ++i) {
            if ((*in & 0xC0) != 0x80)
                return false; // also stops at the terminator
            code = (code << 6) | (*in++ & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            // Codes beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return true;
}

} // namespace tavik
