#pragma once
// Many strings cut from one block of characters, for loaders that turn a
// whole file into a million short cell texts.
//
// Each slice is an ordinary QString that shares the block (one reference
// count step) instead of owning a copy (an allocation and a copy per
// text). Qt lets several strings share one allocation at different
// offsets; writing to a slice that is not the block's only user copies
// it out first, as with any shared QString, so the others never change.
//
// The character right after a slice becomes its terminator, as every
// allocated QString has one: callers cut slices only after they are done
// reading the block, and never cut a slice that covers the character
// after another one (the fields of a file are kept apart by delimiters,
// quotes or line breaks).
//
// The block lives as long as its last slice: a grid that keeps a few cells
// of a big file keeps the file's characters.

#include <QString>

namespace platform {

class TTextBlock {
public:
    // Takes the text over (a text still shared elsewhere is copied once).
    explicit TTextBlock(QString &&text);
    ~TTextBlock();
    TTextBlock(TTextBlock &&other) noexcept;
    TTextBlock &operator=(TTextBlock &&other) noexcept;
    TTextBlock(const TTextBlock &) = delete;
    TTextBlock &operator=(const TTextBlock &) = delete;

    qsizetype size() const { return m_text.size(); }
    const QChar *constData() const { return m_text.constData(); }
    // The block's characters for writing, for a pool that fills the block
    // as it cuts slices: only characters no slice covers yet may be written
    // (a slice never sees them change).
    QChar *Unsliced() { return reinterpret_cast<QChar *>(m_text.data_ptr().data()); }

    // The Count characters at From (inside the block) as a string sharing
    // it; the character after them is overwritten with the terminator.
    QString Slice(qsizetype from, qsizetype count);

private:
    // References taken on the block ahead, in batches, and not yet handed
    // to a slice: one atomic step per batch instead of one per slice. The
    // count only ever runs ahead of the real references, never behind, and
    // the destructor gives back what is left.
    int m_prepaid = 0;
    QString m_text;
};

} // namespace platform
