#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/analysis/report_canvas.h"
#include "core/files/file_replace.h"
#include "core/result.h"
#include "printing/text_face.h"

namespace mw {

// The page of a PDF written without Qt: its size in points, the resolution the report is laid
// out in (each side in pixels is the size at that resolution, rounded) and the title.
struct DirectPdfSetup final
{
    int widthPoints = 595;
    int heightPoints = 842;
    int dotsPerInch = 300;
    std::string title;
};

// What the canvas throws when a font or a text is one it cannot set as the Qt canvas would:
// the report is then made by the Qt canvas instead, and what was written so far is dropped.
struct QtCanvasNeeded final
{
};

// A report canvas that writes a PDF document itself: the layout's fonts are found through
// fontconfig and measured and shaped by CTextFace as the Qt canvas does, so the pages come out
// with the same text in the same places; each face is embedded as a subset TrueType font
// (CIDFontType2, Identity-H) with a map back to the characters. Pages are written out as each
// is finished, the fonts and the document's tables once the last one is.
class CPdfCanvas final : public CReportCanvas
{
public:
    CPdfCanvas(const DirectPdfSetup& setup, const ContentWrite& write);
    CPdfCanvas(const CPdfCanvas&) = delete;
    CPdfCanvas& operator=(const CPdfCanvas&) = delete;
    ~CPdfCanvas() override;

    [[nodiscard]] PageArea Page() const override;
    [[nodiscard]] FontMeasure Measure(const PrintFont& font) const override;
    [[nodiscard]] int TextWidth(const PrintFont& font, std::string_view text) const override;
    void Text(const PrintFont& font, int x, int y, std::string_view text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Bar(int left, int top, int right, int bottom) override;
    void NewPage() override;

    // Ends the last page and writes the rest of the document; the first write error, or 0.
    [[nodiscard]] int Finish();

private:
    struct Embedded;
    struct MadeFont;
    struct StringHash final
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    MadeFont& Made(const PrintFont& font) const;
    const ShapedText& Shaped(MadeFont& made, std::string_view text) const;
    int AddGlyph(Embedded& face, const ShapedText& text, std::size_t index) const;
    void EndPage();
    void Write(std::string_view bytes);
    int NewObject();
    void BeginObject(int number);
    void WriteStream(int number, std::string_view dictionary, std::string_view data, bool compress);
    void WriteFont(Embedded& face);

    DirectPdfSetup m_setup;
    PageArea m_page;
    const ContentWrite& m_write;
    int m_error = 0;
    std::uint64_t m_offset = 0;
    std::vector<std::uint64_t> m_objects; // offset of object n at n - 1
    std::vector<int> m_pages;
    std::string m_content;
    std::vector<int> m_pageFonts;
    std::string m_language;
    mutable std::vector<std::unique_ptr<Embedded>> m_faces;
    mutable std::vector<std::unique_ptr<MadeFont>> m_fonts;
    mutable MadeFont* m_last = nullptr;
    static constexpr std::size_t kMaxKeptTexts = 1024;
};

// The report draw makes, as a PDF document in memory; nullopt when it needs the Qt canvas.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
RenderDirectPdf(const DirectPdfSetup& setup, const std::function<void(CReportCanvas&)>& draw);
// The same written to path as WriteReportFile writes (nothing is left of a failed one); nullopt
// when it needs the Qt canvas, and then the file is as it was.
[[nodiscard]] std::optional<Status> WriteDirectPdf(const std::filesystem::path& path,
                                                   const DirectPdfSetup& setup,
                                                   const std::function<void(CReportCanvas&)>& draw);

} // namespace mw
