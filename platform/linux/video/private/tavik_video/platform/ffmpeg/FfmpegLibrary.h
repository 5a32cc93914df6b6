#pragma once

// FFmpeg's libraries, loaded while videos may open. Linked into the
// program, they and the hundred libraries their codecs bring would be mapped
// from the start to the end of every run, whether the game shows a video or
// not. Loading them takes tens of milliseconds, too long for a frame: they
// are loaded on a thread of their own as soon as a video may open (a node
// holding one was entered), kept while one may, and given back a while
// after the last video that could open went and the last decoder closed.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace tavik::ffmpeg {

// The entry points the decoder calls, one member each, of the function's own type.
#define TAVIK_FFMPEG_CALLS(CALL)                                                                                       \
    CALL(av_find_best_stream)                                                                                          \
    CALL(av_find_input_format)                                                                                         \
    CALL(av_frame_alloc)                                                                                               \
    CALL(av_frame_free)                                                                                                \
    CALL(av_free)                                                                                                      \
    CALL(av_freep)                                                                                                     \
    CALL(av_log_set_level)                                                                                             \
    CALL(av_malloc)                                                                                                    \
    CALL(av_packet_alloc)                                                                                              \
    CALL(av_packet_free)                                                                                               \
    CALL(av_packet_unref)                                                                                              \
    CALL(av_pix_fmt_desc_get)                                                                                          \
    CALL(av_read_frame)                                                                                                \
    CALL(av_seek_frame)                                                                                                \
    CALL(av_strerror)                                                                                                  \
    CALL(avcodec_alloc_context3)                                                                                       \
    CALL(avcodec_flush_buffers)                                                                                        \
    CALL(avcodec_free_context)                                                                                         \
    CALL(avcodec_open2)                                                                                                \
    CALL(avcodec_parameters_to_context)                                                                                \
    CALL(avcodec_receive_frame)                                                                                        \
    CALL(avcodec_send_packet)                                                                                          \
    CALL(avformat_alloc_context)                                                                                       \
    CALL(avformat_close_input)                                                                                         \
    CALL(avformat_find_stream_info)                                                                                    \
    CALL(avformat_index_get_entries_count)                                                                             \
    CALL(avformat_index_get_entry)                                                                                     \
    CALL(avformat_open_input)                                                                                          \
    CALL(avio_alloc_context)                                                                                           \
    CALL(avio_context_free)                                                                                            \
    CALL(sws_freeContext)                                                                                              \
    CALL(sws_getCachedContext)                                                                                         \
    CALL(sws_getCoefficients)                                                                                          \
    CALL(sws_scale)                                                                                                    \
    CALL(sws_setColorspaceDetails)

struct Calls {
#define TAVIK_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    TAVIK_FFMPEG_CALLS(TAVIK_FFMPEG_MEMBER)
#undef TAVIK_FFMPEG_MEMBER
};

// Keeps the libraries loaded while it lives: the first hold loads them, and
// they are unloaded a while after the last hold ended unless another came.
class LibraryHold {
public:
    LibraryHold();
    ~LibraryHold();
    LibraryHold(const LibraryHold&) = delete;
    LibraryHold& operator=(const LibraryHold&) = delete;

    // False when the libraries could not be loaded; Error() says why.
    bool IsLoaded() const { return m_Calls != nullptr; }
    const std::string& Error() const { return m_Error; }
    // The entry points; only while IsLoaded().
    const Calls& operator*() const { return *m_Calls; }
    const Calls* operator->() const { return m_Calls; }

private:
    const Calls* m_Calls = nullptr;
    std::string m_Error;
};

// Keeps the libraries ready while it lives, without waiting for them: the
// first one starts their load on the library's own thread.
class LibraryReadiness {
public:
    LibraryReadiness();
    ~LibraryReadiness();
    LibraryReadiness(const LibraryReadiness&) = delete;
    LibraryReadiness& operator=(const LibraryReadiness&) = delete;
};

// True while the libraries are loaded, for tests and benchmarks.
bool LibrariesLoaded();

// The loaded libraries' entry points, for code that runs only while a hold
// lives (the decoder's members, their deleters).
const Calls& Av();

} // namespace tavik::ffmpeg
