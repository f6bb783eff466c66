#pragma once
// The arithmetic the list pickers (the multi-column drop-down and the grid
// drop-down) share, without a widget (QtCore only): the first lookup text
// that starts with what was typed, the page steps of the selection, the
// popup height cut to whole rows, and the stretching of column widths to
// the popup's width with the rounding carried from column to column.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace grid {

// The index of the first text that begins with key, comparing upper-cased
// texts (the user's locale) unless caseSensitive; an empty key matches
// nothing; -1 when no text matches.
int FirstPrefixMatch(const QStringList &texts, const QString &key, bool caseSensitive);
// The same over count texts that textAt(i) answers (no list is built).
template <class TextAt> int FirstPrefixMatchOf(int count, TextAt textAt, const QString &key, bool caseSensitive);

// What typing in a list picker's edit makes of its text: the text before
// the caret (Typed) completed from the first entry that starts with it
// (folded with the user's locale unless matchCase).
struct TTypeAhead {
    // The entry that completes the text, -1 for none.
    int Entry = -1;
    // The new edit text: the typed characters in their own case followed by
    // the rest of the entry (at most 255 characters); or, when no entry
    // matches, the typed characters alone (what stood after the caret goes).
    QString Text;
    // The length of the typed part (the completed rest follows it).
    int Typed = 0;
    // Whether the text changes at all (nothing is done for an empty Typed
    // that matches nothing).
    bool Changes = false;
};
TTypeAhead CompleteTyping(const QString &current, int caret, const QStringList &entries, bool matchCase);

// The rows a page step moves.
constexpr int kListPageSize = 10;

// The item a page step leads to from current among count items: with no
// item chosen (current < 0) item 0; forward current + page at most the last
// item, backward current - page at least item 0. -1 without items.
int PagedIndex(int current, int count, bool forward, int page = kListPageSize);

// A popup height cut so that the rows below its fixed part (bars, header
// row, frame) are whole: fixedPart + whole rows of rowHeight in what is
// left of height. A row height below 1 counts as 1 (it divides).
int WholeRowsHeight(int height, int fixedPart, int rowHeight);

// Column widths stretched (or shrunk) to avail pixels in the ratio
// avail / (1 + sum of widths). Each width is rounded to the nearest pixel
// (a tie to the even one); what the rounding dropped is carried to the
// next column, and a column whose carry exceeds one pixel takes that pixel.
QList<int> FitColumnWidths(const QList<int> &widths, int avail);

// ---- inline

namespace detail {
// Whether a text starts with a key, comparing upper-cased texts (the
// user's locale) unless case-sensitive. The key is folded once. Upper-
// casing never shortens a text, so folding as many characters of the text
// as the folded key has is enough to compare; where those characters are
// plain ASCII and the locale upper-cases ASCII letters as ASCII does, they
// are compared one by one without making the upper-cased text.
class TPrefixMatcher {
public:
    TPrefixMatcher(const QString &key, bool caseSensitive);
    bool Matches(const QString &text) const
    {
        if (m_caseSensitive)
            return text.startsWith(m_folded);
        const qsizetype n = m_folded.size();
        if (3 * text.size() < n)
            return false;
        if (m_asciiFolds && text.size() >= n) {
            const QChar *t = text.constData();
            const QChar *k = m_folded.constData();
            qsizetype i = 0;
            for (; i < n; ++i) {
                const char16_t c = t[i].unicode();
                if (c >= 0x80)
                    break;
                if ((c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c) != k[i].unicode())
                    return false;
            }
            if (i == n)
                return true;
        }
        return Folded(text);
    }

private:
    bool Folded(const QString &text) const;
    QLocale m_locale;
    QString m_folded;
    bool m_caseSensitive;
    bool m_asciiFolds = false;
};
} // namespace detail

template <class TextAt> int FirstPrefixMatchOf(int count, TextAt textAt, const QString &key, bool caseSensitive)
{
    if (key.isEmpty())
        return -1;
    const detail::TPrefixMatcher matcher(key, caseSensitive);
    for (int i = 0; i < count; ++i)
        if (matcher.Matches(textAt(i)))
            return i;
    return -1;
}

} // namespace grid
