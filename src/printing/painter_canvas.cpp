#include "printing/painter_canvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

namespace mw {
namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CPainterCanvas::CPainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter), m_device(device)
{
}

PageArea CPainterCanvas::Page() const
{
    return {m_device.width(), m_device.height(), m_device.logicalDpiX(), m_device.logicalDpiY()};
}

QFont CPainterCanvas::QtFont(const PrintFont& font) const
{
    QFont qt(FromUtf8(font.faceName));
    // Pixel sizes are the device's own pixels, so the font keeps its size at any resolution.
    qt.setPixelSize(std::max(1, font.height));
    qt.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setStrikeOut(font.strikeOut);
    if ((font.pitchAndFamily & 0xF0) == kRomanFamily)
        qt.setStyleHint(QFont::Serif);
    if (font.width > 0) {
        // The record's width is an average character width; Qt stretches by percent.
        const int natural = QFontMetrics(qt, &m_device).averageCharWidth();
        if (natural > 0)
            qt.setStretch(std::clamp(font.width * 100 / natural, 1, 4000));
    }
    return qt;
}

FontMeasure CPainterCanvas::Measure(const PrintFont& font) const
{
    const QFontMetrics metrics(QtFont(font), &m_device);
    return {metrics.ascent() + metrics.descent(), metrics.averageCharWidth(), metrics.leading()};
}

int CPainterCanvas::TextWidth(const PrintFont& font, std::string_view text) const
{
    return QFontMetrics(QtFont(font), &m_device).horizontalAdvance(FromUtf8(text));
}

void CPainterCanvas::Text(const PrintFont& font, int x, int y, std::string_view text)
{
    const QFont qt = QtFont(font);
    m_painter.setFont(qt);
    m_painter.setPen(QPen(Qt::black));
    m_painter.drawText(x, y + QFontMetrics(qt, &m_device).ascent(), FromUtf8(text));
}

void CPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.drawLine(x1, y1, x2, y2);
}

void CPainterCanvas::Bar(int left, int top, int right, int bottom)
{
    if (right > left && bottom > top)
        m_painter.fillRect(left, top, right - left, bottom - top, Qt::black);
}

void CPainterCanvas::NewPage()
{
    m_device.newPage();
}

} // namespace mw
