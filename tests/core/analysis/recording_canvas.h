#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/report_canvas.h"

namespace mw::test_support {

// A canvas that keeps what is drawn on it. Its fonts measure simply: a line is as high as the
// font's height, every character half as wide, and the face asks for a tenth of the height
// between lines, so a test can work out every position by hand.
class CRecordingCanvas final : public CReportCanvas
{
public:
    enum class Kind
    {
        Text,
        Line,
        Bar,
    };
    struct Op
    {
        Kind kind;
        int page;
        PrintFont font; // of a text
        int x;
        int y;
        int x2; // of a line or a bar
        int y2;
        std::string text;
    };

    explicit CRecordingCanvas(PageArea page) : m_page(page) {}

    PageArea Page() const override { return m_page; }
    FontMeasure Measure(const PrintFont& font) const override
    {
        return {font.height, CharWidth(font), font.height / 10};
    }
    int TextWidth(const PrintFont& font, std::string_view text) const override
    {
        int characters = 0;
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return characters * CharWidth(font);
    }
    void Text(const PrintFont& font, int x, int y, std::string_view text) override
    {
        m_ops.push_back({Kind::Text, m_pages, font, x, y, 0, 0, std::string(text)});
    }
    void Line(int x1, int y1, int x2, int y2) override
    {
        m_ops.push_back({Kind::Line, m_pages, {}, x1, y1, x2, y2, {}});
    }
    void Bar(int left, int top, int right, int bottom) override
    {
        m_ops.push_back({Kind::Bar, m_pages, {}, left, top, right, bottom, {}});
    }
    void NewPage() override { ++m_pages; }

    [[nodiscard]] int PageCount() const { return m_pages + 1; }
    [[nodiscard]] const std::vector<Op>& Ops() const { return m_ops; }

    // The texts drawn, in order; page -1 for every page.
    [[nodiscard]] std::vector<Op> Texts(int page = -1) const
    {
        std::vector<Op> texts;
        for (const Op& op : m_ops) {
            if (op.kind == Kind::Text && (page < 0 || op.page == page))
                texts.push_back(op);
        }
        return texts;
    }
    [[nodiscard]] std::vector<std::string> Strings(int page = -1) const
    {
        std::vector<std::string> strings;
        for (const Op& op : Texts(page))
            strings.push_back(op.text);
        return strings;
    }
    [[nodiscard]] std::size_t Count(std::string_view text, int page = -1) const
    {
        std::size_t count = 0;
        for (const Op& op : Texts(page))
            count += op.text == text ? 1 : 0;
        return count;
    }
    // The first text op that reads text; a test fails on its absence by checking Count first.
    [[nodiscard]] const Op* Find(std::string_view text, int page = -1) const
    {
        for (const Op& op : m_ops) {
            if (op.kind == Kind::Text && op.text == text && (page < 0 || op.page == page))
                return &op;
        }
        return nullptr;
    }
    [[nodiscard]] std::size_t CountKind(Kind kind, int page = -1) const
    {
        std::size_t count = 0;
        for (const Op& op : m_ops)
            count += op.kind == kind && (page < 0 || op.page == page) ? 1 : 0;
        return count;
    }

private:
    static int CharWidth(const PrintFont& font) { return font.height / 2; }

    PageArea m_page;
    int m_pages = 0;
    std::vector<Op> m_ops;
};

} // namespace mw::test_support
