/*
 * Keeps the program's built-in bitmaps and raw data in process-wide hash tables, keyed by
 * upper-cased name or by number, so name lookups ignore letter case. The bitmap table is built
 * once, on first use, from four text-drawn glyphs that PixelArt turns into images. The two data
 * tables start empty and fill only through the Register calls. Load calls raise EResNotFound for
 * an absent key, while Find and Has calls answer false.
 */
#include "platform/graphics/Resources.h"

#include <QHash>

#include <cstring>
#include <initializer_list>

namespace platform {

QImage PixelArt(std::initializer_list<const char *> rows, std::initializer_list<std::pair<char, QRgb>> palette)
{
    const int h = int(rows.size());
    // The image is the row count high and the first row's length wide, so nine rows of nine
    // characters give a 9×9 image.
    const int w = int(std::strlen(*rows.begin()));
    QImage image(w, h, QImage::Format_RGB32);
    // Starting opaque black is what leaves characters without a palette entry black.
    image.fill(0xFF000000u);
    int y = 0;
    for (const char *row : rows) {
        // Palette entries are tested in order, so a character listed twice takes the later colour.
        // The alpha byte is forced opaque because the palette holds plain RGB.
        for (int x = 0; x < w; ++x)
            for (const auto &[key, rgb] : palette)
                if (row[x] == key)
                    image.setPixel(x, y, rgb | 0xFF000000u);
        ++y;
    }
    return image;
}

namespace {

// Palette for the classic-style glyphs; in both palettes 'm' fills the corner pixels, the top-left
// one being the transparent key colour.
const std::initializer_list<std::pair<char, QRgb>> kClassic = {
    {'m', 0xFF00FF}, {'g', 0x808080}, {'w', 0xFFFFFF}, {'k', 0x000000}};
// Palette for the XP-style glyphs, drawn with the same 'm' corners.
const std::initializer_list<std::pair<char, QRgb>> kXp = {
    {'m', 0xFF00FF}, {'b', 0x7898B5}, {'1', 0xFFFFFF}, {'2', 0xF4F3EE}, {'3', 0xE3E1D6}, {'4', 0xC9C6B8}, {'k', 0x1F1F1F}};

// The lambda runs once, on the first call, under the language's thread-safe static initialisation.
// Keys are stored upper-case because every lookup upper-cases its name.
QHash<QString, QImage> &Store()
{
    static QHash<QString, QImage> store = [] {
        QHash<QString, QImage> s;
        s.insert(QStringLiteral("ESGLEAFCLOSE"), PixelArt({"mgggggggm",
                                                      "gwwwwwwwg",
                                                      "gwwwkwwwg",
                                                      "gwwwkwwwg",
                                                      "gwkkkkkwg",
                                                      "gwwwkwwwg",
                                                      "gwwwkwwwg",
                                                      "gwwwwwwwg",
                                                      "mgggggggm"},
                                                     kClassic));
        s.insert(QStringLiteral("ESGLEAFOPEN"), PixelArt({"mgggggggm",
                                                     "gwwwwwwwg",
                                                     "gwwwwwwwg",
                                                     "gwwwwwwwg",
                                                     "gwkkkkkwg",
                                                     "gwwwwwwwg",
                                                     "gwwwwwwwg",
                                                     "gwwwwwwwg",
                                                     "mgggggggm"},
                                                    kClassic));
        s.insert(QStringLiteral("XPNODEC"), PixelArt({"mbbbbbbbm",
                                                 "b1111111b",
                                                 "b2222k22b",
                                                 "b2222k22b",
                                                 "b3kkkkk3b",
                                                 "b3333k33b",
                                                 "b4444k44b",
                                                 "b4444444b",
                                                 "mbbbbbbbm"},
                                                kXp));
        s.insert(QStringLiteral("XPNODEO"), PixelArt({"mbbbbbbbm",
                                                 "b1111111b",
                                                 "b2222222b",
                                                 "b2222222b",
                                                 "b3kkkkk3b",
                                                 "b3333333b",
                                                 "b4444444b",
                                                 "b4444444b",
                                                 "mbbbbbbbm"},
                                                kXp));
        return s;
    }();
    return store;
}

} // namespace

void LoadBitmapResource(TBitmap &bitmap, const QString &name)
{
    // Upper-casing the name matches the stored keys, so "xpnodec" finds "XPNODEC".
    const auto it = Store().constFind(name.toUpper());
    if (it == Store().constEnd())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    bitmap.SetImage(*it);
}

bool HasBitmapResource(const QString &name) { return Store().contains(name.toUpper()); }

// QHash::insert replaces an existing entry, so registering a built-in name such as "XPNODEO"
// overrides that glyph for all later loads.
void RegisterBitmapResource(const QString &name, const QImage &image) { Store().insert(name.toUpper(), image); }

namespace {

// Both data tables start empty and hold only what RegisterDataResource adds.
QHash<QString, QByteArray> &NamedData()
{
    static QHash<QString, QByteArray> store;
    return store;
}

QHash<int, QByteArray> &NumberedData()
{
    static QHash<int, QByteArray> store;
    return store;
}

} // namespace

void RegisterDataResource(const QString &name, const QByteArray &data) { NamedData().insert(name.toUpper(), data); }

void RegisterDataResource(int id, const QByteArray &data) { NumberedData().insert(id, data); }

bool FindDataResource(const QString &name, QByteArray &data)
{
    const auto it = NamedData().constFind(name.toUpper());
    if (it == NamedData().constEnd())
        return false;
    // The output is assigned only on a hit, which leaves the caller's data untouched on a miss.
    data = *it;
    return true;
}

bool FindDataResource(int id, QByteArray &data)
{
    const auto it = NumberedData().constFind(id);
    if (it == NumberedData().constEnd())
        return false;
    data = *it;
    return true;
}

QByteArray LoadDataResource(int id)
{
    QByteArray data;
    // The number goes into the message, e.g. "Resource 42 not found".
    if (!FindDataResource(id, data))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(id));
    return data;
}

} // namespace platform
