/*
 * Keeps text and object pairs in one list, and orders and searches them only through Compare, so
 * Sort, Find and the name lookups share one case rule. Each mutator ends in Changed, which fires
 * OnChange or, inside an update, only records that something changed. Bulk writers run in Batch so
 * they fire it once. Sorted lists put each added text at the position that Find's binary search
 * returns.
 */
#include "StringList.h"

#include "Collections.h"

#include <algorithm>

namespace platform {

namespace {

bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

} // namespace

int TStringList::Compare(const QString &a, const QString &b) const
{
    // The case-folded comparison comes first, and only a tie falls through to code units, so
    // "Apple" (0x41) sorts right before "apple" (0x61).
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0 || !m_caseSensitive)
        return folded;
    return QString::compare(a, b, Qt::CaseSensitive);
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
}

void TStringList::CheckUnsorted() const
{
    if (m_sorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
}

void TStringList::Changed()
{
    // EndUpdate calls Changed again once the count reaches zero.
    if (m_updateCount > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}

const QString &TStringList::Strings(int index) const
{
    CheckIndex(index);
    return m_items[index].text;
}

void TStringList::SetStrings(int index, const QString &text)
{
    CheckUnsorted();
    CheckIndex(index);
    m_items[index].text = text;
    Changed();
}

TObject *TStringList::Objects(int index) const
{
    CheckIndex(index);
    return m_items[index].object;
}

void TStringList::SetObjects(int index, TObject *object)
{
    CheckIndex(index);
    m_items[index].object = object;
    Changed();
}

int TStringList::AddObject(const QString &text, TObject *object)
{
    int index = Count();
    // Find sets index to the first place not before the text, even when the text is absent, so a
    // dupAccept duplicate goes before its equals; unsorted lists append.
    if (m_sorted && Find(text, index)) {
        if (m_duplicates == dupIgnore)
            return index;
        if (m_duplicates == dupError)
            throw EListError(QStringLiteral("List does not allow duplicates"));
    }
    m_items.insert(index, TItem{text, object});
    Changed();
    return index;
}

void TStringList::Insert(int index, const QString &text, TObject *object)
{
    CheckUnsorted();
    if (index < 0 || index > Count())
        ListIndexError(index);
    m_items.insert(index, TItem{text, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    m_items.removeAt(index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no OnChange.
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Changed();
}

int TStringList::IndexOf(const QString &text) const
{
    int index = -1;
    // Sorted lists use the binary search; the others scan in order for the first match.
    if (m_sorted)
        return Find(text, index) ? index : -1;
    for (int i = 0; i < Count(); ++i)
        if (Compare(m_items[i].text, text) == 0)
            return i;
    return -1;
}

bool TStringList::Find(const QString &text, int &index) const
{
    // Unsorted lists use IndexOf, which calls Find only for sorted ones, so the two never recurse.
    if (!m_sorted) {
        index = IndexOf(text);
        return index >= 0;
    }
    // The first position whose text does not order before Text.
    int low = 0;
    int high = Count();
    // For a, c, c, d and "c" the bounds close on 1, the first c; for "b" they also close on 1, and
    // the check below answers false.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (Compare(m_items[mid].text, text) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    index = low;
    return low < Count() && Compare(m_items[low].text, text) == 0;
}

void TStringList::SortItems()
{
    // Stable, so texts that compare equal keep their order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const TItem &a, const TItem &b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::Sort()
{
    if (Count() < 2)
        return;
    SortItems();
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (value == m_sorted)
        return;
    if (value)
        Sort();
    m_sorted = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == m_caseSensitive)
        return;
    m_caseSensitive = value;
    // A sorted list is reordered, since its old order may not hold under the new rule.
    if (m_sorted)
        Sort();
}

QString TStringList::Text() const
{
    QString result;
    for (const TItem &item : m_items) {
        result += item.text;
        result += QStringLiteral("\r\n");
    }
    return result;
}

void TStringList::SetText(const QString &text)
{
    // One OnChange for the whole replacement.
    Batch([&] { ReplaceWithLines(text); });
}

void TStringList::ReplaceWithLines(const QString &text)
{
    Clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        Add(text.mid(start, i - start));
        // CR LF is one break: the LF is skipped, so no empty line follows.
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A trailing break adds no line, as start then equals n.
    if (start < n)
        Add(text.mid(start));
}

QString TStringList::CommaText() const
{
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString &item = m_items[i].text;
        if (i > 0)
            result += u',';
        // Quoted items double each quote inside, so a"b is written "a""b".
        const bool quote = item.isEmpty() ||
                           std::any_of(item.begin(), item.end(), [](QChar c) { return IsBlank(c) || c == u',' || c == u'"'; });
        if (!quote) {
            result += item;
            continue;
        }
        result += u'"';
        for (QChar c : item) {
            if (c == u'"')
                result += u'"';
            result += c;
        }
        result += u'"';
    }
    return result;
}

void TStringList::SetCommaText(const QString &text)
{
    Batch([&] { ReplaceWithCommaText(text); });
}

void TStringList::ReplaceWithCommaText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // A lone quote closes the item and a doubled one adds a quote; without a closing quote the
        // item runs to the end.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // For a b,c this gives a, b and c.
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !IsBlank(text[i]))
                ++i;
            item = text.mid(start, i - start);
        }
        Add(item);
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            // As in "a,", whose loop would otherwise end without the empty item.
            if (i == n)
                Add(QString());
        }
    }
}

QString TStringList::Names(int index) const
{
    const QString &line = Strings(index);
    // The name is the text before the first "=", so for a=b=c it is a and the value is b=c.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq);
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString &line = Strings(index);
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const qsizetype eq = m_items[i].text.indexOf(u'=');
        // Lines without "=" never match, even an empty name.
        if (eq >= 0 && Compare(m_items[i].text.left(eq), name) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Values(const QString &name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TStringList::SetValues(const QString &name, const QString &value)
{
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const QString line = name + u'=' + value;
    if (index < 0) {
        Add(line);
    } else if (m_sorted) {
        // The line's place may change with its text.
        Batch([&] {
            Delete(index);
            Add(line);
        });
    } else {
        SetStrings(index, line);
    }
}

void TStringList::BeginUpdate()
{
    // Only the outermost BeginUpdate clears the flag, so nested changes are all reported by the
    // last EndUpdate.
    if (m_updateCount++ == 0)
        m_changedInUpdate = false;
}

void TStringList::EndUpdate()
{
    // An unmatched EndUpdate is ignored, so the count never goes negative.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        Changed();
    }
}

void TStringList::Batch(const std::function<void()> &work)
{
    BeginUpdate();
    // When Work raises, EndUpdate still runs, balancing the count and firing any pending OnChange
    // before the exception goes on.
    try {
        work();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const TStringList *>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Self-assignment does nothing, as the Clear below would empty both lists.
    if (other == this)
        return;
    const QList<TItem> items = other->m_items; // Source may change in OnChange
    Batch([&] {
        // AddObject applies this list's Sorted and Duplicates rules to the copied texts.
        Clear();
        for (const TItem &item : items)
            AddObject(item.text, item.object);
    });
}

} // namespace platform
