#include "Codec.h"
#include "Inflate.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx_tools::codecs {

namespace {

struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (count > input->size - input->offset)
        png_error(png, "truncated");
    std::memcpy(out, input->data + input->offset, count);
    input->offset += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// libpng reports through longjmp; warnings are not ours to print.
void IgnoreWarning(png_structp, png_const_charp) {}

// An error is answered by the caller's failed decode: jump back to it
// without libpng's own print on the standard error.
[[noreturn]] void QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The chunks of any length that the loader has no use for, by name.
constexpr png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";
constexpr int kUnusedChunkCount = 8;

// Owns a read structure and its info.
struct ReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadSession()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
        if (!png)
            return;
        // libpng reads a text, profile or palette-suggestion chunk whole into
        // a buffer of the length its header claims, before its bytes arrive:
        // a damaged file of a few hundred bytes could make it allocate 2 GiB.
        // The images use none of them: they are passed over unread.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
        info = png_create_info_struct(png);
    }
    ~ReadSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;
};

struct WriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    WriteSession()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~WriteSession() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;
};

bool IsPng(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

} // namespace

bool ReadPngHeader(const uint8_t* data, size_t size, Header& header)
{
    if (!IsPng(data, size))
        return false;
    ReadSession session;
    if (!session.info)
        return false;
    MemoryInput input{data, size, 0};
    // Everything the jump may skip is declared above it.
    if (setjmp(png_jmpbuf(session.png)))
        return false;
    png_set_read_fn(session.png, &input, ReadFromMemory);
    png_read_info(session.png, session.info);
    header.width = png_get_image_width(session.png, session.info);
    header.height = png_get_image_height(session.png, session.info);
    switch (png_get_color_type(session.png, session.info)) {
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA: header.depth = SourceDepth::Color32; break;
    case PNG_COLOR_TYPE_RGB: header.depth = SourceDepth::Color24; break;
    case PNG_COLOR_TYPE_PALETTE: header.depth = SourceDepth::Indexed; break;
    case PNG_COLOR_TYPE_GRAY: header.depth = SourceDepth::Grey; break;
    default: header.depth = SourceDepth::Unknown; break;
    }
    return true;
}

namespace {

// Whether a chunk's stored CRC matches its type and data (`chunk` at its
// length field, `length` data bytes).
bool ChunkCrcMatches(const uint8_t* chunk, uint32_t length)
{
    const uLong crc = crc32(0L, chunk + 4, static_cast<uInt>(length) + 4);
    return crc == png_get_uint_32(chunk + 8 + length);
}

// Deflate turns at least two bits into at most 258 bytes: a stream can
// never inflate to more than this many bytes a byte of input.
constexpr size_t kMaxInflateRatio = 1032;

// One row's filter undone (the five PNG filters), `prior` the row above
// as decoded (zeros above the first), `bpp` bytes a pixel; `out` may be
// `filtered` itself.
void UnfilterBytes(uint8_t filter, const uint8_t* filtered, const uint8_t* prior, uint8_t* out, size_t bytes,
                   size_t bpp)
{
    switch (filter) {
    case 0:
        if (out != filtered)
            std::memcpy(out, filtered, bytes);
        break;
    case 1:
        for (size_t i = 0; i < bpp; ++i)
            out[i] = filtered[i];
        for (size_t i = bpp; i < bytes; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + out[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < bytes; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + prior[i]);
        break;
    case 3:
        for (size_t i = 0; i < bpp; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + (prior[i] >> 1));
        for (size_t i = bpp; i < bytes; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + ((out[i - bpp] + prior[i]) >> 1));
        break;
    default:
        for (size_t i = 0; i < bpp; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + prior[i]);
        for (size_t i = bpp; i < bytes; ++i) {
            const int left = out[i - bpp];
            const int above = prior[i];
            const int corner = prior[i - bpp];
            const int byLeft = above > corner ? above - corner : corner - above;
            const int byAbove = left > corner ? left - corner : corner - left;
            const int estimate = left + above - 2 * corner;
            const int byCorner = estimate < 0 ? -estimate : estimate;
            const int predicted = byLeft <= byAbove && byLeft <= byCorner ? left : byAbove <= byCorner ? above : corner;
            out[i] = static_cast<uint8_t>(filtered[i] + predicted);
        }
        break;
    }
}

#if defined(__SSE2__)
__m128i LoadPixel(const uint8_t* at)
{
    int32_t value = 0;
    std::memcpy(&value, at, 4);
    return _mm_cvtsi32_si128(value);
}

void StorePixel(uint8_t* at, __m128i pixel)
{
    const int32_t value = _mm_cvtsi128_si32(pixel);
    std::memcpy(at, &value, 4);
}

__m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

__m128i Absolute16(__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value)); }

// Four-byte pixels: the row above added sixteen bytes at a time, the
// filters that depend on the pixel to the left a pixel at a time, each
// giving exactly the bytes of the byte-wise rules above.
void UnfilterPixels(uint8_t filter, const uint8_t* filtered, const uint8_t* prior, uint8_t* out, size_t bytes)
{
    const __m128i zero = _mm_setzero_si128();
    switch (filter) {
    case 1: {
        __m128i left = zero;
        for (size_t i = 0; i < bytes; i += 4) {
            left = _mm_add_epi8(LoadPixel(filtered + i), left);
            StorePixel(out + i, left);
        }
        break;
    }
    case 2: {
        size_t i = 0;
        for (; i + 16 <= bytes; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(filtered + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
        }
        for (; i < bytes; ++i)
            out[i] = static_cast<uint8_t>(filtered[i] + prior[i]);
        break;
    }
    case 3: {
        // The rounded-up average less the bit it rounded up by.
        const __m128i one = _mm_set1_epi8(1);
        __m128i left = zero;
        for (size_t i = 0; i < bytes; i += 4) {
            const __m128i above = LoadPixel(prior + i);
            const __m128i average =
                _mm_sub_epi8(_mm_avg_epu8(left, above), _mm_and_si128(_mm_xor_si128(left, above), one));
            left = _mm_add_epi8(LoadPixel(filtered + i), average);
            StorePixel(out + i, left);
        }
        break;
    }
    case 4: {
        // Channels widened to 16 bits; ties go to the left, then above.
        __m128i left = zero;
        __m128i corner = zero;
        for (size_t i = 0; i < bytes; i += 4) {
            const __m128i above = _mm_unpacklo_epi8(LoadPixel(prior + i), zero);
            const __m128i fromAbove = _mm_sub_epi16(above, corner);
            const __m128i fromLeft = _mm_sub_epi16(left, corner);
            const __m128i byLeft = Absolute16(fromAbove);
            const __m128i byAbove = Absolute16(fromLeft);
            const __m128i byCorner = Absolute16(_mm_add_epi16(fromAbove, fromLeft));
            const __m128i smallest = _mm_min_epi16(byCorner, _mm_min_epi16(byLeft, byAbove));
            const __m128i predicted = Select(_mm_cmpeq_epi16(smallest, byLeft), left,
                                             Select(_mm_cmpeq_epi16(smallest, byAbove), above, corner));
            const __m128i pixel = _mm_add_epi8(LoadPixel(filtered + i), _mm_packus_epi16(predicted, predicted));
            StorePixel(out + i, pixel);
            left = _mm_unpacklo_epi8(pixel, zero);
            corner = above;
        }
        break;
    }
    default: UnfilterBytes(filter, filtered, prior, out, bytes, 4); break;
    }
}
#endif

void Unfilter(uint8_t filter, const uint8_t* filtered, const uint8_t* prior, uint8_t* out, size_t bytes, size_t bpp)
{
#if defined(__SSE2__)
    if (bpp == 4) {
        UnfilterPixels(filter, filtered, prior, out, bytes);
        return;
    }
#endif
    UnfilterBytes(filter, filtered, prior, out, bytes, bpp);
}

enum class Straight { Declined, Refused, Decoded };

// The commonest pictures, 8-bit RGB or RGBA without interlacing, whose
// header is followed at once by their image data, decoded without libpng:
// the data inflated in one pass over the whole image, then the rows
// unfiltered straight into place. Declined, before anything is placed or
// written, for every other picture and for any fault (a chunk's CRC, the
// compressed stream, a filter): libpng then decodes it as it always did,
// with its own leniencies and errors. Refused when `place` refuses the
// size, as the libpng decode would be.
template <class Place>
Straight DecodeStraight(const uint8_t* data, size_t size, Place& place)
{
    constexpr size_t kHeaderChunk = 8 + 13 + 4;
    size_t at = 8;
    if (size - at < kHeaderChunk || png_get_uint_32(data + at) != 13 || std::memcmp(data + at + 4, "IHDR", 4) != 0 ||
        !ChunkCrcMatches(data + at, 13))
        return Straight::Declined;
    const uint8_t* header = data + at + 8;
    const uint32_t width = png_get_uint_32(header);
    const uint32_t height = png_get_uint_32(header + 4);
    const uint8_t colorType = header[9];
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || header[8] != 8 ||
        (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGB_ALPHA) || header[10] != 0 ||
        header[11] != 0 || header[12] != 0)
        return Straight::Declined;
    at += kHeaderChunk;

    // The run of image data chunks, joined only when there are several.
    const uint8_t* compressed = nullptr;
    size_t compressedSize = 0;
    std::vector<uint8_t> joined;
    while (size - at >= 12 && std::memcmp(data + at + 4, "IDAT", 4) == 0) {
        const uint32_t length = png_get_uint_32(data + at);
        if (length > PNG_UINT_31_MAX || length > size - at - 12 || !ChunkCrcMatches(data + at, length))
            return Straight::Declined;
        const uint8_t* chunk = data + at + 8;
        if (!compressed) {
            compressed = chunk;
            compressedSize = length;
        } else {
            if (joined.empty())
                joined.assign(compressed, compressed + compressedSize);
            joined.insert(joined.end(), chunk, chunk + length);
        }
        at += 12 + size_t(length);
    }
    if (!joined.empty()) {
        compressed = joined.data();
        compressedSize = joined.size();
    }
    const size_t bpp = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    const size_t rowBytes = size_t(width) * bpp;
    const size_t filteredSize = (rowBytes + 1) * height;
    if (!compressed || filteredSize / kMaxInflateRatio > compressedSize)
        return Straight::Declined;
    const std::unique_ptr<uint8_t[]> filtered = std::make_unique_for_overwrite<uint8_t[]>(filteredSize);
    if (!InflateZlibExactly(compressed, compressedSize, filtered.get(), filteredSize))
        return Straight::Declined;
    for (uint32_t y = 0; y < height; ++y)
        if (filtered[size_t(y) * (rowBytes + 1)] > 4)
            return Straight::Declined;

    size_t pitch = 0;
    uint8_t* const first = place(width, height, pitch);
    if (!first)
        return Straight::Refused;
    const std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* prior = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* const source = filtered.get() + size_t(y) * (rowBytes + 1);
        uint8_t* const row = first + size_t(y) * pitch;
        if (bpp == 4) {
            Unfilter(source[0], source + 1, prior, row, rowBytes, bpp);
            prior = row;
            continue;
        }
        // RGB rows are unfiltered where they lie, then given their alpha.
        Unfilter(source[0], source + 1, prior, source + 1, rowBytes, bpp);
        prior = source + 1;
        for (uint32_t x = 0; x < width; ++x) {
            row[4 * x] = source[1 + 3 * x];
            row[4 * x + 1] = source[2 + 3 * x];
            row[4 * x + 2] = source[3 + 3 * x];
            row[4 * x + 3] = 0xFF;
        }
    }
    return Straight::Decoded;
}

// Decodes the whole image as 8-bit R, G, B, A rows: 16-bit channels cut to
// their high byte, palettes and grey expanded, transparency to alpha, no
// gamma. `place(width, height, pitch)` gives the address of the first row
// once the size is known and sets the rows' distance; a null address
// refuses the image before any row is written.
// `straight` tries the straight decode first.
template <class Place>
bool DecodeRgba(const uint8_t* data, size_t size, bool straight, Place&& place)
{
    if (!IsPng(data, size))
        return false;
    switch (straight ? DecodeStraight(data, size, place) : Straight::Declined) {
    case Straight::Decoded: return true;
    case Straight::Refused: return false;
    case Straight::Declined: break;
    }
    ReadSession session;
    if (!session.info)
        return false;
    MemoryInput input{data, size, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(session.png)))
        return false;
    png_set_read_fn(session.png, &input, ReadFromMemory);
    png_read_info(session.png, session.info);
    png_set_strip_16(session.png);
    png_set_packing(session.png);
    png_set_expand(session.png);
    png_set_gray_to_rgb(session.png);
    png_set_filler(session.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(session.png);
    png_read_update_info(session.png, session.info);
    const uint32_t width = png_get_image_width(session.png, session.info);
    const uint32_t height = png_get_image_height(session.png, session.info);
    if (png_get_rowbytes(session.png, session.info) != size_t(width) * 4)
        return false;
    size_t pitch = 0;
    uint8_t* const first = place(width, height, pitch);
    if (!first)
        return false;
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = first + size_t(y) * pitch;
    png_read_image(session.png, rows.data());
    return true;
}

} // namespace

namespace {

bool DecodePngPixels(const uint8_t* data, size_t size, bool straight, Pixels& pixels)
{
    return DecodeRgba(data, size, straight, [&pixels](uint32_t width, uint32_t height, size_t& pitch) {
        pixels.width = width;
        pixels.height = height;
        pixels.rgba.resize(size_t(width) * height * 4);
        pitch = size_t(width) * 4;
        return pixels.rgba.data();
    });
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, Pixels& pixels) { return DecodePngPixels(data, size, true, pixels); }

bool DecodePngThroughLibpng(const uint8_t* data, size_t size, Pixels& pixels)
{
    return DecodePngPixels(data, size, false, pixels);
}

bool DecodePngInto(const uint8_t* data, size_t size, uint32_t width, uint32_t height, uint8_t* destination,
                   uint32_t pitch)
{
    if (!destination || pitch < size_t(width) * 4)
        return false;
    return DecodeRgba(data, size, true, [=](uint32_t decodedWidth, uint32_t decodedHeight, size_t& rowPitch) {
        rowPitch = pitch;
        return decodedWidth == width && decodedHeight == height ? destination : nullptr;
    });
}

bool EncodePng(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels, std::vector<uint8_t>& out)
{
    WriteSession session;
    if (!session.info)
        return false;
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + size_t(y) * width * channels);
    if (setjmp(png_jmpbuf(session.png))) {
        out.clear();
        return false;
    }
    png_set_write_fn(session.png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(session.png, session.info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session.png, session.info);
    png_write_image(session.png, rows.data());
    png_write_end(session.png, nullptr);
    return true;
}

} // namespace gfx_tools::codecs
