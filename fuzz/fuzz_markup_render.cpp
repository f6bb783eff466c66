// The markup renderer on any text: measured, drawn on a small image and
// hit-tested at a point taken from the input. It must end, take something
// from the text on every line, and leave the canvas as it found it.

#include "FuzzGui.h"
#include "FuzzInput.h"

#include "grid/markup/draw/MarkupObjects.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include <QImage>

#include <cstdlib>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::GuiApp();
    if (size < 4)
        return 0;
    const int px = data[0] % 80;
    const int py = data[1] % 40;
    const bool wrap = data[2] & 1;
    const int mode = data[3] % 3;
    const QString text = fuzz::Texts(data + 4, size - 4, 1).at(0);

    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 8, 0, platform::clBlack);
    const platform::TFont font = canvas.Font;
    grid::THTMLPictureCache cache;
    grid::TPictureContainer container;

    grid::TMarkupDrawInput in;
    in.Text = text;
    in.Rect = platform::TRect(0, 0, 64, 32);
    in.WordWrap = wrap;
    in.ImageCache = &cache;
    in.Container = &container;
    for (int pass = 0; pass < 3; ++pass) {
        in.MeasureOnly = pass == 0;
        in.HitTestOnly = pass == 2;
        in.XPos = pass == 2 ? px : -1;
        in.YPos = pass == 2 ? py : -1;
        in.BiDiMode = mode;
        grid::TMarkupDrawOutput out;
        grid::TMarkupEngine engine(canvas, in, out);
        engine.Run();
        check(engine.StalledLines() == 0);
        check(engine.Lines() <= text.size() + 1);
        check(out.YSize >= 0 && out.XSize >= 0);
        check(canvas.Font == font);
        check(canvas.Brush.Style == platform::bsSolid);
    }
    return 0;
}
