#pragma once

// A fresh command manager with every family registered, and the checks the
// registration tests make of it.

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace ai_test {

class CommandRegistrationTest : public testing::Test {
protected:
    struct Registered {
        const char* name;
        uint32_t arguments;
    };

    void SetUp() override
    {
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsAll();
    }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }

    // Each command exists and takes its number of arguments.
    static void ExpectRegistered(std::initializer_list<Registered> commands)
    {
        for (const Registered& c : commands) {
            const ai::Command* command = ai::CommandManager::Find(c.name);
            ASSERT_NE(nullptr, command) << c.name;
            EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
        }
    }

    // Functions that scripts do not call have no command.
    static void ExpectNoCommand(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            EXPECT_EQ(nullptr, ai::CommandManager::Find(name)) << name;
    }
};

} // namespace ai_test
