// Laying 10,000 characters out on a formatted page and turning them into
// render tasks, against a plain loop summing the same letters' widths.

#include <orvo_tools/Font.h>
#include <orvo_tools/Module.h>
#include <orvo_tools/Page.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <array>
#include <vector>

namespace {

constexpr size_t kCharacters = 10000;

// The modules start base first and stop in reverse, after the inner block has released page, font
// and device.
void BM_FormattedPageAgainstWidthSum(benchmark::State& state)
{
    orvo::Init();
    orvo_tools::Init();
    {
        const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 640, 480, 1024, 768, false));
        // Letters a to z and the space, 1/64 of a page texture wide.
        const oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        font->AddTexture(nullptr);
        // One entry for every 16-bit code, so the summing loop can index it without a range check;
        // unset codes count 0.
        std::array<float, 65536> widths{};
        for (uint16_t code = 'a'; code <= 'z'; ++code) {
            // Letters start 1/32 apart and are 1/64 wide, so they never overlap; z ends at
            // 0.796875, short of the space at 0.9.
            const float x = static_cast<float>(code - 'a') / 32.0f;
            font->SetLetter(orvo_tools::Letter(oxa::Vector2(x, 0.0f), oxa::Vector2(x + 1.0f / 64, 1.0f / 16), 0),
                            code);
            widths[code] = 1.0f / 64;
        }
        font->SetLetter(orvo_tools::Letter(oxa::Vector2(0.9f, 0.0f), oxa::Vector2(0.9f + 1.0f / 64, 1.0f / 16), 0),
                        uint16_t{' '});
        widths[' '] = 1.0f / 64;
        // Words of 1 to 9 letters; the page holds every line.
        std::vector<uint16_t> text;
        // Word i has 1 + i % 9 letters starting at letter 7i modulo 26: "a", "hi", "opq" and so
        // on. The inner loop stops at 9,999 characters, which leaves room for the closing space.
        for (size_t i = 0; text.size() < kCharacters; ++i) {
            for (size_t letter = 0; letter < 1 + i % 9 && text.size() < kCharacters - 1; ++letter)
                text.push_back(static_cast<uint16_t>('a' + (i * 7 + letter) % 26));
            text.push_back(' ');
        }
        text.resize(kCharacters);
        // The terminating zero comes on top of the 10,000 characters; the summing loop has no
        // other end.
        text.push_back(0);
        const oxa::RefPtr<orvo_tools::Page> page(
            orvo_tools::Page::Create(1.0f, 1000.0f, orvo_tools::Page::PAGETYPE_2D, true));
        page->SetFont(font.Get());
        page->SetRelativeFontHeight(0.0001f);
        float sum = 0.0f;
        oxa::bench::CompareWithPeer(
            state, 0.002,
            [&] {
                // Without this the strings of earlier calls would stay on the page and each call
                // would have more to turn into tasks than the one before.
                page->ClearVariableStrings();
                page->SetRelativeTextPosition(0.0f, 0.999f);
                page->AddVariableString(text.data());
                page->GenerateRenderTasks();
                benchmark::DoNotOptimize(page->GetVariableRenderTask(0));
            },
            [&] {
                sum = 0.0f;
                // Adds one width per character up to the zero: 10,000 times 1/64, or 156.25.
                for (const uint16_t* c = text.data(); *c; ++c)
                    sum += widths[*c];
                benchmark::DoNotOptimize(sum);
            },
            kCharacters);
    }
    orvo_tools::Shutdown();
    orvo::Shutdown();
}

} // namespace

BENCHMARK(BM_FormattedPageAgainstWidthSum)->Name("Ratio/orvo_tools/FormattedPage10000/WidthSum")->Iterations(20);
