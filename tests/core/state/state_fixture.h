#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

namespace mw {

// A fresh program run: its state as a run starts and an empty settings file of its own.
class StateTest : public ::testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove(m_settings.path()); }

    [[nodiscard]] const CSettingsFile& Settings() const { return m_settings; }
    [[nodiscard]] AppState& State() { return m_state; }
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
    AppState m_state;
};

} // namespace mw
