// Arbitrary strings laid out on pages of arbitrary sizes and settings,
// simple and formatted, 2D and 3D, then turned into render tasks and asked
// for positions, hits and cursor moves, over the recording back end.
//
// Input: a 28-byte header (page width and height, relative font height,
// interline space and text position as floats; type, formatted, alignment
// and constant flags as bytes), then the string as 16-bit codes.

#include <orvo_tools/Font.h>
#include <orvo_tools/Module.h>
#include <orvo_tools/Page.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using orvo_tools::Letter;
using orvo_tools::Page;

// A font of two glyph pages: letters of several sizes, a glyphless one, a
// letter on a page the font does not have, and a default character.
orvo_tools::Font* MakeFont()
{
    orvo_tools::Font* font = orvo_tools::Font::Create();
    font->AddTexture(nullptr);
    font->AddTexture(nullptr);
    for (uint16_t code = 'a'; code <= 'z'; ++code) {
        const float width = 0.01f * static_cast<float>(1 + code % 7);
        font->SetLetter(Letter(oxa::Vector2(0, 0), oxa::Vector2(width, 0.05f + 0.01f * (code % 3)), code % 2), code);
    }
    font->SetLetter(Letter(oxa::Vector2(0, 0), oxa::Vector2(0.02f, 0.05f), 0), uint16_t{' '});
    font->SetLetter(Letter(oxa::Vector2(0, 0), oxa::Vector2(0.03f, 0.05f), Letter::kNoGlyph), uint16_t{'#'});
    font->SetLetter(Letter(oxa::Vector2(0, 0), oxa::Vector2(0.04f, 0.05f), 5), uint16_t{'@'});
    font->SetLetter(Letter(oxa::Vector2(0, 0), oxa::Vector2(0.05f, 0.06f), 1), uint16_t{0xFFE9});
    font->SetDefaultChar('?');
    font->SetDefaultLetterWidth(0.015f);
    return font;
}

float FloatAt(const uint8_t* data, size_t index)
{
    float value;
    std::memcpy(&value, data + 4 * index, 4);
    return value;
}

constexpr size_t kHeader = 28;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        orvo_tools::Init();
        return true;
    }();
    (void)started;
    if (size < kHeader || size > kHeader + 2 * 20000)
        return 0;
    // The back end's log starts empty for every input.
    orvo_recording::Recorder::Get().Reset();
    const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    const oxa::RefPtr<orvo_tools::Font> font(MakeFont());

    std::vector<uint16_t> text((size - kHeader) / 2 + 1, 0);
    std::memcpy(text.data(), data + kHeader, 2 * (text.size() - 1));
    // The string ends at its first zero, as callers' strings do.
    const auto type = static_cast<Page::enumPageType>(data[24] % 3);
    const bool formatted = data[25] % 2;
    const oxa::RefPtr<Page> page(Page::Create(FloatAt(data, 0), FloatAt(data, 1), type, formatted));
    page->SetFont(font.Get());
    page->SetRelativeFontHeight(FloatAt(data, 2));
    page->SetRelativeInterlineSpace(FloatAt(data, 3));
    page->SetRelativeTextPosition(FloatAt(data, 4), FloatAt(data, 5));
    page->SetAlignment(static_cast<Page::enumAlignment>(data[26] % 4));
    page->SetFontColor(FloatAt(data, 0), FloatAt(data, 1), FloatAt(data, 2));
    if (data[27] % 2)
        page->AddConstantString(text.data());
    page->AddVariableString(text.data());
    page->GenerateRenderTasks();
    page->AddConstantString(text.data());

    const uint16_t length = static_cast<uint16_t>(std::min<size_t>(text.size() - 1, 0xFFFF));
    for (uint16_t index : {uint16_t{0}, static_cast<uint16_t>(length / 2), length, static_cast<uint16_t>(length + 3)}) {
        (void)page->GetTextPos(text.data(), index);
        (void)page->GetRelativeTextPos(text.data(), index);
        for (int direction = 0; direction <= 5; ++direction)
            (void)page->GetTextAtDirection(text.data(), index, static_cast<Page::enumDirection>(direction));
    }
    for (const Page::LineInfo& line : page->GetLines()) {
        (void)page->GetTextAtPosition(text.data(), line.end.x, line.start.y);
        (void)page->GetTextAtPosition(text.data(), line.start.x - 1.0f, line.start.y - 0.5f);
    }
    oxa::Vector3 start, end;
    page->GetLastLinePositions(start, end);
    const oxa::RefPtr<Page> copy(static_cast<Page*>(page->Clone(orvo::CLONE_DEEP)));
    page->ClearVariableStrings();
    return 0;
}
