/*
 * Lists a node's files once, then reads and decodes them in passes that sum the bytes handled. The
 * constructor makes the first pass to learn whether a file or video fails, and ReadAndDecode
 * repeats it without recording a reason. Folder files and sounds are searched for pictures, while
 * videos go to the video decoder.
 */
#include "NodeFiles.h"

#include "platform/Decoders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace demo_bench {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The file's size asked once and its bytes taken in one read.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Opened at its end, so that tellg gives the size.
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream)
        return false;
    const std::streamoff size = stream.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    stream.seekg(0);
    return static_cast<bool>(stream.read(reinterpret_cast<char*>(bytes.data()), size));
}

// Every PNG picture the bytes hold (a bundle keeps them as they are),
// decoded; the pixels' bytes.
uint64_t DecodePictures(const std::vector<uint8_t>& bytes)
{
    uint64_t decoded = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), std::begin(kPngSignature), std::end(kPngSignature))) != bytes.end()) {
        const size_t offset = static_cast<size_t>(at - bytes.begin());
        decoded += DecodePng(bytes.data() + offset, bytes.size() - offset);
        // The search goes on just past the signature, as DecodePng does not tell how long the
        // picture is in the file; a match that does not decode adds 0.
        at += sizeof(kPngSignature);
    }
    return decoded;
}

} // namespace

NodeFiles::NodeFiles(const std::string& folder, std::vector<std::string> videos, std::vector<std::string> sounds)
    : m_Videos(std::move(videos)), m_Sounds(std::move(sounds))
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            m_Files.push_back(it->path().string());
    // Directory order is unspecified; sorting keeps the read order steady.
    std::sort(m_Files.begin(), m_Files.end());
    if (error || m_Files.empty())
        m_Failure = "no files in " + folder;
    else
        Run(&m_Failure);
}

uint64_t NodeFiles::ReadAndDecode() const { return Run(nullptr); }

uint64_t NodeFiles::Run(std::string* failure) const
{
    uint64_t total = 0;
    std::vector<uint8_t> bytes;
    for (const std::vector<std::string>* list : {&m_Files, &m_Sounds}) {
        for (const std::string& path : *list) {
            if (!ReadWhole(path, bytes)) {
                if (failure)
                    *failure = "cannot read " + path;
                return 0;
            }
            // A 1000-byte bundle with one 16x16 picture adds 1000 + 1024 = 2024.
            total += bytes.size() + DecodePictures(bytes);
        }
    }
    for (const std::string& path : m_Videos) {
        const uint64_t video = IndexVideoAndDecodeFirstFrame(path);
        // Unlike an unreadable file, a failed video does not end the pass; the last one to fail is
        // reported.
        if (video == 0 && failure)
            *failure = "cannot decode " + path;
        total += video;
    }
    return total;
}

} // namespace demo_bench
