#pragma once
// The binary cell stream: a rectangle of cells with their texts,
// properties, graphics and pictures, in a byte format of our own.
// Widget-free: pictures travel as encoded bytes (PNG, or JPEG as it came).
//
// Layout (integers little-endian):
//   magic "SGRDCELL", version u16 (1), reserved u16 (0);
//   then records: kind u8, payload length u32, payload.
// A payload is a list of properties: id u8, type u8, value. Types: 1 int32,
// 2 Boolean (one byte, 0 or 1), 3 string (u32 count of UTF-16 units, the
// units), 4 double (IEEE 754, 8 bytes), 5 bytes (u32 length, the bytes),
// 6 string list (u32 count, strings), 7 int32 list (u32 count, values).
// Each record kind accepts its own property ids, each with one type, each
// at most once; anything else is a corrupt stream.
//
// Record order: one header; then for every cell of the rectangle, rows top
// down and columns left to right, one cell record, a properties record
// when its HasProp is set, a graphic record when the properties' HasGraphic
// is set, and after it the payload record its cell type carries (bitmap,
// icon, picture, file picture or strings). The header's counts say how many
// cell records follow; the block ends after the last one (bytes after it
// belong to the stream's next reader).
//
// A property equal to its default may be left out: empty strings and
// lists, a zero CellValue. A reader takes a left-out property as not given:
// the cell keeps what it had (properties) or the default (everything else).
//
// Reading is outside data: every length and count is checked against the
// bytes present, enumerations against their ranges, and any fault raises
// platform::EReadError naming what was wrong and where; nothing is returned
// then.

#include "grid/core/CellGraphic.h"
#include "grid/core/GridTypes.h"

#include "platform/core/Colors.h"
#include "platform/core/DrawingTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace grid {

struct TCellStreamHeader {
    int ColCount = 0;
    int RowCount = 0;
    std::vector<int> ColWidths;
    std::vector<int> RowHeights;
    bool FullGrid = false;
    int ID = 0;
};

// The cell properties a stream carries (everything but the owner cell, the
// embedded control and the application's object reference, which mean
// nothing outside the grid that held them). Left out: not given.
struct TCellStreamProps {
    std::optional<bool> IsBaseCell;
    std::optional<int> CellSpanX;
    std::optional<int> CellSpanY;
    std::optional<platform::TAlignment> Alignment;
    std::optional<platform::TColor> BorderColor;
    std::optional<int> BorderWidth;
    std::optional<platform::TColor> BrushColor;
    std::optional<platform::TColor> BrushColorTo;
    std::optional<platform::TBrushStyle> BrushStyle;
    std::optional<platform::TColor> FontColor;
    std::optional<QString> FontName;
    std::optional<int> FontSize;
    std::optional<platform::TFontStyles> FontStyle;
    std::optional<TEditorType> Editor;
    std::optional<TCellGradientDirection> GradientDirection;
    std::optional<bool> ReadOnly;
    std::optional<TVAlignment> VAlignment;
    std::optional<bool> WordWrap;
    std::optional<int> NodeLevel;
    bool HasGraphic = false;
};

enum class TCellPayloadKind { None, Bitmap, Icon, Picture, FilePicture, Strings };

// The payload record a cell type carries.
TCellPayloadKind PayloadKindOf(TCellType type);

struct TCellStreamGraphic {
    TCellType CellType = ctNone;
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    int CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    TCheckBoxState CellCheckBoxState = cbUnchecked;
    int CellAngle = 0;
    double CellValue = 0;
    int CellErrFrom = 0;
    int CellErrLen = 0;
    QString CellText;
    // The payload (by PayloadKindOf(CellType)): encoded picture bytes, the
    // file picture's name and size, or the strings.
    QByteArray Image;
    QString FileName;
    int FileWidth = 0;
    int FileHeight = 0;
    QStringList Strings;
};

// Properties and graphics are rare: kept apart, so that a cell without
// them stays small.
struct TCellStreamCell {
    int Col = 0;
    int Row = 0;
    QString Text;
    std::unique_ptr<TCellStreamProps> Props;
    std::unique_ptr<TCellStreamGraphic> Graphic;
};

struct TCellStreamBlock {
    TCellStreamHeader Header;
    std::vector<TCellStreamCell> Cells;
};

// Writes records in their order; the caller keeps to it.
class TCellStreamWriter {
public:
    explicit TCellStreamWriter(QByteArray &out);
    void Header(const TCellStreamHeader &header);
    void Cell(int col, int row, const QString &text, bool hasProp);
    // The bytes Cell writes for a text.
    static qsizetype CellRecordSize(const QString &text) { return 5 + 6 + 6 + (text.isEmpty() ? 0 : 6 + 2 * text.size()) + 3; }
    void Props(const TCellStreamProps &props);
    // The graphic record and, by its type, the payload record.
    void Graphic(const TCellStreamGraphic &graphic);

private:
    QByteArray &m_out;
};

// The block at the start of Bytes. Consumed: its length in bytes.
TCellStreamBlock ReadCellStream(QByteArrayView bytes, qsizetype &consumed);

} // namespace grid
