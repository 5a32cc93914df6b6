#include <base/DynamicLibrary.h>

#include <algorithm>
#include <span>

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace oxa::DynamicLibrary {
namespace {

// A library whose code the loader patched in place (text relocations) holds
// its only copy of those pages in memory: given back, they would come back
// from the file unpatched.
bool PatchesItsCode(const dl_phdr_info& library)
{
    for (ElfW(Half) index = 0; index < library.dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = library.dlpi_phdr[index];
        if (header.p_type != PT_DYNAMIC)
            continue;
        for (const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0))
                return true;
        }
    }
    return false;
}

// More loadable segments than a library has (four with separate code).
constexpr size_t kMostSegments = 16;

struct Release {
    const LoadedLibraries* before;
    uintptr_t pageSize;
    uint64_t bytes;
};

} // namespace

LoadedLibraries ListLoaded()
{
    LoadedLibraries loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* into) {
            static_cast<LoadedLibraries*>(into)->push_back(library->dlpi_addr);
            return 0;
        },
        &loaded);
    std::sort(loaded.begin(), loaded.end());
    return loaded;
}

uint64_t ReleaseReadOnlyPages(const LoadedLibraries& before)
{
    LoadedLibraries sorted = before;
    std::sort(sorted.begin(), sorted.end());
    Release release{&sorted, static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)), 0};
    // Walked under the loader's lock: no library goes while its pages are
    // given back.
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* data) {
            Release& release = *static_cast<Release*>(data);
            if (std::binary_search(release.before->begin(), release.before->end(), library->dlpi_addr) ||
                PatchesItsCode(*library))
                return 0;
            // The segments are listed first: the table of them is in the
            // library's first page, which a read after that page went would
            // bring back, its neighbours with it.
            struct Range {
                uintptr_t first, end;
            };
            Range ranges[kMostSegments];
            size_t count = 0;
            for (ElfW(Half) index = 0; index < library->dlpi_phnum && count < kMostSegments; ++index) {
                const ElfW(Phdr)& header = library->dlpi_phdr[index];
                // Writable segments hold what the loader and the library
                // wrote, the read-only-after-relocation part among them.
                if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
                    continue;
                // Whole pages only: a page shared with a writable segment
                // keeps what was written to it.
                const uintptr_t start = library->dlpi_addr + header.p_vaddr;
                ranges[count++] = {(start + release.pageSize - 1) & ~(release.pageSize - 1),
                                   (start + header.p_memsz) & ~(release.pageSize - 1)};
            }
            for (const Range& range : std::span(ranges, count)) {
                if (range.end > range.first &&
                    madvise(reinterpret_cast<void*>(range.first), range.end - range.first, MADV_DONTNEED) == 0)
                    release.bytes += range.end - range.first;
            }
            return 0;
        },
        &release);
    return release.bytes;
}

} // namespace oxa::DynamicLibrary
