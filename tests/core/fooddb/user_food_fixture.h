#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace mw::testing {

// A throwaway folder for personal food files, removed with the fixture.
class UserFoodFolder : public ::testing::Test
{
protected:
    UserFoodFolder()
    {
        std::random_device random;
        m_dir = std::filesystem::temp_directory_path() /
                ("mw-userfood-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_dir);
    }
    ~UserFoodFolder() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Writes the bytes exactly as given (no newline translation).
    std::filesystem::path Write(std::string_view bytes, const std::string& name = "userfood.txt") const
    {
        const auto path = m_dir / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    [[nodiscard]] const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace mw::testing
