// Build step: reads the day view's SVG bitmaps and writes each one's size as a C++ source, so
// that a bitmap button takes its size without parsing its picture before it is first shown.
//   bitmap_sizes OUT.cpp FILE.svg...   FILE is the bitmap's number
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bitmap_sizes OUT.cpp FILE.svg...\n");
        return 2;
    }
    QByteArray table;
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool isNumber = false;
        const int number = QFileInfo(args[i]).completeBaseName().toInt(&isNumber);
        // Measured as the button's renderer measures it.
        const QSvgRenderer svg(args[i]);
        if (!isNumber || !svg.isValid()) {
            std::fprintf(stderr, "bitmap_sizes: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        const QSize size = svg.defaultSize();
        table +=
            QStringLiteral("    {%1, %2, %3},\n").arg(number).arg(size.width()).arg(size.height()).toLatin1();
    }
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bitmap_sizes: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    out.write("// Written by bitmap_sizes from the day view's SVG bitmaps.\n"
              "#include \"gui/resources/bitmap_sizes.h\"\n\nnamespace mw::gui {\nnamespace {\n\n"
              "const BitmapSize kSizes[] = {\n");
    out.write(table);
    out.write(
        "};\n\n} // namespace\n\nstd::span<const BitmapSize> BitmapSizeTable()\n{\n    return kSizes;\n}\n\n"
        "} // namespace mw::gui\n");
    return out.error() == QFileDevice::NoError && out.flush() ? 0 : 1;
}
