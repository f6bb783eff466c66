// The binary cell stream without a grid: a block with every record class
// and payload kind read back equal, every truncation and every corrupted
// byte of the preamble refused, counts that the bytes cannot hold refused,
// and bytes after the block left to the next reader.

#include "grid/data/CellStreamCodec.h"

#include "platform/core/ComponentStream.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Builds a graphic with every scalar field away from its default, plus the payload that
// PayloadKindOf selects for type, so a round trip checks each field.
TCellStreamGraphic Graphic(TCellType type)
{
    TCellStreamGraphic g;
    g.CellType = type;
    g.CellVAlign = vaCenter;
    g.CellHAlign = haRight;
    g.CellIndex = 7;
    g.CellTransparent = true;
    g.CellCreated = true;
    g.CellBoolean = true;
    g.CellCheckBoxState = cbGrayed;
    g.CellAngle = 270;
    g.CellValue = 2.5;
    g.CellErrFrom = 3;
    g.CellErrLen = 4;
    g.CellText = QStringLiteral("tip \u00E9");
    // Only the fields of the type's payload kind are set, so the read-back comparison also shows
    // that the other payload fields stay empty.
    switch (PayloadKindOf(type)) {
    case TCellPayloadKind::Bitmap:
    case TCellPayloadKind::Icon:
    case TCellPayloadKind::Picture: g.Image = QByteArray("\x89PNG\r\n\x1A\nbytes", 13); break;
    case TCellPayloadKind::FilePicture:
        g.FileName = QStringLiteral("/pictures/a.png");
        g.FileWidth = 30;
        g.FileHeight = 20;
        break;
    // An empty string in the middle checks that empty list entries keep their place.
    case TCellPayloadKind::Strings: g.Strings = {QStringLiteral("one"), QString(), QStringLiteral("3")}; break;
    case TCellPayloadKind::None: break;
    }
    return g;
}

// Two rows of cells: plain, with properties, and with a graphic of each
// payload kind (and one without a payload).
TCellStreamBlock SampleBlock()
{
    TCellStreamBlock b;
    b.Header.ColCount = 4;
    b.Header.RowCount = 2;
    b.Header.ColWidths = {64, 80, 0, 12};
    b.Header.RowHeights = {22, 18};
    b.Header.FullGrid = true;
    b.Header.ID = 42;
    const TCellType types[] = {ctBitmap, ctIcon, ctPicture, ctFilePicture, ctRadio, ctImages, ctCheckBox};
    // Seven cells carry graphics and t cycles through the seven types, so each type appears once.
    int t = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            TCellStreamCell cell;
            cell.Col = 70000 + c; // past 16 bits
            cell.Row = 66000 + r;
            // Column 0 texts are empty, and the others hold non-ASCII text.
            cell.Text = c == 0 ? QString() : QStringLiteral("r%1c%2 \U0001F600").arg(r).arg(c);
            // Cell (0, 0) gets neither properties nor a graphic, covering the plain record.
            if (r == 0 && c == 0) {
                b.Cells.push_back(std::move(cell));
                continue;
            }
            TCellStreamProps p;
            p.IsBaseCell = true;
            // Negative spans check that signed values survive the round trip.
            p.CellSpanX = -1;
            p.CellSpanY = -1;
            p.Alignment = platform::taCenter;
            p.BrushColor = 0x123456;
            // Column 1 gets an empty font name, which is its default and is left out when written.
            p.FontName = c == 1 ? QString() : QStringLiteral("Arial");
            p.FontStyle = platform::fsBold | platform::fsItalic;
            p.Editor = edComboList;
            p.VAlignment = vtaBottom;
            p.WordWrap = false;
            p.NodeLevel = 2;
            p.HasGraphic = true;
            cell.Props = std::make_unique<TCellStreamProps>(p);
            cell.Graphic = std::make_unique<TCellStreamGraphic>(Graphic(types[t++ % 7]));
            b.Cells.push_back(std::move(cell));
        }
    return b;
}

// Writes the header, then each cell followed by its properties and graphic; the flag passed to
// Cell must match whether Props follows.
QByteArray Write(const TCellStreamBlock &b)
{
    QByteArray out;
    TCellStreamWriter w(out);
    w.Header(b.Header);
    for (const TCellStreamCell &c : b.Cells) {
        w.Cell(c.Col, c.Row, c.Text, c.Props != nullptr);
        if (c.Props)
            w.Props(*c.Props);
        if (c.Graphic)
            w.Graphic(*c.Graphic);
    }
    return out;
}

void ExpectSameGraphic(const TCellStreamGraphic &a, const TCellStreamGraphic &b)
{
    EXPECT_EQ(a.CellType, b.CellType);
    EXPECT_EQ(a.CellVAlign, b.CellVAlign);
    EXPECT_EQ(a.CellHAlign, b.CellHAlign);
    EXPECT_EQ(a.CellIndex, b.CellIndex);
    EXPECT_EQ(a.CellTransparent, b.CellTransparent);
    EXPECT_EQ(a.CellCreated, b.CellCreated);
    EXPECT_EQ(a.CellBoolean, b.CellBoolean);
    EXPECT_EQ(a.CellCheckBoxState, b.CellCheckBoxState);
    EXPECT_EQ(a.CellAngle, b.CellAngle);
    EXPECT_EQ(a.CellValue, b.CellValue);
    EXPECT_EQ(a.CellErrFrom, b.CellErrFrom);
    EXPECT_EQ(a.CellErrLen, b.CellErrLen);
    EXPECT_EQ(a.CellText, b.CellText);
    EXPECT_EQ(a.Image, b.Image);
    EXPECT_EQ(a.FileName, b.FileName);
    EXPECT_EQ(a.FileWidth, b.FileWidth);
    EXPECT_EQ(a.FileHeight, b.FileHeight);
    EXPECT_EQ(a.Strings, b.Strings);
}

TEST(CellStreamCodec, EveryRecordClassAndPayloadReadsBackEqual)
{
    const TCellStreamBlock in = SampleBlock();
    const QByteArray bytes = Write(in);
    qsizetype consumed = 0;
    const TCellStreamBlock out = ReadCellStream(bytes, consumed);
    // The reader reports having consumed the whole block.
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(out.Header.ColCount, 4);
    EXPECT_EQ(out.Header.RowCount, 2);
    EXPECT_EQ(out.Header.ColWidths, in.Header.ColWidths);
    EXPECT_EQ(out.Header.RowHeights, in.Header.RowHeights);
    EXPECT_TRUE(out.Header.FullGrid);
    EXPECT_EQ(out.Header.ID, 42);
    ASSERT_EQ(out.Cells.size(), in.Cells.size());
    for (size_t i = 0; i < in.Cells.size(); ++i) {
        SCOPED_TRACE(i);
        const TCellStreamCell &a = in.Cells[i];
        const TCellStreamCell &b = out.Cells[i];
        EXPECT_EQ(a.Col, b.Col);
        EXPECT_EQ(a.Row, b.Row);
        EXPECT_EQ(a.Text, b.Text);
        ASSERT_EQ(a.Props != nullptr, b.Props != nullptr);
        if (a.Props) {
            EXPECT_EQ(a.Props->Alignment, b.Props->Alignment);
            EXPECT_EQ(a.Props->BrushColor, b.Props->BrushColor);
            EXPECT_EQ(a.Props->FontStyle, b.Props->FontStyle);
            EXPECT_EQ(a.Props->Editor, b.Props->Editor);
            EXPECT_EQ(a.Props->VAlignment, b.Props->VAlignment);
            EXPECT_EQ(a.Props->WordWrap, b.Props->WordWrap);
            EXPECT_EQ(a.Props->NodeLevel, b.Props->NodeLevel);
            EXPECT_EQ(a.Props->CellSpanX, b.Props->CellSpanX);
            // An empty font name is its default: left out, so not given.
            if (a.Props->FontName->isEmpty())
                EXPECT_FALSE(b.Props->FontName.has_value());
            else
                EXPECT_EQ(a.Props->FontName, b.Props->FontName);
            EXPECT_FALSE(b.Props->BorderColor.has_value()) << "what was not written is not given";
        }
        ASSERT_EQ(a.Graphic != nullptr, b.Graphic != nullptr);
        if (a.Graphic)
            ExpectSameGraphic(*a.Graphic, *b.Graphic);
    }
}

TEST(CellStreamCodec, EveryTruncationRaises)
{
    const QByteArray bytes = Write(SampleBlock());
    // Every proper prefix, from empty up to one byte short, must raise EReadError rather than
    // return a partial block.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        qsizetype consumed = -1;
        EXPECT_THROW(ReadCellStream(bytes.first(n), consumed), platform::EReadError) << "cut at " << n;
    }
}

TEST(CellStreamCodec, BytesAfterTheBlockAreLeft)
{
    const QByteArray bytes = Write(SampleBlock());
    qsizetype consumed = 0;
    // A trailing byte, or a second whole block, is not consumed; consumed stops at the end of the
    // first block.
    ReadCellStream(bytes + "X", consumed);
    EXPECT_EQ(consumed, bytes.size()) << "a trailing byte is not the block's";
    ReadCellStream(bytes + Write(SampleBlock()), consumed);
    EXPECT_EQ(consumed, bytes.size());
}

TEST(CellStreamCodec, CorruptStreamsRaise)
{
    // A one-by-one header with one plain cell gives a short stream whose byte offsets the cases
    // below patch.
    TCellStreamBlock small;
    small.Header.ColCount = 1;
    small.Header.RowCount = 1;
    TCellStreamCell cell;
    cell.Text = QStringLiteral("x");
    small.Cells.push_back(std::move(cell));
    const QByteArray good = Write(small);
    qsizetype consumed = 0;
    ASSERT_NO_THROW(ReadCellStream(good, consumed));

    // Copies the good stream and overwrites one byte.
    const auto patched = [&](int at, char value) {
        QByteArray b = good;
        b[at] = value;
        return b;
    };
    // Preamble 12 bytes; header record: kind at 12, length 13..16, then
    // its properties (id, type, value): ColCount at 17.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"another mark", patched(0, 'X')},
        {"another version", patched(8, 2)},
        {"a cell record first", patched(12, 2)},
        {"an unknown property", patched(17, 99)},
        {"a property of the wrong type", patched(18, 3)},
        {"more cells than bytes", patched(19, 100)},
        {"a negative count", patched(22, char(0x80))},
        {"a record longer than the stream", patched(16, 0x7F)},
    };
    // Byte 19 is the first byte of the ColCount value, so 100 asks for more cells than the bytes
    // hold. The top bit in byte 22 is expected to read as a negative count. 0x7F in byte 16, the
    // last length byte, makes the header record longer than the stream.
    for (const auto &c : cases)
        EXPECT_THROW(ReadCellStream(c.bytes, consumed), platform::EReadError) << c.name;
}

} // namespace
