// The string grid's HTML export: the table text, its pictures as JPEG files
// in an "images" folder, and the page files (HtmlExport.h).

#include "grid/data/GridFileAccess.h"
#include "grid/data/HtmlExport.h"

#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/Files.h"
#include "platform/core/NumberParse.h"
#include "platform/core/TextFile.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"
#include "platform/process/UrlOpener.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace grid {

using namespace files;

namespace {

// Saves the pictures of one export as Dir/images/imgN.jpg, N going on
// after the pictures already in the folder.
class TImageFolder {
public:
    // Dir is joined directly to "images", so it must end with a separator; WriteHtml adds one,
    // while SaveToHTMLString passes the caller's dir unchanged.
    explicit TImageFolder(const QString &dir) : m_dir(dir) {}

    // The path of the saved picture; empty when there is nothing to save.
    QString SaveGraphic(platform::TObject *object)
    {
        // Picture data that is already a JPEG file is written unchanged instead of being decoded
        // and encoded again.
        if (const auto *picture = dynamic_cast<const THTMLPicture *>(object))
            if (picture->Data().startsWith("\xFF\xD8\xFF"))
                return Save(picture->Data());
        auto *graphic = dynamic_cast<platform::TGraphic *>(object);
        if (!graphic || graphic->Empty())
            return QString();
        // Any other non-empty graphic is drawn onto a bitmap of its own size, and that image is
        // then encoded.
        platform::TBitmap bitmap(graphic->Width(), graphic->Height());
        bitmap.Canvas().Draw(0, 0, *graphic);
        return SaveImage(bitmap.Image());
    }
    QString SaveImage(const QImage &image)
    {
        if (image.isNull())
            return QString();
        // The JPEG is encoded into memory first, so a failed encode throws before any file is
        // written.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        // The image is converted to a 32-bit RGB format before writing; if the writer fails, its
        // error text goes into the exception.
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
            throw platform::EInOutError(QStringLiteral("Cannot write a JPEG picture: ") + writer.errorString());
        return Save(bytes);
    }

private:
    QString Save(const QByteArray &bytes)
    {
        const QString folder = m_dir + QStringLiteral("images");
        // The folder is created and scanned only on the first saved picture, so an export without
        // pictures leaves no images folder behind.
        if (!m_ready) {
            try {
                platform::ForceDirectories(folder);
            } catch (const platform::Exception &) {
                throw platform::Exception(QStringLiteral("Cannot create ") + folder);
            }
            // Pictures already there keep their names: numbering goes on after them.
            static const QRegularExpression name(QStringLiteral("^img(\\d+)\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
            // With img1.jpg and img7.jpg already present (in any letter case), m_next becomes 8;
            // files with other names are ignored.
            for (const QString &entry : QDir(folder).entryList(QDir::Files)) {
                const QRegularExpressionMatch m = name.match(entry);
                if (m.hasMatch())
                    m_next = std::max(m_next, m.captured(1).toInt() + 1);
            }
            m_ready = true;
        }
        // The post-increment gives every picture of this export its own number.
        const QString path = folder + QStringLiteral("/img%1.jpg").arg(m_next++);
        platform::WriteFileAtomically(path, bytes);
        return path;
    }

    QString m_dir;
    bool m_ready = false;
    int m_next = 1;
};

TTextAlign AlignOf(platform::TAlignment a)
{
    return a == platform::taRightJustify ? TTextAlign::Right : a == platform::taCenter ? TTextAlign::Center : TTextAlign::Left;
}

QString HtmlTable(TExtStringGrid &grid, const QString &dir, const QString &encoding)
{
    const THTMLSettings &settings = grid.HTMLSettings();
    THtmlOptions options;
    options.BorderSize = settings.BorderSize();
    options.CellSpacing = settings.CellSpacing();
    options.CellPadding = settings.CellPadding();
    options.Width = settings.Width();
    options.Summary = settings.Summary();
    options.TableStyle = settings.TableStyle();
    options.PrefixTag = settings.PrefixTag();
    options.SuffixTag = settings.SuffixTag();
    options.XHTML = settings.XHTML();
    options.ConvertSpecialChars = settings.ConvertSpecialChars();
    options.NonBreakingText = settings.NonBreakingText();
    options.SaveColor = settings.SaveColor();
    options.URLShow = grid.URLShow();
    options.URLFull = grid.URLFull();
    options.Encoding = encoding;
    THtmlTableWriter writer(options);
    TImageFolder images(dir);
    const TIntList *widths = settings.ColWidths();

    const bool fixedSaved = grid.SaveFixedCells();
    const int firstCol = fixedSaved || grid.SaveFixedCols() ? 0 : grid.FixedCols();
    int firstRow = fixedSaved || grid.SaveFixedRows() ? 0 : grid.FixedRows();
    // A header row is written only when the grid has fixed rows and they are saved. It is always
    // grid row 0; any further fixed rows are written as body rows.
    const bool headerRow = grid.FixedRows() > 0 && (fixedSaved || grid.SaveFixedRows());

    const auto cell = [&](int c, int r, bool header) {
        const int real = grid.RealColIndex(c);
        // Cells covered by a merge are skipped; the base cell carries the span. A span of 0 means
        // a single cell, giving ColSpan 1.
        if (grid.Model().IsMergedNonBaseCell(real, r))
            return;
        THtmlCell out;
        const platform::TPoint span = grid.Model().CellSpan(real, r);
        out.ColSpan = span.X + 1;
        out.RowSpan = span.Y + 1;
        out.Text = SavedText(grid, real, r);
        out.IsMarkup = ClassifyCellText(out.Text, true) == 1;

        platform::TGridDrawState state;
        if (grid.IsFixed(c, r))
            state.Include(platform::gdFixed);
        platform::TBrush brush;
        platform::TColor colorTo = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
        platform::TFont font;
        // The font starts with no colour and no style, so whatever it ends up with comes from
        // GetVisualProperties.
        font.SetColor(platform::clNone);
        font.SetStyle(0);
        platform::TAlignment h = platform::taLeftJustify;
        TVAlignment v = vtaTop;
        bool wrap = grid.WordWrap();
        TCellGradientDirection gradient = GradientVertical;
        grid.GetVisualProperties(c, r, state, false, false, true, brush, colorTo, mirror, mirrorTo, font, h, v, wrap, gradient);
        // Header and fixed cells always take the grid's FixedColor, whatever brush the visual
        // properties gave.
        out.Background = header || grid.IsFixed(c, r) ? grid.FixedColor() : brush.Color;
        out.FontColor = font.Color();
        out.FontSize = font.Size();
        out.Bold = font.Style() & platform::fsBold;
        out.Italic = font.Style() & platform::fsItalic;
        out.FontName = font.Name();
        out.HAlign = AlignOf(h);
        out.VAlign = v;
        out.WordWrap = wrap;
        // Header cells index the widths by grid column. Body cells index them from firstCol, and
        // only when there is no header row. Example: with firstCol 1 and no header, column 3 takes
        // widths[2]; with a header row, body cells get no width.
        if (widths) {
            if (header && c < widths->Count())
                out.Width = (*widths)[c];
            else if (!header && !headerRow && c - firstCol >= 0 && c - firstCol < widths->Count())
                out.Width = (*widths)[c - firstCol];
        }

        // Cell graphics are looked at only when ExportImages is set; otherwise only the text is
        // written.
        TCellGraphic *g = settings.ExportImages() ? grid.GetCellGraphic(real, r) : nullptr;
        if (g) {
            const auto *list = dynamic_cast<const platform::TCustomImageList *>(grid.GetCellImageList(real, r));
            const auto *gridImages = dynamic_cast<const platform::TCustomImageList *>(grid.GridImages());
            // The index is checked against the grid's GridImages count, but the image is taken
            // from the cell's own list; an unusable index gives an empty path, and no picture is
            // added.
            const auto listImage = [&](int index) {
                return list && index >= 0 && gridImages && index < gridImages->Count() ? images.SaveImage(list->GetImage(index))
                                                                                       : QString();
            };
            switch (g->CellType()) {
            case ctBitmap:
                if (const QString path = images.SaveGraphic(g->CellBitmap()); !path.isEmpty())
                    out.ImagesAfter << path;
                break;
            case ctImageList:
                if (const QString path = listImage(g->CellIndex()); !path.isEmpty())
                    out.ImagesBefore << path;
                break;
            // The cell text is read as an image index and hidden when a picture is found; text
            // that is not a number, or an index with no image, empties the cell.
            case ctDataImage: {
                int index = -1;
                out.ShowText = false;
                if (list && platform::TryStrToInt(out.Text.trimmed(), index))
                    if (const QString path = listImage(index); !path.isEmpty())
                        out.ImagesBefore << path;
                if (out.ImagesBefore.isEmpty()) {
                    // No image for the index: the cell is written empty.
                    out.Text.clear();
                    out.ShowText = true;
                }
                break;
            }
            // Node cells are written with a "+" before their text.
            case ctNode: out.TextPrefix = QStringLiteral("+"); break;
            case ctImages:
                // For this type, CellBitmap holds a list of image indexes, and each one that gives
                // a picture is added in order.
                if (const auto *indexes = dynamic_cast<const TIntList *>(g->CellBitmap()); indexes && list)
                    for (int i = 0; i < indexes->Count(); ++i)
                        if (const QString path = listImage((*indexes)[i]); !path.isEmpty())
                            out.ImagesBefore << path;
                break;
            case ctPicture:
            case ctInterface:
                if (const QString path = images.SaveGraphic(g->CellBitmap()); !path.isEmpty())
                    out.ImagesAfter << path;
                break;
            default: break;
            }
        }
        writer.Cell(out, header);
    };

    // The header row is written before the export notifications start, so esExportStart reports
    // row 1.
    if (headerRow) {
        writer.BeginRow();
        for (int c = firstCol; c < grid.ColCount(); ++c)
            cell(c, 0, true);
        writer.EndRow();
        firstRow = 1;
    }
    grid.ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r < grid.RowCount(); ++r) {
        grid.ExportNotification(esExportNextRow, r);
        writer.BeginRow();
        for (int c = firstCol; c < grid.ColCount(); ++c)
            cell(c, r, false);
        writer.EndRow();
    }
    grid.ExportNotification(esExportDone, -1);
    return writer.Result();
}

void WriteHtml(TExtStringGrid &grid, const QString &fileName, bool show, bool unicode, bool append)
{
    const THTMLSettings &settings = grid.HTMLSettings();
    QString text;
    // When appending, the existing page is kept, followed by a line break if it lacks one; an
    // unreadable file is treated as empty, and the page is then overwritten.
    if (append && platform::FileExists(fileName)) {
        try {
            text = platform::ReadTextFile(fileName, kMaxGridFileBytes);
            if (!text.isEmpty() && !text.endsWith(u'\n'))
                text += QLatin1String("\r\n");
        } catch (const platform::EInOutError &) {
            text.clear(); // a file that cannot be read is left out
        }
    }
    // The header and footer files are optional. A read error here is not caught, so it stops the
    // export before anything is written.
    const auto addFile = [&](const QString &name) {
        if (name.isEmpty())
            return;
        const QString part = platform::ReadTextFile(name, kMaxGridFileBytes);
        text += part;
        if (!part.isEmpty() && !part.endsWith(u'\n'))
            text += QLatin1String("\r\n");
    };
    addFile(settings.HeaderFile());
    // Pictures go to an images folder beside the output file; slashes are normalised and a
    // trailing one is added, as TImageFolder needs.
    QString dir = QFileInfo(fileName).absolutePath();
    dir.replace(u'\\', u'/');
    if (!dir.endsWith(u'/'))
        dir += u'/';
    // The encoding name given to the table matches the bytes written below: UTF-16 with a mark, or
    // ASCII.
    text += HtmlTable(grid, dir, unicode ? QStringLiteral("utf-16") : QStringLiteral("us-ascii"));
    addFile(settings.FooterFile());
    // An ASCII page spells every other character as a number, so nothing
    // is lost.
    const QByteArray bytes = unicode ? platform::EncodeTextFile(text, platform::TTextWriteEncoding::Utf16LEMark)
                                     : HtmlAsciiOnly(text).toLatin1();
    platform::WriteFileAtomically(fileName, bytes);
    // The written page is opened as a local file URL when the caller asks, or when AutoPreview is
    // set.
    if (show || settings.AutoPreview())
        platform::OpenURL(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString());
}

} // namespace

// Returns only the table text, declared as UTF-8; any pictures are still saved as files under dir.
QString TExtStringGrid::SaveToHTMLString(const QString &dir) { return HtmlTable(*this, dir, QStringLiteral("utf-8")); }

void TExtStringGrid::SaveToHTML(const QString &fileName, bool show, bool unicode)
{
    WriteHtml(*this, fileName, show, unicode, false);
}

void TExtStringGrid::AppendToHTML(const QString &fileName, bool show, bool unicode)
{
    // Appends to an existing page, or creates a new one when the file is not there.
    WriteHtml(*this, fileName, show, unicode, true);
}

} // namespace grid
