/*
 * Keeps one replaceable platform object and hands it out by reference, with a plain InputPlatform
 * while none is installed.
 */
#include <ozm_tavik/InputPlatform.h>

namespace tavik {
namespace {

std::unique_ptr<InputPlatform>& Installed()
{
    static std::unique_ptr<InputPlatform> platform;
    return platform;
}

} // namespace

InputPlatform& InputPlatform::Get()
{
    static InputPlatform null;
    std::unique_ptr<InputPlatform>& installed = Installed();
    return installed ? *installed : null;
}

void InputPlatform::Install(std::unique_ptr<InputPlatform> platform)
{
    // The platform installed before is destroyed here, ending references to it.
    Installed() = std::move(platform);
}

oxa::BasicString Clipboard::Text()
{
    return InputPlatform::Get().GetClipboardText();
}

} // namespace tavik
