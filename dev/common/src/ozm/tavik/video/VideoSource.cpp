/*
 * Holds the installed decoder source in an atomic pointer, without owning it; null means none.
 */
#include <ozm_tavik/VideoSource.h>

#include <atomic>

namespace tavik {

namespace {

std::atomic<VideoSource*> g_Installed{nullptr};

} // namespace

VideoSource* VideoSource::Installed()
{
    return g_Installed.load();
}

void VideoSource::Install(VideoSource* source)
{
    g_Installed.store(source);
}

} // namespace tavik
