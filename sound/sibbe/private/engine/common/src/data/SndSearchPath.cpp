/*
 * Builds candidate paths from a file name and the configured directories, and gives the first one
 * that exists. The setters store directories in one normalised form, so that Find can simply join
 * the parts and the partial list can be compared as text. Each text is a character vector that
 * includes its terminator.
 */
#include "data/SndSearchPath.h"

#include "toolarch/streams/SndStreamedFile.h"

#include <sibbe/SndSystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

SndVector<char> TextOf(const char* szText)
{
    const size_t ulLength = szText ? std::strlen(szText) : 0;
    // A null text has length 0, giving an empty range and then just the terminator.
    SndVector<char> aText(szText, szText + ulLength);
    aText.push_back('\0');
    return aText;
}

} // namespace

SndSearchPath::Text SndSearchPath::Normalise(const char* szDirectory)
{
    Text aText;
    // "voices" becomes "/sound/voices/", "/data" becomes "/data/", and null or empty text becomes
    // "/sound/".
    if (!szDirectory || szDirectory[0] != '/')
        aText.assign(kSoundRoot, kSoundRoot + std::strlen(kSoundRoot));
    if (szDirectory)
        aText.insert(aText.end(), szDirectory, szDirectory + std::strlen(szDirectory));
    if (aText.back() != '/')
        aText.push_back('/');
    aText.push_back('\0');
    return aText;
}

void SndSearchPath::SetMasterDirectory(const char* szDirectory)
{
    if (szDirectory)
        m_strMaster = Normalise(szDirectory);
}

void SndSearchPath::AddPartialDirectory(const char* szDirectory)
{
    if (!szDirectory)
        return;
    // Normalising first makes "voices" and "/sound/voices/" the same entry; a repeated directory
    // keeps its first place in the search order.
    Text aDirectory = Normalise(szDirectory);
    if (std::find(m_aPartials.begin(), m_aPartials.end(), aDirectory) == m_aPartials.end())
        m_aPartials.push_back(std::move(aDirectory));
}

void SndSearchPath::RemovePartialDirectory(const char* szDirectory)
{
    if (szDirectory)
        std::erase(m_aPartials, Normalise(szDirectory));
}

void SndSearchPath::SetCurrentLanguage(const char* szLanguage)
{
    if (szLanguage)
        m_strLanguage = TextOf(szLanguage);
}

bool SndSearchPath::Exists(const char* szPath)
{
    // The system layer lower-cases the text it is given in place.
    char szCopy[kPathSize];
    // The path must fit kPathSize; Find calls this only after Compose succeeded.
    std::memcpy(szCopy, szPath, std::strlen(szPath) + 1);
    return SND_fn_bTestFileExistSnd(szCopy) != 0;
}

bool SndSearchPath::Compose(char (&szPath)[kPathSize], const Text& rDirectory, const char* szMiddle,
                            const char* szName)
{
    const int iLength = std::snprintf(szPath, kPathSize, "%s%s%s", rDirectory.data(), szMiddle, szName);
    // snprintf returns the full length wanted, so 511 characters fit and 512 mean a cut path.
    return iLength > 0 && static_cast<size_t>(iLength) < kPathSize;
}

bool SndSearchPath::Find(const char* szFileName, char (&szPath)[kPathSize]) const
{
    szPath[0] = '\0';
    if (!SndStreamedFile::IsNameAllowed(szFileName))
        return false;
    for (const Text& rPartial : m_aPartials)
        if (Compose(szPath, rPartial, "", szFileName) && Exists(szPath))
            return true;
    // The size counts the terminator, so 1 is an empty language.
    if (m_strLanguage.size() > 1) {
        char szMiddle[kPathSize];
        std::snprintf(szMiddle, sizeof(szMiddle), "%s/", m_strLanguage.data());
        if (Compose(szPath, m_strMaster, szMiddle, szFileName) && Exists(szPath))
            return true;
    }
    if (Compose(szPath, m_strMaster, "", szFileName) && Exists(szPath))
        return true;
    // Removes the last candidate tried.
    szPath[0] = '\0';
    return false;
}
