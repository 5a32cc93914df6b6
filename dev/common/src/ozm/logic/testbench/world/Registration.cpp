/*
 * Checks creator tables against the registry, both ways. ExpectRowsInOrder compares a zone's rows
 * with the expected names, creates each class and collects the names in tabled.
 * ExpectUntabledUnregistered then expects every other name to be unknown, so it must run after the
 * rows of all its sections have been collected.
 */
#include <ozm_ai_testbench/Registration.h>

#include "world/World.h"

#include <base/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace ai_bench {

// Null means either that LowerName refused the name or that nothing is registered under it.
ai::Ai::Creator Registered(const std::string& name)
{
    oxa::BasicString lowered;
    return ai::CreatorRegistry::LowerName(name.c_str(), lowered) ? ai::CreatorRegistry::Instance().Find(lowered)
                                                                  : nullptr;
}

std::string Upper(std::string text)
{
    // toupper is undefined for negative values, which a plain char can hold, hence the unsigned
    // step.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void ExpectRowsInOrder(const ExpectedSection& expected, ai::CreatorTable rows, std::set<std::string>& tabled)
{
    const std::vector<const char*>& names = expected.names;
    auto next = names.begin();
    for (const ai::detail::CreatorRow& row : rows) {
        // The search starts after the previous match, so gaps pass but steps back fail: against a,
        // b, c the rows a, c pass, while c, a stops at a.
        const auto found =
            std::find_if(next, names.end(), [&](const char* name) { return std::string(name) == row.name; });
        ASSERT_NE(names.end(), found) << row.name << " out of order or not of zone " << expected.zone;
        next = found + 1;
        tabled.insert(row.name);
        for (const std::string& asked : {std::string(row.name), Upper(row.name)}) {
            const ai::Ai::Creator creator = Registered(asked);
            ASSERT_EQ(row.create, creator) << asked;
            std::unique_ptr<ai::Ai> made(creator());
            EXPECT_NE(nullptr, made) << asked;
        }
    }
}

void ExpectUntabledUnregistered(std::span<const ExpectedSection> sections, const std::set<std::string>& tabled)
{
    for (const ExpectedSection& section : sections)
        for (const char* name : section.names)
            if (!tabled.count(name)) {
                EXPECT_EQ(nullptr, Registered(name)) << name;
            }
}

} // namespace ai_bench
