#pragma once

#include "system/SndAllocator.h"


#include <cstddef>
#include <cstdint>

// Where the engine looks for its files: in each partial directory in the
// order they were added, then in "<master><language>/", then in the master
// directory. A directory that does not begin with "/" lies under "/sound/".
class SndSearchPath {
public:
    static constexpr size_t kPathSize = 512;
    static constexpr const char* kSoundRoot = "/sound/";

    void SetMasterDirectory(const char* szDirectory);
    void AddPartialDirectory(const char* szDirectory);
    void RemovePartialDirectory(const char* szDirectory);
    void SetCurrentLanguage(const char* szLanguage);

    // Writes the path of the first existing file of that name; false when
    // none exists or the name is refused (SndStreamedFile::IsNameAllowed).
    bool Find(const char* szFileName, char (&szPath)[kPathSize]) const;

private:
    using Text = SndVector<char>;

    // The directory as searched: under "/sound/" unless absolute, ending with "/".
    static Text Normalise(const char* szDirectory);
    static bool Exists(const char* szPath);
    static bool Compose(char (&szPath)[kPathSize], const Text& rDirectory, const char* szMiddle, const char* szName);

    Text m_strMaster = Normalise("");
    Text m_strLanguage;
    SndVector<Text> m_aPartials;
};
