// What the build-time image tools write: an image's pixel bytes as a C++ array definition.
#pragma once

#include <QByteArray>
#include <QImage>

// "alignas(4) const unsigned char NAME[] = {...};", 24 bytes a line, aligned for the image's words.
inline QByteArray PixelArray(const QByteArray& name, const QImage& image)
{
    QByteArray text = "alignas(4) const unsigned char " + name + "[] = {";
    const auto* bytes = image.constBits();
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
        text += (i % 24 == 0 ? "\n    " : " ") + QByteArray::number(bytes[i]) + ',';
    return text + "\n};\n";
}
