#pragma once
// What the columns and items of the two list pickers (the multi-column
// drop-down and the grid drop-down) hold. Each picker family declares its
// own column and item classes on these, so that a column of one family is
// never taken for a column of the other (their Assign copies only from
// their own family).

#include "platform/core/Collections.h"
#include "platform/core/DrawingTypes.h"
#include "platform/graphics/Graphics.h"

#include <QStringList>

namespace grid {

enum TColumnType { ctText, ctImage };

// A list column: width, header caption, cell look.
class TListColumn : public platform::TCollectionItem {
public:
    // The cell text wraps; rows grow to fit it.
    bool Wordwrap() const { return FWordwrap; }
    void SetWordwrap(bool value) { FWordwrap = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    // The width is measured from the cell texts before each opening.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    QString Header() const { return FHeader; }
    void SetHeader(const QString &value) { FHeader = value; }
    platform::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(platform::TAlignment value) { FAlignment = value; }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value) { FColor = value; }
    // A ctImage column shows (and is measured with) the item's image.
    TColumnType ColumnType() const { return FColumnType; }
    void SetColumnType(TColumnType value) { FColumnType = value; }
    const platform::TFont &Font() const { return FFont; }
    void SetFont(const platform::TFont &value) { FFont = value; }
    // A cut text ends with an ellipsis.
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool value) { FEllipsis = value; }

protected:
    void AssignColumn(const TListColumn &c)
    {
        FWordwrap = c.FWordwrap;
        FWidth = c.FWidth;
        FAutoSize = c.FAutoSize;
        FHeader = c.FHeader;
        FAlignment = c.FAlignment;
        FColor = c.FColor;
        FColumnType = c.FColumnType;
        FFont = c.FFont;
        FEllipsis = c.FEllipsis;
    }

private:
    bool FWordwrap = false;
    int FWidth = 80;
    bool FAutoSize = false;
    QString FHeader;
    platform::TAlignment FAlignment = platform::taLeftJustify;
    platform::TColor FColor = 0xFFFFFF;
    TColumnType FColumnType = ctText;
    platform::TFont FFont;
    bool FEllipsis = false;
};

// A list item: one text per column and an image index.
class TListItem : public platform::TCollectionItem {
public:
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    // Line i is the text of column i.
    const QStringList &Text() const { return FText; }
    QStringList &Text() { return FText; }
    void SetText(const QStringList &value) { FText = value; }
    // Line column of the text; empty for an item with fewer lines (or a
    // negative column).
    QString Line(int column) const { return column >= 0 && column < FText.size() ? FText.at(column) : QString(); }

protected:
    void AssignItem(const TListItem &item)
    {
        FImageIndex = item.FImageIndex;
        FText = item.FText;
    }

private:
    int FImageIndex = -1;
    QStringList FText;
};

// A family's column (item) class on the shared one: joins its collection
// and copies only from its own class.
template <class Tag> class TFamilyColumn : public TListColumn {
public:
    explicit TFamilyColumn(platform::TCollection *collection) { SetCollection(collection); }
    void Assign(const platform::TPersistent *source) override
    {
        if (const auto *c = dynamic_cast<const TFamilyColumn *>(source)) {
            AssignColumn(*c);
            return;
        }
        platform::TCollectionItem::Assign(source);
    }
};

template <class Tag> class TFamilyItem : public TListItem {
public:
    explicit TFamilyItem(platform::TCollection *collection) { SetCollection(collection); }
    void Assign(const platform::TPersistent *source) override
    {
        if (const auto *item = dynamic_cast<const TFamilyItem *>(source)) {
            AssignItem(*item);
            return;
        }
        platform::TCollectionItem::Assign(source);
    }
};

} // namespace grid
