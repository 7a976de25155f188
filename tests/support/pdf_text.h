#pragma once

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace mw::test_support {

// The folder of poppler-utils' PDF tools, or "" where they are not installed; a test that
// reads a PDF back skips without them.
inline const std::string kPopplerDir = MW_POPPLER_DIR;

// What a shell command writes to standard output.
inline std::string ToolOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr)
        out += buf;
    pclose(pipe);
    return out;
}

inline std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// The text of one page (from 1), laid out as on the page: a row of the report is a line; every
// run of blanks and line breaks is made one blank.
inline std::string PdfPageText(const std::filesystem::path& pdf, int page)
{
    const std::string n = std::to_string(page);
    const std::string text = ToolOutput(kPopplerDir + "/pdftotext -q -layout -f " + n + " -l " + n + " " +
                                        Quoted(pdf) + " - 2>/dev/null");
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A line of pdfinfo's report: "Pages", "Page size".
inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& key)
{
    const std::string info = ToolOutput(kPopplerDir + "/pdfinfo " + Quoted(pdf) + " 2>/dev/null");
    std::smatch match;
    if (!std::regex_search(info, match, std::regex(key + ":\\s*([^\\n]*)")))
        return {};
    return match[1];
}

// The fonts the document embeds, as pdffonts lists them.
inline std::string PdfFonts(const std::filesystem::path& pdf)
{
    return ToolOutput(kPopplerDir + "/pdffonts " + Quoted(pdf) + " 2>/dev/null");
}

} // namespace mw::test_support
