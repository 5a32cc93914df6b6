/*
 * Reverses the byte order of event and resource records in place, in either direction. A record's
 * type word decides which further words hold numbers, so it is read in host order whichever way
 * the conversion goes. The swap is its own inverse, and the direction matters only for reading
 * such selector words: a wrong direction picks the wrong layout.
 */
#include "system/SndCheck.h"

#include <sibbe/SndConvert.h>

#include <cstdint>

namespace {

constexpr const char* kSource = "sndconvert";
constexpr const char* kInvalidType = "Invalid sound event type.";

uint32_t Reverse(uint32_t ulWord)
{
    // For example, 0x11223344 becomes 0x44332211.
    return (ulWord >> 24) | ((ulWord >> 8) & 0x0000FF00u) | ((ulWord << 8) & 0x00FF0000u) | (ulWord << 24);
}

// Reverses words [ulFirst, ulLast] of a record.
void ReverseWords(uint32_t* a_ulWord, uint32_t ulFirst, uint32_t ulLast)
{
    for (uint32_t ulIndex = ulFirst; ulIndex <= ulLast; ++ulIndex)
        a_ulWord[ulIndex] = Reverse(a_ulWord[ulIndex]);
}

// Reverses a word that selects a layout and answers its host-order value:
// read before reversing when going to file order, after when coming from it.
uint32_t ReverseSelector(uint32_t& ulWord, int32_t lDirection)
{
    const uint32_t ulBefore = ulWord;
    ulWord = Reverse(ulWord);
    return lDirection == SND_C_CONVERT_HOST_TO_FILE ? ulBefore : ulWord;
}

// Words of the event union (from word 2) by event type, 0 for types without one.
uint32_t EventUnionWordCount(uint32_t ulType)
{
    // The widest union takes 10 words, 2 to 11, and so ends just before the common words that
    // start at 12.
    switch (ulType) {
    case 1:
        return 9;
    case EVT_SON_STOP:
        return 3;
    case EVT_SON_STOP_ALL:
        return 2;
    case 4:
    case EVT_SON_CHANGE_VOLUME:
        return 6;
    case 5:
    case 6:
    case 7:
    case 9:
        return 10;
    case EVT_SON_EFFET:
        return 1;
    case 11:
        return 5;
    default:
        return 0;
    }
}

} // namespace

void SND_fn_vConvertEvent(_SND_tdstBlockEvent* pstBlockEvent, int32_t lDirection)
{
    uint32_t* a_ulWord = pstBlockEvent->a_ulWord;
    a_ulWord[0] = Reverse(a_ulWord[0]);
    const uint32_t ulType = ReverseSelector(a_ulWord[_SND_tdstBlockEvent::kTypeWord], lDirection);
    // These words are common to all types and are reversed before the type is checked, so a record
    // of unknown type still has them, its id and its type converted.
    ReverseWords(a_ulWord, 12, 26);

    const uint32_t ulUnionWords = EventUnionWordCount(ulType);
    if (!SND_M_CHECK_TEXT(ulUnionWords != 0, "eType", kSource, kInvalidType))
        return;
    // The last index is inclusive: a stop event has 3 union words, so words 2 to 4 are reversed.
    ReverseWords(a_ulWord, _SND_tdstBlockEvent::kUnionWord, _SND_tdstBlockEvent::kUnionWord + ulUnionWords - 1);
}

void SND_fn_vConvertEventList(_SND_tdstBlockEvent* pstBlockEvent, uint32_t ulCount, int32_t lDirection)
{
    // A null list is reported and left; a count of 0 converts nothing.
    if (!SND_M_CHECK_TEXT(pstBlockEvent, "pstBlockEvent", kSource, "Invalid Event list"))
        return;
    for (uint32_t ulIndex = 0; ulIndex < ulCount; ++ulIndex)
        SND_fn_vConvertEvent(&pstBlockEvent[ulIndex], lDirection);
}

void SND_fn_vConvertResource(_SND_tdstBlockResourceDisk* pResDisk, int32_t lDirection)
{
    uint32_t* a_ulWord = pResDisk->a_ulWord;
    a_ulWord[0] = Reverse(a_ulWord[0]);
    const uint32_t ulType = ReverseSelector(a_ulWord[1], lDirection);
    ReverseWords(a_ulWord, 2, 5);

    switch (ulType) {
    case TYPE_SAMPLE:
        // Bytes 84 to 155, the streamed sample's file name, stay as they are.
        ReverseWords(a_ulWord, 6, 20);
        // Resumes at word 39, which is byte 156, right after the file name.
        ReverseWords(a_ulWord, 39, 40);
        break;
    case 2:
        ReverseWords(a_ulWord, 6, 12);
        break;
    case TYPE_SWITCH:
    case 4:
        ReverseWords(a_ulWord, 6, 9);
        break;
    case TYPE_THEME:
        ReverseWords(a_ulWord, 6, 18);
        break;
    case TYPE_MULTITRACK: {
        ReverseWords(a_ulWord, 6, 10);
        // A second selector inside the record, read in host order like the type.
        const uint32_t ulSelector = ReverseSelector(a_ulWord[11], lDirection);
        ReverseWords(a_ulWord, 31, 33);
        // Only one word of 12 to 30 is converted: word 12 when the selector is 0, otherwise word
        // 30.
        const uint32_t ulLast = ulSelector == 0 ? 12 : 30;
        ReverseWords(a_ulWord, ulLast, ulLast);
        break;
    }
    case TYPE_MULTILAYER:
    case TYPE_SILENCE:
        ReverseWords(a_ulWord, 6, 6);
        break;
    default:
        // The words 0 to 5 are already reversed at this point; the rest stays untouched.
        SND_M_CHECK_TEXT(false, "eType", kSource, kInvalidType);
        break;
    }
}

void SND_fn_vConvertResourceList(_SND_tdstBlockResourceDisk* pResDisk, uint32_t ulCount, int32_t lDirection)
{
    if (!SND_M_CHECK_TEXT(pResDisk, "ResDisk", kSource, "Invalid Resource list"))
        return;
    for (uint32_t ulIndex = 0; ulIndex < ulCount; ++ulIndex)
        SND_fn_vConvertResource(&pResDisk[ulIndex], lDirection);
}
