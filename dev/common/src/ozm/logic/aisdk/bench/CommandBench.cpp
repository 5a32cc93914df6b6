// The command language's two costs: compiling script lines (10,000 calls of
// three numeric arguments, against a strtol tokenizer reading the same
// text), and running a compiled command that takes a resource handle (the
// handle is copied for each run, against calling the function directly).
#include "BenchWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ResPtr.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kLines = 10000;

void Place(uint32_t x, uint32_t y, uint32_t z)
{
    benchmark::DoNotOptimize(x + y + z);
}

void Touch(ai::ResPtr& handle)
{
    benchmark::DoNotOptimize(handle.GetPtr());
}

void RegisterOnce()
{
    static const bool registered = [] {
        ai::CommandManager::AddCommand(ai::MakeCommand("Place", &Place));
        ai::CommandManager::AddCommand(ai::MakeCommand("Touch", &Touch));
        return true;
    }();
    (void)registered;
}

std::vector<std::string> ScriptLines()
{
    std::vector<std::string> lines;
    lines.reserve(kLines);
    char line[64];
    for (size_t i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "Place(%zu, %zu, %zu)", i, i * 7 % 1000, i % 256);
        lines.emplace_back(line);
    }
    return lines;
}

// The peer: the name up to "(", then each argument read by strtol and
// followed by "," or ")"; the name and values kept as a compiled call would.
struct Tokenized {
    std::string name;
    long values[3] = {};
    int count = 0;
};

bool Tokenize(const char* text, Tokenized& out)
{
    const char* position = text;
    while (std::isalnum(static_cast<unsigned char>(*position)))
        ++position;
    out.name.assign(text, position);
    if (*position++ != '(')
        return false;
    out.count = 0;
    while (out.count < 3) {
        char* end = nullptr;
        out.values[out.count++] = std::strtol(position, &end, 10);
        while (*end == ' ')
            ++end;
        if (*end == ')')
            return true;
        if (*end != ',')
            return false;
        position = end + 1;
    }
    return false;
}

void Ratio_CompileLines(benchmark::State& state)
{
    RegisterOnce();
    const std::vector<std::string> lines = ScriptLines();
    oxa::bench::CompareWithPeer(
        state, 0.15,
        [&] {
            for (const std::string& line : lines)
                std::unique_ptr<ai::CompiledCommand>(ai::CommandManager::Compile(line.c_str()));
        },
        [&] {
            Tokenized call;
            for (const std::string& line : lines) {
                benchmark::DoNotOptimize(Tokenize(line.c_str(), call));
                benchmark::DoNotOptimize(call.values);
            }
        },
        kLines);
}

void Ratio_ExecuteHandleCommand(benchmark::State& state)
{
    ai_bench::OpenWorld();
    RegisterOnce();
    std::unique_ptr<ai::CompiledCommand> compiled(ai::CommandManager::Compile("Touch(global.lives)"));
    ai::ResPtr handle("global.lives");
    handle.GetPtr();
    oxa::bench::CompareWithPeer(
        state, 0.02, [&] { compiled->Execute(ai::CompiledCommand::NO_RETURN); }, [&] { Touch(handle); });
}

BENCHMARK(Ratio_CompileLines)->Name("Ratio/CompileScriptLines");
BENCHMARK(Ratio_ExecuteHandleCommand)->Name("Ratio/ExecuteHandleCommand");

} // namespace
