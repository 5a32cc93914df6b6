// The straight PNG decode and its inflater. The inflater gives zlib's bytes
// for every stream zlib writes, and refuses every stream that zlib would not
// inflate to exactly the bytes asked for; a PNG decodes to the answer and
// the bytes of libpng's own decode, whatever its layout, filters or damage.

#include "common/src/loaders/codecs/Codec.h"
#include "common/src/loaders/codecs/Inflate.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Deflate(const Bytes& data, int level, int strategy, int windowBits)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, windowBits, 9, strategy), Z_OK);
    // The bound assumes the default window; small windows store in more blocks.
    Bytes out(deflateBound(&stream, data.size()) + data.size() / 64 + 1024);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Data of the kinds filtered rows hold: noise, long runs, short repeats
// (a pixel's bytes), whole rows repeated, and mixes of them.
std::vector<Bytes> Samples()
{
    std::mt19937 random(2027);
    std::vector<Bytes> samples = {{}, {7}};
    for (size_t size : {100u, 5000u, 70000u}) {
        Bytes noise(size), runs(size), pixels(size), rows(size), mixed(size);
        for (size_t i = 0; i < size; ++i) {
            noise[i] = static_cast<uint8_t>(random());
            runs[i] = static_cast<uint8_t>((i / 300) % 3 == 0 ? 0 : (i / 1000) * 17);
            pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i / 4) % 5 * 40);
            rows[i] = static_cast<uint8_t>(i % 1025 == 0 ? 2 : (i % 1025) * 3 % 7);
            mixed[i] = static_cast<uint8_t>(random() % 8 == 0 ? random() : i % 3);
        }
        for (Bytes* sample : {&noise, &runs, &pixels, &rows, &mixed})
            samples.push_back(std::move(*sample));
    }
    return samples;
}

bool Inflate(const Bytes& stream, Bytes& out)
{
    return gfx_tools::codecs::InflateZlibExactly(stream.data(), stream.size(), out.data(), out.size());
}

void WriteBig32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

TEST(Inflate, GivesZlibsBytesForEveryLevelStrategyAndWindow)
{
    for (const Bytes& sample : Samples()) {
        for (int level : {0, 1, 6, 9}) {
            for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
                for (int window : {9, 12, 15}) {
                    SCOPED_TRACE(testing::Message() << "size " << sample.size() << " level " << level << " strategy "
                                                    << strategy << " window " << window);
                    const Bytes stream = Deflate(sample, level, strategy, window);
                    Bytes out(sample.size(), 0xCD);
                    ASSERT_TRUE(Inflate(stream, out));
                    ASSERT_EQ(out, sample);
                }
            }
        }
    }
    const Bytes sample = Samples().back();
    EXPECT_EQ(gfx_tools::codecs::Adler32(1, sample.data(), sample.size()),
              adler32(1, sample.data(), static_cast<uInt>(sample.size())));
}

TEST(Inflate, RefusesStreamsThatDoNotGiveExactlyTheBytesAskedFor)
{
    const Bytes sample = Samples()[11];
    const Bytes stream = Deflate(sample, 6, Z_DEFAULT_STRATEGY, 15);
    Bytes out(sample.size());
    ASSERT_TRUE(Inflate(stream, out));

    // Another output size.
    for (size_t size : {sample.size() - 1, sample.size() + 1}) {
        Bytes other(size);
        EXPECT_FALSE(Inflate(stream, other)) << size;
    }
    // Cut short anywhere, or followed by a byte.
    for (size_t size = 0; size < stream.size(); size += 1 + size / 8)
        EXPECT_FALSE(Inflate(Bytes(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(size)), out)) << size;
    Bytes longer = stream;
    longer.push_back(0);
    EXPECT_FALSE(Inflate(longer, out));
    // A wrong check value.
    Bytes checked = stream;
    checked.back() ^= 1;
    EXPECT_FALSE(Inflate(checked, out));
    // Headers zlib refuses: another method, a window above 32 KiB, a preset
    // dictionary, a wrong header check.
    const auto withHeader = [&stream](uint8_t method, uint8_t flags, bool fixCheck) {
        Bytes changed = stream;
        changed[0] = method;
        changed[1] = flags;
        if (fixCheck)
            changed[1] = static_cast<uint8_t>(changed[1] + 31 - (changed[0] << 8 | changed[1]) % 31);
        return changed;
    };
    EXPECT_FALSE(Inflate(withHeader(0x77, 0x00, true), out));
    EXPECT_FALSE(Inflate(withHeader(0x88, 0x00, true), out));
    EXPECT_FALSE(Inflate(withHeader(0x78, 0x20, true), out));
    EXPECT_FALSE(Inflate(withHeader(0x78, 0x9D, false), out));
    // A distance beyond the header's window, though within the output: 2000
    // bytes of noise twice over, written with a 32 KiB window, the header
    // then claiming 512 bytes.
    Bytes twice(2000);
    std::mt19937 random(3);
    for (uint8_t& byte : twice)
        byte = static_cast<uint8_t>(random());
    twice.insert(twice.end(), twice.begin(), twice.end());
    const Bytes far = Deflate(twice, 9, Z_DEFAULT_STRATEGY, 15);
    Bytes farOut(twice.size());
    ASSERT_TRUE(Inflate(far, farOut));
    Bytes narrowed = far;
    narrowed[0] = 0x18;
    narrowed[1] = static_cast<uint8_t>((narrowed[1] & 0xC0) + 31 - ((narrowed[0] << 8 | (narrowed[1] & 0xC0)) % 31));
    EXPECT_FALSE(Inflate(narrowed, farOut));
}

// Streams damaged bit by bit: whenever zlib inflates the damaged deflate
// data without error to exactly the size asked for and ends with the input,
// the inflater gives the same bytes (its check value set to match them);
// otherwise it refuses. Being more lenient than zlib would decode pictures
// that libpng refuses.
TEST(Inflate, DamagedStreamsAreTakenExactlyWhenZlibTakesThem)
{
    std::mt19937 random(31);
    const std::vector<Bytes> samples = Samples();
    int taken = 0;
    for (int round = 0; round < 4000; ++round) {
        const Bytes& sample = samples[2 + random() % 10];
        const Bytes source(sample.begin(), sample.begin() + static_cast<ptrdiff_t>(std::min<size_t>(sample.size(), 3000)));
        Bytes stream = Deflate(source, 1 + static_cast<int>(random() % 9),
                               round % 3 == 0 ? Z_FIXED : Z_DEFAULT_STRATEGY, 15);
        const size_t body = stream.size() - 6;
        for (uint32_t flips = 1 + random() % 3; flips > 0; --flips)
            stream[2 + random() % body] ^= static_cast<uint8_t>(1u << (random() % 8));

        Bytes expected(source.size() + 1);
        z_stream z{};
        ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
        z.next_in = stream.data() + 2;
        z.avail_in = static_cast<uInt>(body);
        z.next_out = expected.data();
        z.avail_out = static_cast<uInt>(expected.size());
        const int result = inflate(&z, Z_FINISH);
        const bool zlibTakes = result == Z_STREAM_END && z.avail_in == 0 && z.total_out == source.size();
        inflateEnd(&z);
        expected.resize(source.size());
        if (zlibTakes)
            WriteBig32(stream, stream.size() - 4, adler32(1, expected.data(), static_cast<uInt>(expected.size())));

        Bytes out(source.size());
        ASSERT_EQ(Inflate(stream, out), zlibTakes) << "round " << round;
        if (zlibTakes) {
            ASSERT_EQ(out, expected) << "round " << round;
            ++taken;
        }
    }
    // Some damage leaves a valid stream: both sides of the rule are seen.
    EXPECT_GT(taken, 0);
}

struct PngLayout {
    int colorType;
    int bitDepth;
    int interlace;
    int filters;
    bool transparency;
};

// A picture written by libpng, its data in chunks of at most `chunk` bytes.
Bytes WritePng(const PngLayout& layout, uint32_t width, uint32_t height, std::mt19937& random, size_t chunk)
{
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int channels = layout.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : layout.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    const size_t rowBytes = size_t(width) * channels * (layout.bitDepth / 8);
    Bytes pixels(rowBytes * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(random() % 4 == 0 ? random() : i / rowBytes * 9 + (i % 7) * 30);
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * rowBytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the picture";
        return {};
    }
    png_set_write_fn(
        png, &file,
        [](png_structp writer, png_bytep data, png_size_t count) {
            auto* out = static_cast<Bytes*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + count);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, layout.bitDepth, layout.colorType, layout.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.transparency) {
        png_color_16 colour{};
        colour.red = colour.green = colour.blue = 30;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filters);
    png_set_compression_buffer_size(png, chunk);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Both decodes of the file agree: their answer, and the size and bytes
// when they decode it.
void ExpectLibpngsAnswer(const Bytes& file)
{
    gfx_tools::codecs::Pixels ours;
    gfx_tools::codecs::Pixels reference;
    const bool decoded = gfx_tools::codecs::DecodePng(file.data(), file.size(), ours);
    ASSERT_EQ(decoded, gfx_tools::codecs::DecodePngThroughLibpng(file.data(), file.size(), reference));
    if (!decoded)
        return;
    EXPECT_EQ(ours.width, reference.width);
    EXPECT_EQ(ours.height, reference.height);
    EXPECT_EQ(ours.rgba, reference.rgba);
}

TEST(StraightPng, DecodesAsLibpngForEveryLayoutAndFilter)
{
    std::mt19937 random(77);
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                           PNG_ALL_FILTERS};
    // The straight layouts with every filter, and layouts libpng keeps
    // (interlaced, transparency, 16-bit, grey, palette-free grey alpha).
    std::vector<PngLayout> layouts;
    for (int filter : filters) {
        layouts.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, filter, false});
        layouts.push_back({PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, filter, false});
    }
    layouts.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS, false});
    layouts.push_back({PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, true});
    layouts.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, false});
    layouts.push_back({PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, false});
    for (const PngLayout& layout : layouts) {
        for (int picture = 0; picture < 4; ++picture) {
            const uint32_t width = 1 + random() % 90;
            const uint32_t height = 1 + random() % 40;
            // Small chunks split the data over several image data chunks.
            const Bytes file = WritePng(layout, width, height, random, picture % 2 == 0 ? 8192 : 97);
            SCOPED_TRACE(testing::Message() << "colour " << layout.colorType << " depth " << layout.bitDepth
                                            << " interlace " << layout.interlace << " filters " << layout.filters
                                            << " " << width << " x " << height);
            ExpectLibpngsAnswer(file);

            // Straight into rows with padding: the same rows, the padding left.
            gfx_tools::codecs::Pixels reference;
            ASSERT_TRUE(gfx_tools::codecs::DecodePngThroughLibpng(file.data(), file.size(), reference));
            const uint32_t pitch = width * 4 + 3;
            Bytes level(size_t(pitch) * height, 0xCD);
            ASSERT_TRUE(gfx_tools::codecs::DecodePngInto(file.data(), file.size(), width, height, level.data(), pitch));
            for (uint32_t y = 0; y < height; ++y) {
                const uint8_t* row = level.data() + size_t(y) * pitch;
                ASSERT_TRUE(std::equal(row, row + width * 4, reference.rgba.begin() + size_t(y) * width * 4)) << y;
                ASSERT_EQ(Bytes(row + width * 4, row + pitch), Bytes(3, 0xCD)) << y;
            }
        }
    }
}

// Finds the chunk of `type` from `from`: the offset of its length field.
size_t FindChunk(const Bytes& file, const char* type, size_t from = 8)
{
    for (size_t at = from; at + 8 <= file.size();) {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
                                file[at + 3];
        if (std::equal(type, type + 4, file.begin() + static_cast<ptrdiff_t>(at + 4)))
            return at;
        at += 12 + size_t(length);
    }
    return file.size();
}

Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes chunk(8);
    WriteBig32(chunk, 0, static_cast<uint32_t>(data.size()));
    std::copy(type, type + 4, chunk.begin() + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.resize(chunk.size() + 4);
    WriteBig32(chunk, chunk.size() - 4, static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4))));
    return chunk;
}

// The file with the CRC of its chunk at `at` made right again.
Bytes WithCrcFixed(Bytes file, size_t at)
{
    const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
                            file[at + 3];
    WriteBig32(file, at + 8 + length, static_cast<uint32_t>(crc32(0, file.data() + at + 4, length + 4)));
    return file;
}

Bytes Inserted(Bytes file, size_t at, const Bytes& bytes)
{
    file.insert(file.begin() + static_cast<ptrdiff_t>(at), bytes.begin(), bytes.end());
    return file;
}

// Damaged and unusual files: the same answer as libpng's, and its bytes
// where it decodes them (libpng passes over some damage, such as a wrong
// check value of the compressed data or a missing end chunk).
TEST(StraightPng, DamagedOrUnusualFilesGiveLibpngsAnswer)
{
    std::mt19937 random(5);
    const Bytes file = WritePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, false}, 60, 50,
                                random, 2000);
    const size_t firstData = FindChunk(file, "IDAT");
    const size_t secondData = FindChunk(file, "IDAT", firstData + 12 + 2000);
    const size_t end = FindChunk(file, "IEND");
    ASSERT_LT(secondData, end);
    ExpectLibpngsAnswer(file);

    const auto flipped = [&file](size_t at, uint8_t bits) {
        Bytes damaged = file;
        damaged[at] ^= bits;
        return damaged;
    };
    std::vector<std::pair<const char*, Bytes>> cases = {
        {"header crc", flipped(8 + 8 + 13, 1)},
        {"header depth", flipped(8 + 8 + 8, 16)},
        {"first data crc", flipped(firstData + 8 + 2000, 4)},
        {"second data crc", flipped(end - 1, 4)},
        {"data byte", flipped(firstData + 8 + 700, 8)},
        {"check value", flipped(end - 5, 1)},
        {"check value, crc right", WithCrcFixed(flipped(end - 5, 1), secondData)},
        {"data byte, crc right", WithCrcFixed(flipped(firstData + 8 + 700, 8), firstData)},
        {"filter byte, crc right", WithCrcFixed(flipped(firstData + 8 + 2, 0x40), firstData)},
        {"no end chunk", Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(end))},
        {"cut in the second data chunk", Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(secondData + 20))},
        {"cut in the first data chunk", Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(firstData + 500))},
        {"trailing bytes", Inserted(file, file.size(), Bytes(5, 0xAB))},
        {"text before the data", Inserted(file, firstData, Chunk("tEXt", {'a', 0, 'b'}))},
        {"empty data chunk first", Inserted(file, firstData, Chunk("IDAT", {}))},
        {"empty data chunk between", Inserted(file, secondData, Chunk("IDAT", {}))},
        {"data chunk after the stream", Inserted(file, end, Chunk("IDAT", {1, 2, 3}))},
        {"unknown critical chunk before the data", Inserted(file, firstData, Chunk("ZZZZ", {1}))},
    };
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        ExpectLibpngsAnswer(damaged);
    }
}

} // namespace
