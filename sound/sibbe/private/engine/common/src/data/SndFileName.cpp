/*
 * Walks a relative file name component by component, taking both slashes as separators: "a/../b"
 * is refused at its second component, while "a..b" and "..." pass.
 */
#include "data/SndFileName.h"

#include <cstring>

bool SndIsSafeFileName(const char* szFileName)
{
    if (!szFileName || !szFileName[0] || szFileName[0] == '/' || szFileName[0] == '\\')
        return false;
    if (szFileName[1] == ':')
        return false;
    const char* pComponent = szFileName;
    for (;;) {
        const size_t ulLength = std::strcspn(pComponent, "/\\");
        if (ulLength == 2 && pComponent[0] == '.' && pComponent[1] == '.')
            return false;
        if (!pComponent[ulLength])
            return true;
        pComponent += ulLength + 1;
    }
}
