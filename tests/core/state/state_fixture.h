#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

namespace mw {

// A fresh program run: the shared state as it starts and an empty settings file of its own.
class StateTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override
    {
        std::filesystem::remove(m_settings.path());
        ResetSharedState();
    }

    [[nodiscard]] const CSettingsFile& Settings() const { return m_settings; }
    void Store(std::string_view section, std::string_view key, std::string_view text) const
    {
        ASSERT_TRUE(m_settings.WriteText(section, key, text).ok());
    }

private:
    static std::filesystem::path FreshPath()
    {
        std::random_device random;
        return std::filesystem::temp_directory_path() / ("mw-state-" + std::to_string(random()) + ".INI");
    }

    CSettingsFile m_settings{FreshPath()};
};

} // namespace mw
