#pragma once

#include <string>

namespace oxa::test {

// A folder of its own under the system's temporary folder for one test,
// removed with everything in it (whatever its permissions) when the object
// goes. It is reached both by native path and through the file manager.
class TempFolder {
public:
    // `tag` starts the folder's name, so a folder left by a killed test says
    // which tests made it.
    explicit TempFolder(const char* tag = "oxa-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Native path of a name inside the folder; the folder itself, ending
    // with "/", for an empty name.
    std::string Native(const std::string& relative = "") const { return m_Native + relative; }
    // Virtual path (as the file manager names it) of a name inside the folder.
    std::string Virtual(const std::string& relative = "") const { return m_Virtual + relative; }

    // Writes a file inside the folder, making the folders on its way.
    void WriteText(const std::string& relative, const std::string& text) const;
    // The whole content of a file inside the folder; empty when it cannot be read.
    std::string ReadText(const std::string& relative) const;

private:
    std::string m_Native;  // ends with "/"
    std::string m_Virtual; // ends with "/"
};

// The whole content of a file given by native path; empty when it cannot be read.
std::string ReadNativeFile(const std::string& nativePath);

} // namespace oxa::test
