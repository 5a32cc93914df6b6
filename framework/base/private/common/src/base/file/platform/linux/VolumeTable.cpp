/*
 * Turns the mount table's text into records and sorts each record into a kind of volume. Parsing
 * splits a line into fields first and decodes the escapes afterwards; classification then works on
 * the decoded device and type, asking sysfs only when the file system type does not settle the
 * matter. Label decoding stands apart and uses hexadecimal escapes instead of octal ones. No state
 * is kept between calls.
 */
#include "VolumeTable.h"

#include <fstream>
#include <sstream>

namespace oxa::native {

namespace {

// The kernel writes space, tab, newline and backslash in mount fields as
// three octal digits after a backslash.
std::string DecodeOctal(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A first digit of at most 3 keeps the value within one byte. "\040" gives 0 * 64 + 4 * 8
        // + 0 = 32, a space; an incomplete escape is copied as it stands.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' &&
            text[i + 1] <= '3' && text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' &&
            text[i + 3] <= '7') {
            out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ReadFlag(const std::string& path, bool& value)
{
    std::ifstream in(path);
    int flag = 0;
    // On failure the caller's value stays untouched, so ClassifyVolume can try a second path.
    if (!(in >> flag))
        return false;
    value = flag != 0;
    return true;
}

} // namespace

std::vector<MountedVolume> ParseMountTable(std::string_view text)
{
    std::vector<MountedVolume> volumes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::istringstream line{std::string(text.substr(start, end - start))};
        std::string device, mountPoint, type;
        // Fields are decoded only after the split, since a decoded space would break a mount point
        // in two. Lines with fewer than three fields are skipped.
        if (line >> device >> mountPoint >> type)
            volumes.push_back({DecodeOctal(device), DecodeOctal(mountPoint), DecodeOctal(type)});
        start = end + 1;
    }
    return volumes;
}

std::string DecodeLabel(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "\x20" gives 2 * 16 + 0 = 32, a space. Anything that is not a full escape is kept
        // literally.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
            HexValue(text[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

int ClassifyVolume(const MountedVolume& volume)
{
    // Tested before the device name, so a disc image mounted through a loop device counts as
    // optical too.
    if (volume.type == "iso9660" || volume.type == "udf")
        return 1;
    if (volume.device.rfind("/dev/", 0) != 0)
        return -1;
    // The removable flag sits on the whole disk; a partition asks its parent.
    const std::string name = volume.device.substr(volume.device.rfind('/') + 1);
    const std::string block = "/sys/class/block/" + name;
    bool removable = false;
    // The entry for "sda1" is a link into the folder of "sda", and the system follows it before
    // applying "..", so the second path reads the whole disk's flag.
    if (ReadFlag(block + "/removable", removable) || ReadFlag(block + "/../removable", removable))
        return removable ? 2 : 3;
    // A block device known to sysfs but without a readable flag counts as fixed; one unknown there
    // stays undetermined.
    std::ifstream probe(block + "/dev");
    return probe ? 3 : 0;
}

} // namespace oxa::native
