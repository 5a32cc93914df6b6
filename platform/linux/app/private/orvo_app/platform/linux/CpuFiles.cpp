#include <orvo_app/NativeDetection.h>

#include <fstream>
#include <iterator>

namespace orvo_app::native {

namespace {

oxa::BasicString ReadSmallFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    // /proc files report no size: read to the end.
    return oxa::BasicString(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

oxa::BasicString ReadCpuFrequencyFile()
{
    return ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
}

oxa::BasicString ReadCpuInfo()
{
    return ReadSmallFile("/proc/cpuinfo");
}

} // namespace orvo_app::native
