// The graph control printing itself: a heading line naming the day and the date it is printed
// on, and the chart below it, handed to the program's printing as a paint callback.
#include <algorithm>
#include <utility>

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include "gui/controls/graph_control.h"
#include "gui/printing/print_service.h"

namespace mw::gui {
namespace {

// The heading is set in the printed reports' base font and size, so a chart printed alone
// looks like the reports' pages.
constexpr int kHeadingPoints = 10;
// The rule under the heading lies a third of a line below the heading's line, and the chart
// starts one line below the rule.
constexpr double kRuleLines = 4.0 / 3.0;

CGraphControl::PrintHandler g_printHandler;

// The run's printing: its printer, else a PDF file of the user's choice.
bool DefaultPrint(const CGraphControl& graph, CPrintContext* printing)
{
    if (printing == nullptr)
        return false;
    return PrintPainted(
        *printing, graph.Title(), QStringLiteral("chart.pdf"),
        [&graph](QPagedPaintDevice& device) { return graph.PrintTo(device); }, graph.window());
}

} // namespace

void CGraphControl::SetPrintHandler(PrintHandler handler)
{
    g_printHandler = std::move(handler);
}

std::pair<QString, QString> CGraphControl::PrintHeading(const QDate& printed) const
{
    return {m_printSubject.isEmpty() ? QString() : QStringLiteral("File name: ") + m_printSubject,
            QLocale().toString(printed, QLocale::LongFormat)};
}

bool CGraphControl::PrintTo(QPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF page(device.width(), device.height());

    // The heading over a thin line.
    QFont headingFont(QStringLiteral("Times New Roman"));
    headingFont.setStyleHint(QFont::Serif);
    headingFont.setPointSize(kHeadingPoints);
    headingFont = QFont(headingFont, &device);
    const QFontMetricsF metrics(headingFont, &device);
    const auto [subject, date] = PrintHeading(QDate::currentDate());
    painter.setFont(headingFont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.ascent()), subject);
    painter.drawText(QPointF(page.width() - metrics.horizontalAdvance(date), metrics.ascent()), date);
    const double rule = metrics.height() * kRuleLines;
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(0, rule), QPointF(page.width(), rule));
    const double top = rule + metrics.height();

    // The chart keeps its on-screen proportions, scaled to the page's width.
    const QSizeF logical = width() >= minimumSizeHint().width() && height() >= minimumSizeHint().height()
                               ? QSizeF(size())
                               : QSizeF(sizeHint());
    const double scale =
        std::min(page.width() / logical.width(), std::max(page.height() - top, 1.0) / logical.height());
    painter.translate((page.width() - logical.width() * scale) / 2, top);
    painter.scale(scale, scale);
    const QRectF target(QPointF(), logical);
    painter.fillRect(target, Qt::white);
    Render(painter, target, (m_printStyle & 1) == 0);
    if ((m_printStyle & 2) != 0) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return painter.end();
}

void CGraphControl::Print()
{
    const bool ok = g_printHandler ? g_printHandler(*this) : DefaultPrint(*this, m_printing);
    Q_EMIT printed(ok);
}

} // namespace mw::gui
