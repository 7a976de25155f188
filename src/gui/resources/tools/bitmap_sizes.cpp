// Build step: reads the day view's SVG bitmaps and writes each one's size, and its pixels as the
// SVG renderer draws it at one and two times that size, as a C++ source: a bitmap button takes its
// size without parsing its picture and paints without an SVG engine.
//   bitmap_sizes OUT.cpp FILE.svg...   FILE is the bitmap's number
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "pixel_array.h"

namespace {

// Drawn as the button draws it on a screen of that device pixel ratio.
QImage Rendering(QSvgRenderer& svg, int scale)
{
    QImage image(svg.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(svg.defaultSize())));
    painter.end();
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bitmap_sizes OUT.cpp FILE.svg...\n");
        return 2;
    }
    QByteArray arrays;
    QByteArray table;
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool isNumber = false;
        const int number = QFileInfo(args[i]).completeBaseName().toInt(&isNumber);
        // Measured as the button's renderer measures it.
        QSvgRenderer svg(args[i]);
        if (!isNumber || !svg.isValid()) {
            std::fprintf(stderr, "bitmap_sizes: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        const QSize size = svg.defaultSize();
        QByteArray renderings = "const BitmapRendering kRenderings" + QByteArray::number(number) + "[] = {\n";
        for (int scale : {1, 2}) {
            const QImage image = Rendering(svg, scale);
            const QByteArray name = "kPixels" + QByteArray::number(number) + "x" + QByteArray::number(scale);
            arrays += PixelArray(name, image);
            renderings += QStringLiteral("    {%1, %2, %3, %4},\n")
                              .arg(scale)
                              .arg(QString::fromLatin1(name))
                              .arg(image.bytesPerLine())
                              .arg(static_cast<int>(image.format()))
                              .toLatin1();
        }
        arrays += renderings + "};\n";
        table += QStringLiteral("    {%1, %2, %3, kRenderings%1},\n")
                     .arg(number)
                     .arg(size.width())
                     .arg(size.height())
                     .toLatin1();
    }
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bitmap_sizes: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    out.write("// Written by bitmap_sizes from the day view's SVG bitmaps.\n"
              "#include \"gui/resources/bitmap_sizes.h\"\n\nnamespace mw::gui {\nnamespace {\n\n");
    out.write(arrays);
    out.write("\nconst BitmapSize kSizes[] = {\n");
    out.write(table);
    out.write(
        "};\n\n} // namespace\n\nstd::span<const BitmapSize> BitmapSizeTable()\n{\n    return kSizes;\n}\n\n"
        "} // namespace mw::gui\n");
    return out.error() == QFileDevice::NoError && out.flush() ? 0 : 1;
}
