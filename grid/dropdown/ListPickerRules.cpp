#include "grid/dropdown/ListPickerRules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace grid {

namespace detail {

TPrefixMatcher::TPrefixMatcher(const QString &key, bool caseSensitive)
    : m_folded(caseSensitive ? key : m_locale.toUpper(key)), m_caseSensitive(caseSensitive)
{
    static const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Every other ASCII character upper-cases to itself in any locale.
    m_asciiFolds = !caseSensitive && m_locale.toUpper(lower) == upper;
}

bool TPrefixMatcher::Folded(const QString &text) const
{
    // Upper-casing one character gives at most three: a text that short
    // cannot reach the key's length.
    if (3 * text.size() < m_folded.size())
        return false;
    return m_locale.toUpper(text.left(m_folded.size())).startsWith(m_folded);
}

} // namespace detail

int FirstPrefixMatch(const QStringList &texts, const QString &key, bool caseSensitive)
{
    return FirstPrefixMatchOf(int(texts.size()), [&texts](int i) -> const QString & { return texts.at(i); }, key,
                              caseSensitive);
}

TTypeAhead CompleteTyping(const QString &current, int caret, const QStringList &entries, bool matchCase)
{
    // The most characters taken from the entry after the typed ones.
    constexpr int kMaxCompletion = 255;
    TTypeAhead result;
    const QString typed = current.left(caret);
    result.Typed = int(typed.size());
    result.Entry = FirstPrefixMatch(entries, typed, matchCase);
    if (result.Entry >= 0) {
        result.Text = typed + entries.at(result.Entry).mid(typed.size(), kMaxCompletion);
        result.Changes = true;
    } else if (!typed.isEmpty()) {
        result.Text = typed;
        result.Changes = true;
    }
    return result;
}

int PagedIndex(int current, int count, bool forward, int page)
{
    if (count <= 0)
        return -1;
    if (current < 0)
        return 0;
    return forward ? std::min(current + page, count - 1) : std::max(current - page, 0);
}

int WholeRowsHeight(int height, int fixedPart, int rowHeight)
{
    const int row = std::max(rowHeight, 1);
    return fixedPart + (height - fixedPart) / row * row;
}

QList<int> FitColumnWidths(const QList<int> &widths, int avail)
{
    qint64 total = 1;
    for (int w : widths)
        total += w;
    const double ratio = double(avail) / double(total);
    double carry = 0.0;
    QList<int> result;
    result.reserve(widths.size());
    for (int w : widths) {
        const double exact = ratio * w + carry;
        // nearbyint rounds in the default mode: a tie goes to the even one.
        const int rounded = int(std::nearbyint(ratio * w));
        carry = exact - rounded;
        if (carry > 1.0) {
            result.append(rounded + 1);
            carry -= 1.0;
        } else {
            result.append(rounded);
        }
    }
    return result;
}

} // namespace grid
