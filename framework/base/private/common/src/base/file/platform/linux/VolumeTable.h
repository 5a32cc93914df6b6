#pragma once

// Reading the system's table of mounted file systems, for the volume queries.

#include <string>
#include <string_view>
#include <vector>

namespace oxa::native {

struct MountedVolume {
    std::string device;     // "/dev/sda1", or a name such as "tmpfs"
    std::string mountPoint; // native folder the volume is mounted on
    std::string type;       // file system type
};

// Parses the text of /proc/self/mounts (octal escapes such as "\040" decoded).
std::vector<MountedVolume> ParseMountTable(std::string_view text);

// Decodes the "\xHH" escapes that the system uses in volume label links.
std::string DecodeLabel(std::string_view text);

// The volume's kind: 1 optical, 2 removable, 3 fixed, 0 not determined, and
// -1 for a file system that is no volume (kernel and memory file systems).
int ClassifyVolume(const MountedVolume& volume);

} // namespace oxa::native
