// The console log level from --log-level and SPDLOG_LEVEL.
#include <gtest/gtest.h>

#include "engine/core/log_level.h"

using engine::ChooseLogLevel;

TEST(LogLevel, TheOptionWinsThenTheEnvironmentThenTheDefault) {
    struct Case {
        const char* option;
        const char* env;  // null: unset
        const char* level;
    } cases[] = {
        {"", nullptr, "warn"},
        {"", "", "warn"},
        {"debug", nullptr, "debug"},
        {"error", "trace", "error"},          // the option wins
        {"", "info", "info"},
        {"", "off", "off"},
        {"", "critical", "critical"},
        {"", "other=trace", "warn"},          // another program's logger
        {"", "info,keepfire=trace", "trace"}, // ours wins over the bare level
        {"", "keepfire=error,debug", "error"},
        {"", "debug,", "debug"},              // an empty entry, as spdlog reads it
        {"", "sdl=loud,info", "info"},        // not ours: not checked
    };
    for (const auto& c : cases) {
        const auto got = ChooseLogLevel(c.option, c.env);
        EXPECT_EQ(got.level, c.level) << c.option << " / " << (c.env ? c.env : "(unset)");
        EXPECT_TRUE(got.error.empty()) << got.error;
    }
}

TEST(LogLevel, ABadValueNamesWhereItCameFromAndTheChoices) {
    struct Case {
        const char* option;
        const char* env;
        const char* where;
    } cases[] = {
        {"loud", nullptr, "--log-level"},
        {"Info", nullptr, "--log-level"},
        {"warning", "info", "--log-level"},  // spdlog's long name is not one of ours
        {"", "verbose", "SPDLOG_LEVEL='verbose'"},
        {"", "info,keepfire=chatty", "'chatty'"},
        {"", "keepfire=", "SPDLOG_LEVEL"},
    };
    for (const auto& c : cases) {
        const auto got = ChooseLogLevel(c.option, c.env);
        EXPECT_TRUE(got.level.empty()) << c.option;
        EXPECT_NE(got.error.find(c.where), std::string::npos) << got.error;
        EXPECT_NE(got.error.find("trace, debug, info, warn, error, critical, off"), std::string::npos) << got.error;
    }
}
