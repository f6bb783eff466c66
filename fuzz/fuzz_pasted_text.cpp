// The pasted-text reader on any text: lines, tab fields, quoted fields and
// wide-text escapes. The reader ends, reports one text end, measures what
// it reads, and every field written back as clipboard text reads back the
// same, block by block.

#include "FuzzInput.h"

#include "grid/core/model/TextBlock.h"
#include "grid/markup/TextUtils.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <vector>

using fuzz::check;

namespace {

struct TRead {
    std::vector<std::vector<QString>> Lines; // the empty rest left out
    QPoint Size;
};

TRead ReadAll(const QString &text)
{
    TRead out;
    grid::TTextBlockReader reader(text);
    grid::TTextBlockField f;
    std::vector<QString> line;
    int widest = 0;
    int rows = 0;
    bool ended = false;
    qsizetype fields = 0;
    while (reader.Next(f)) {
        check(!ended);
        check(++fields <= text.size() + 1);
        const bool rest = f.End == grid::TFieldEnd::TextEnd && f.Blank;
        if (!(rest && line.empty()))
            line.push_back(f.Text);
        if (f.End == grid::TFieldEnd::Tab)
            continue;
        const bool blank = line.empty() || (line.size() == 1 && line[0].isEmpty() && f.Blank);
        widest = std::max(widest, int(line.size()));
        if (f.End == grid::TFieldEnd::LineEnd)
            ++rows;
        if (blank && (f.End == grid::TFieldEnd::LineEnd || !text.isEmpty()))
            --rows;
        if (!line.empty())
            out.Lines.push_back(line);
        line.clear();
        ended = f.End == grid::TFieldEnd::TextEnd;
        // Quoted fields give line breaks back as CR LF only.
    }
    check(ended);
    check(reader.AtEnd());
    out.Size = QPoint(widest, rows);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > fuzz::kMaxFileInput)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TRead first = ReadAll(text);
    check(grid::TextBlockSize(text) == first.Size);

    // Written back (tabs between fields, CR LF after each line) and read
    // again: the same fields.
    QString again;
    for (const auto &line : first.Lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            // Wide-text escapes pass through the field writer untouched.
            check(grid::DecodeWideCellText(grid::EncodeWideCellText(line[i])) == line[i]);
            again += grid::TextBlockField(line[i], (line.size() & 1) != 0);
            if (i + 1 < line.size())
                again += u'\t';
        }
        again += QStringLiteral("\r\n");
    }
    const TRead second = ReadAll(again);
    check(second.Lines.size() == first.Lines.size());
    for (size_t l = 0; l < first.Lines.size(); ++l) {
        check(second.Lines[l].size() == first.Lines[l].size());
        for (size_t i = 0; i < first.Lines[l].size(); ++i) {
            // A #11 inside a quoted field is the spreadsheet form's line
            // break, so a text that needs quotes gets CR LF for it.
            QString expected = first.Lines[l][i];
            if (grid::TextBlockField(expected) != expected)
                expected.replace(QChar(11), QStringLiteral("\r\n"));
            check(second.Lines[l][i] == expected);
        }
    }
    return 0;
}
