#pragma once

#include <cstdarg>
#include <cstdio>

// Why a data file was refused: one line of text, for the error display.
struct SndDataFault {
    char szText[224] = {};

    __attribute__((format(printf, 2, 3))) bool Set(const char* szFormat, ...)
    {
        va_list args;
        va_start(args, szFormat);
        std::vsnprintf(szText, sizeof(szText), szFormat, args);
        va_end(args);
        return false;
    }
};
