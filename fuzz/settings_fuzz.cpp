// Feeds arbitrary settings files, names and values to the settings file's reads and writes. The
// input is a section, a key and a value, then a second section and key, each ended by a backslash
// and any other character (a doubled backslash is one backslash), then the file's bytes. Beyond
// not crashing: a write either reads back as written or is refused with the file left untouched,
// a write of a value the file holds already touches nothing, a setting added keeps every byte of
// the file, and no write changes what any other setting reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/settings/settings_file.h"
#include "fuzz_scratch.h"

namespace {

// What a read gives for a setting the file does not hold: no value can be a line break.
constexpr std::string_view kMissing = "\n";
constexpr std::size_t kMaxNames = 4;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view TrimBlanks(std::string_view s)
{
    constexpr std::string_view kBlanks = " \t\v\f\x1A";
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

struct Setting final
{
    std::string section;
    std::string key;

    [[nodiscard]] bool Is(const Setting& other) const
    {
        return SameName(section, other.section) && SameName(key, other.key);
    }
};

// Adds a name unless the list has it already, in any letter case, or is full.
void AddName(std::vector<std::string>& names, std::string_view name)
{
    if (names.size() < kMaxNames &&
        std::ranges::none_of(names, [&](const auto& n) { return SameName(n, name); }))
        names.emplace_back(name);
}

// Settings worth asking about: the two of the input, and names that look like headers and keys in
// the file, roughly (the reads decide what they really are).
std::vector<Setting> Candidates(std::string_view file, const Setting& first, const Setting& second)
{
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    AddName(sections, first.section);
    AddName(sections, second.section);
    AddName(keys, first.key);
    AddName(keys, second.key);
    std::size_t pos = 0;
    while (pos < file.size()) {
        const auto end = std::min(file.find_first_of("\r\n", pos), file.size());
        const std::string_view line = file.substr(pos, end - pos);
        pos = end + 1;
        const auto open = line.find('[');
        const auto close = line.find(']');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close)
            AddName(sections, TrimBlanks(line.substr(open + 1, close - open - 1)));
        else if (const auto eq = line.find('='); eq != std::string_view::npos)
            AddName(keys, TrimBlanks(line.substr(0, eq)));
    }
    std::vector<Setting> settings;
    for (const auto& section : sections)
        for (const auto& key : keys)
            settings.push_back({section, key});
    return settings;
}

std::vector<std::string> ReadAll(const mw::CSettingsFile& file, const std::vector<Setting>& settings)
{
    std::vector<std::string> values;
    for (const auto& setting : settings)
        values.push_back(file.ReadText(setting.section, setting.key, kMissing));
    return values;
}

// Every setting but `written` reads as it did.
void RequireOthersKept(const mw::CSettingsFile& file, const std::vector<Setting>& settings,
                       const std::vector<std::string>& before, const Setting& written)
{
    const auto after = ReadAll(file, settings);
    for (std::size_t i = 0; i < settings.size(); ++i)
        Require(settings[i].Is(written) || after[i] == before[i]);
}

// Whether now is old with bytes inserted at one place.
bool IsInsertion(std::string_view old, std::string_view now)
{
    if (now.size() <= old.size())
        return false;
    const auto prefix = static_cast<std::size_t>(std::ranges::mismatch(old, now).in1 - old.begin());
    std::size_t suffix = 0;
    while (prefix + suffix < old.size() && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix == old.size();
}

// A name no file can refuse: letters, digits and blanks between them, as the program's own.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
           std::ranges::all_of(name, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
           });
}

// Writes value (text, or a number when asInt) and checks what the write did to the file.
void CheckWrite(const mw::CSettingsFile& file, const Setting& setting, const std::string& value, bool asInt,
                const std::vector<Setting>& settings)
{
    const std::string old = mw::fuzz::ReadScratchFile(file.path());
    const auto before = ReadAll(file, settings);
    const bool held = file.ReadText(setting.section, setting.key, kMissing) != kMissing;
    const bool utf16 = old.starts_with("\xFF\xFE") || old.starts_with("\xFE\xFF");
    // Only what the file is or the names are may refuse a write; the value never does.
    const bool mustSucceed = IsPlainName(setting.section) && IsPlainName(setting.key) && !utf16 &&
                             old.size() + 1024 < mw::CSettingsFile::kMaxFileBytes;

    std::string expected = value.substr(0, value.find_first_of("\r\n"));
    mw::Status status;
    if (asInt) {
        const auto number = static_cast<std::int16_t>(value.size() * 997U);
        status = file.WriteInt(setting.section, setting.key, number);
        expected = std::to_string(number);
    } else {
        status = file.WriteText(setting.section, setting.key, value);
    }
    const std::string now = mw::fuzz::ReadScratchFile(file.path());
    if (!status.ok()) {
        Require(!mustSucceed);
        Require(status.error().kind == mw::ErrorKind::WriteError && !status.error().message.empty());
        Require(now == old);
        return;
    }
    Require(file.ReadText(setting.section, setting.key, kMissing) ==
            expected.substr(0, mw::CSettingsFile::kMaxTextLength));
    if (asInt)
        Require(file.ReadInt(setting.section, setting.key, 0) == std::stoi(expected));
    Require(now == old || held || IsInsertion(old, now));
    // UTF-16 text is never rewritten: a write succeeds there only when the value is there already.
    Require(!utf16 || now == old);
    RequireOthersKept(file, settings, before, setting);

    // The same value again is already there.
    const mw::Status again = asInt ? file.WriteInt(setting.section, setting.key, std::stoi(expected))
                                   : file.WriteText(setting.section, setting.key, value);
    Require(again.ok() && mw::fuzz::ReadScratchFile(file.path()) == now);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Setting first;
    first.section = input.ConsumeRandomLengthString(64);
    first.key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(400);
    Setting second;
    second.section = input.ConsumeRandomLengthString(64);
    second.key = input.ConsumeRandomLengthString(64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const auto path = mw::fuzz::ScratchDir() / "settings.ini";
    mw::fuzz::WriteScratchFile(path, bytes);
    const mw::CSettingsFile file(path);
    const auto settings = Candidates(bytes, first, second);

    CheckWrite(file, first, value, false, settings);
    // A second write on what the first one left, as a number.
    CheckWrite(file, second, value, true, settings);
    return 0;
}
