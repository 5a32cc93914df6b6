#pragma once

#include <sibbe/SndSystem.h>

#include <cstdint>

// The engine's debug checks: a failed check goes to the assertion facility,
// which does not stop the caller. The result lets the caller step around what
// would otherwise go wrong.
inline bool SndCheck(bool bCondition, const char* szExpression, const char* szSource, int32_t lLine,
                     const char* szMessage)
{
    if (!bCondition)
        __snd_assert_message(szExpression, szSource, lLine, szMessage);
    return bCondition;
}

#define SND_M_CHECK(condition, source, message) SndCheck(static_cast<bool>(condition), #condition, source, __LINE__, message)
#define SND_M_CHECK_TEXT(condition, text, source, message) SndCheck(static_cast<bool>(condition), text, source, __LINE__, message)
