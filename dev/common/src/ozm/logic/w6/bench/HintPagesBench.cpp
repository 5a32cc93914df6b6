// A 2,000-character hint paged into a text widget of 200 characters, each
// character offered to the widget and each page cleared from it, against
// the same paging rule over a plain char16_t buffer: the widget's own
// insertions and clears are the cost the ratio shows.
#include <ozm_ai_w6/HintPages.h>

#include <ozm_tavik/TextWidget.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kHintLength = 2000;
constexpr std::size_t kCapacity = 200;

std::u16string MakeHint()
{
    std::u16string hint;
    const char16_t* const words[] = {u"the ", u"lever ", u"turns ", u"twice ", u"before ", u"sunset\n"};
    for (std::size_t i = 0; hint.size() < kHintLength; ++i)
        hint += words[i % 6];
    hint.resize(kHintLength);
    return hint;
}

// The text widget, held to the capacity the font's page would give.
class WidgetSink : public ai::HintPageSink {
public:
    bool Offer(char16_t character) override
    {
        if (m_Count >= kCapacity)
            return false;
        ++m_Count;
        return m_Widget.InsertChar(character, true);
    }
    void Clear() override
    {
        const uint16_t empty[] = {0};
        m_Widget.SetText(empty);
        m_Count = 0;
    }

private:
    tavik::TextWidget m_Widget;
    std::size_t m_Count = 0;
};

class BufferSink : public ai::HintPageSink {
public:
    bool Offer(char16_t character) override
    {
        if (m_Length >= kCapacity)
            return false;
        m_Buffer[m_Length++] = character;
        return true;
    }
    void Clear() override { m_Length = 0; }

private:
    char16_t m_Buffer[kCapacity] = {};
    std::size_t m_Length = 0;
};

void Ratio_HintPaging(benchmark::State& state)
{
    const std::u16string hint = MakeHint();
    WidgetSink widget;
    BufferSink buffer;
    std::size_t pages = 0;
    oxa::bench::CompareWithPeer(
        state, 0.1, [&] { pages += ai::SplitHintPages(hint, widget).size(); },
        [&] { pages += ai::SplitHintPages(hint, buffer).size(); }, kHintLength);
    benchmark::DoNotOptimize(pages);
}

BENCHMARK(Ratio_HintPaging)->Name("Ratio/HintOf2000CharactersIntoAWidgetAgainstABuffer");

} // namespace
