// Build step: decodes the PNG renderings of the icons and writes their pixels, with the faded
// rendering a disabled command shows, as a C++ source, so that start-up decodes no image.
//   embed_icons OUT.cpp FILE.png...   FILE@2x.png is the same icon at twice the size
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "pixel_array.h"

namespace {

QImage DisabledRendering(const QImage& image)
{
    // The style's own disabled rendering barely changes an icon drawn in dark grey (the search
    // glass, the scissors): greyed and mostly see-through it cannot pass for one that works.
    QImage faded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 10);
        }
    }
    return faded;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: embed_icons OUT.cpp FILE.png...\n");
        return 2;
    }
    QByteArray arrays;
    QByteArray table;
    for (qsizetype i = 2; i < args.size(); ++i) {
        // Read as the icon would be read from a file, the size of a "@2x" file included.
        const QImage read(args[i]);
        if (read.isNull()) {
            std::fprintf(stderr, "embed_icons: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        // Kept premultiplied, as a pixmap with an alpha channel holds its pixels: making the
        // pixmap at start copies them instead of converting each one.
        const QImage image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage disabled = DisabledRendering(read).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QString name = QFileInfo(args[i]).completeBaseName();
        name.remove(QStringLiteral("@2x"));
        const QString normalArray = QStringLiteral("kNormal%1").arg(i);
        const QString disabledArray = QStringLiteral("kDisabled%1").arg(i);
        arrays += PixelArray(normalArray.toLatin1(), image) + PixelArray(disabledArray.toLatin1(), disabled);
        table += QStringLiteral("    {\"%1\", %2, %3, {%4, %5, %6}, {%7, %8, %9}, %10},\n")
                     .arg(name)
                     .arg(image.width())
                     .arg(image.height())
                     .arg(normalArray)
                     .arg(image.bytesPerLine())
                     .arg(static_cast<int>(image.format()))
                     .arg(disabledArray)
                     .arg(disabled.bytesPerLine())
                     .arg(static_cast<int>(disabled.format()))
                     .arg(image.devicePixelRatio())
                     .toLatin1();
    }
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "embed_icons: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    out.write("// Written by embed_icons from the PNG renderings of the icons.\n"
              "#include \"gui/resources/icon_pixels.h\"\n\nnamespace mw::gui {\nnamespace {\n\n");
    out.write(arrays);
    out.write("\nconst IconPixels kIcons[] = {\n");
    out.write(table);
    out.write(
        "};\n\n} // namespace\n\nstd::span<const IconPixels> IconPixelTable()\n{\n    return kIcons;\n}\n\n"
        "} // namespace mw::gui\n");
    return out.error() == QFileDevice::NoError && out.flush() ? 0 : 1;
}
