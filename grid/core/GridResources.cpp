/*
 * Adds the grid's bitmaps to the platform's bitmap resource store, once per process. Five are
 * drawn here as pixel art: each is a list of equal-length strings paired with a palette that maps
 * each character to an RGB value. The rest are XPM pictures compiled into the Qt resources; each
 * is loaded by name, converted to 32-bit RGB and registered under its upper-cased name. All of
 * this runs inside one std::call_once, so InitGridPictures runs within that call, before the loop
 * reads the pictures.
 */
#include "grid/core/GridResources.h"

#include "platform/graphics/Resources.h"

#include <QImage>

#include <initializer_list>
#include <mutex>
#include <utility>

// The pictures compiled into this library (pictures.qrc) join Qt's
// resources; called outside any namespace, as Qt asks.
static void InitGridPictures() { Q_INIT_RESOURCE(pictures); }

namespace grid {

namespace {

// Palette of the funnel: each pair maps a pixel-art character to an RGB value. 'm' fills the
// border, including the top-left pixel that the header names the key colour; 'k', 'w' and 's' draw
// the funnel itself.
const std::initializer_list<std::pair<char, QRgb>> kFunnel = {
    {'m', 0xFF00FF}, {'k', 0x404040}, {'w', 0xFFFFFF}, {'s', 0xB0B0B0}};
// Shared by all four metro glyphs, so changing one of these values recolours every one of them at
// once.
const std::initializer_list<std::pair<char, QRgb>> kMetro = {
    {'m', 0xFF00FF}, {'b', 0x6D6D6D}, {'w', 0xFFFFFF}, {'k', 0x333333}};

} // namespace

// May be called by every grid that needs the bitmaps. The first call registers them and later
// calls return at once. A caller that arrives while the first call is still running blocks until
// it finishes, so no caller sees a half-filled store.
void RegisterGridResources()
{
    // A function-local static, so there is one flag for the whole process, shared by every caller.
    static std::once_flag once;
    std::call_once(once, [] {
        // 16 strings of 16 characters give the 16 x 16 size stated in the header. Rows 8 to 11
        // carry 's' at the same column, inside the narrow part of the funnel.
        platform::RegisterBitmapResource(QStringLiteral("ESGFILT"), platform::PixelArt({"mmmmmmmmmmmmmmmm",
                                                                           "mmmmmmmmmmmmmmmm",
                                                                           "mmmmmmmmmmmmmmmm",
                                                                           "mmkkkkkkkkkkkmmm",
                                                                           "mmkwwwwwwwwwkmmm",
                                                                           "mmmkwwwwwwwkmmmm",
                                                                           "mmmmkwwwwwkmmmmm",
                                                                           "mmmmmkwwwkmmmmmm",
                                                                           "mmmmmkwskmmmmmmm",
                                                                           "mmmmmkwskmmmmmmm",
                                                                           "mmmmmkwskmmmmmmm",
                                                                           "mmmmmkwskmmmmmmm",
                                                                           "mmmmmmkkkmmmmmmm",
                                                                           "mmmmmmmmmmmmmmmm",
                                                                           "mmmmmmmmmmmmmmmm",
                                                                           "mmmmmmmmmmmmmmmm"},
                                                                          kFunnel));
        // 13 rows of 13 characters: a 'b' frame one pixel wide around an all-'w' face.
        platform::RegisterBitmapResource(QStringLiteral("metrocheckoff"), platform::PixelArt({"bbbbbbbbbbbbb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bbbbbbbbbbbbb"},
                                                                                kMetro));
        // Same size and frame as metrocheckoff, with a 'k' tick across the face. Only the face
        // rows differ, so the two glyphs line up when one replaces the other.
        platform::RegisterBitmapResource(QStringLiteral("metrocheckon"), platform::PixelArt({"bbbbbbbbbbbbb",
                                                                                "bwwwwwwwwwwwb",
                                                                                "bwwwwwwwwwkwb",
                                                                                "bwwwwwwwwkkwb",
                                                                                "bwwwwwwwkkkwb",
                                                                                "bwkwwwwkkkwwb",
                                                                                "bwkkwwkkkwwwb",
                                                                                "bwkkkkkkwwwwb",
                                                                                "bwwkkkkwwwwwb",
                                                                                "bwwwkkwwwwwwb",
                                                                                "bwwwwwwwwwwwb",
                                                                                "bwwwwwwwwwwwb",
                                                                                "bbbbbbbbbbbbb"},
                                                                               kMetro));
        // A 'b' ring on 'w'. The corners outside the ring are also 'w', the same as the face.
        platform::RegisterBitmapResource(QStringLiteral("metroradiooff"), platform::PixelArt({"wwwwbbbbbwwww",
                                                                                 "wwbbwwwwwbbww",
                                                                                 "wbwwwwwwwwwbw",
                                                                                 "wbwwwwwwwwwbw",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "bwwwwwwwwwwwb",
                                                                                 "wbwwwwwwwwwbw",
                                                                                 "wbwwwwwwwwwbw",
                                                                                 "wwbbwwwwwbbww",
                                                                                 "wwwwbbbbbwwww"},
                                                                                kMetro));
        // The metroradiooff ring with a 'k' disc filling rows 3 to 9 and columns 3 to 9, centred
        // on pixel 6 of the 13 x 13 square.
        platform::RegisterBitmapResource(QStringLiteral("metroradioon"), platform::PixelArt({"wwwwbbbbbwwww",
                                                                                "wwbbwwwwwbbww",
                                                                                "wbwwwwwwwwwbw",
                                                                                "wbwwwkkkwwwbw",
                                                                                "bwwwkkkkkwwwb",
                                                                                "bwwkkkkkkkwwb",
                                                                                "bwwkkkkkkkwwb",
                                                                                "bwwkkkkkkkwwb",
                                                                                "bwwwkkkkkwwwb",
                                                                                "wbwwwkkkwwwbw",
                                                                                "wbwwwwwwwwwbw",
                                                                                "wwbbwwwwwbbww",
                                                                                "wwwwbbbbbwwww"},
                                                                               kMetro));
        // The check box, radio button and close pictures of the cell
        // painters and the quick configuration box.
        InitGridPictures();
        // Eight check box names, eight radio button names and the close cross, 17 in all. Each
        // name is both the file stem under :/grid/ and, upper-cased, the name it is registered
        // under.
        static const char *const pictures[] = {"esgchk01", "esgchk02", "esgchk03", "esgchk04", "esgchk05", "esgchk06",
                                               "esgchk07", "esgchk08", "esgrad01", "esgrad02", "esgrad03", "esgrad04",
                                               "esgrad05", "esgrad06", "esgrad07", "esgrad08", "esgclose"};
        for (const char *name : pictures) {
            // For "esgchk01" this reads ":/grid/esgchk01.xpm".
            const QImage image(QStringLiteral(":/grid/%1.xpm").arg(QLatin1String(name)));
            // A picture that is missing or fails to load gives a null QImage and is skipped
            // without any error; its name stays unregistered while the others still register. Each
            // loaded picture is converted to Format_RGB32, which holds no alpha channel, and its
            // name is upper-cased, so "esgchk01" registers as "ESGCHK01".
            if (!image.isNull())
                platform::RegisterBitmapResource(QString::fromLatin1(name).toUpper(),
                                                 image.convertToFormat(QImage::Format_RGB32));
        }
    });
}

} // namespace grid
