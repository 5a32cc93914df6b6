#pragma once

// Helpers of the native drive: path cleaning, the case-insensitive lookup of
// existing names and the mapping of system errors to file exceptions. The
// lookup and the errors are the platform's: their bodies live in
// platform/<name>/NativePath.cpp.

#include <base/PathObject.h>

#include <string>
#include <string_view>
#include <vector>

namespace oxa::native {

// Splits on "/" and applies "." and ".." to the components; false when ".."
// has nothing left to drop.
bool CleanComponents(std::string_view path, std::vector<std::string_view>& parts);

// Cleans a path by whole components: empty and "." components go, ".." drops
// the component before it. A relative text is taken from the root. Returns
// false when ".." would climb above the root ("/..x" is a name, not a step).
bool NormalizePath(std::string_view path, std::string& out);

// The same on the part of a virtual path below its mount: never absolute, and
// a trailing "/" is kept. False when ".." would climb above the mount.
bool NormalizeTail(std::string_view tail, std::string& out);

// Where an absolute, cleaned native path is on disk.
struct Lookup {
    std::string path;        // the path with the case found on disk for the parts that exist
    int error = 0;           // 0 when the whole path exists, else the system error
    bool parentExists = false; // the folder that would hold the last component exists
    bool directory = false;    // the whole path exists and names a folder
};

// Finds a path as spelled or, failing that, by a case-insensitive match of
// each component in turn; components that do not exist keep the case given.
Lookup FindPath(std::string path);

// Names compared without regard to ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);

// Wildcard match of a file name: "*" any run, "?" any one character, ASCII
// case ignored; "*.*" matches every name.
bool MatchPattern(std::string_view pattern, std::string_view name);

// Throws the file exception for a system error. A missing entry whose folder
// exists is a missing file, otherwise a missing path.
[[noreturn]] void ThrowSystemError(int error, const PathObject& path, bool folderMissing = false);

// The mount that shows the native file system's root.
inline constexpr const char* kRootMount = "/mnt/";

// The folders directly under the root, by name.
std::vector<std::string> TopLevelFolders();

// The text of the exception for a path that climbs out of its root.
inline constexpr const char* kPathEscapes = "Path climbs out of its mount";

// The text of the exception for a file that is no regular file (a FIFO, a
// socket, a device): such a file is never opened, since reading it can wait
// for ever.
inline constexpr const char* kNotRegularFile = "Not a regular file";

// The text of the exception for a file whose exclusive lock another holds.
inline constexpr const char* kFileLocked = "The file is locked by another writer";

} // namespace oxa::native
