#include <ozm_ai_testbench/Registration.h>

#include "world/World.h"

#include <base/String.h>

#include <cctype>

namespace ai_bench {

ai::Ai::Creator Registered(const std::string& name)
{
    oxa::BasicString lowered;
    return ai::CreatorRegistry::LowerName(name.c_str(), lowered) ? ai::CreatorRegistry::Instance().Find(lowered)
                                                                  : nullptr;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace ai_bench
