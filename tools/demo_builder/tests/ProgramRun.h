#pragma once

// A program of the build run to its end with its arguments, its standard
// output and error kept together.

#include <test_support/BuildPaths.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace demo_test {

class ProgramRun {
public:
    explicit ProgramRun(const std::vector<std::string>& arguments,
                        const char* program = test_support::BuildPath("GAMEAPP_PROGRAM"))
    {
        const std::string output = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                   "/demo-run-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt";
        // The player's data folder of the run (where the game writes what it
        // detects of the machine), removed with the output: never the
        // machine's own.
        const std::string home = output + ".home";
        std::string line = "XDG_DATA_HOME=" + Quoted(home) + " " + Quoted(program);
        for (const std::string& argument : arguments)
            line += " " + Quoted(argument);
        // The shell keeps the status in a file of its own.
        line += " >" + Quoted(output) + " 2>&1; echo $? >" + Quoted(output + ".status");
        if (std::system(line.c_str()) == 0) {
            std::ifstream status(output + ".status");
            status >> m_Status;
        }
        std::ifstream stream(output);
        m_Output.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        std::remove(output.c_str());
        std::remove((output + ".status").c_str());
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    int Status() const { return m_Status; }
    const std::string& Output() const { return m_Output; }

    // In single quotes for the shell, a quote inside closed and reopened.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "'";
        for (const char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

private:
    int m_Status = -1;
    std::string m_Output;
};

} // namespace demo_test
