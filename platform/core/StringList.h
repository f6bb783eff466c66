#pragma once
// The string list: texts with one object reference each, optionally kept
// sorted, with its comma-text and name=value forms and a change event.
//
// - Objects are references: the list never frees them.
// - Comparisons follow `CaseSensitive` (off by default): off, letters
//   compare without case; on, texts that differ only in case order by their
//   code units ("Apple" before "apple"). No locale takes part.
// - While `Sorted` is on the list stays in that order: `Add` puts a text at
//   its place, `Insert` and writing `Strings` raise EListError "Operation not
//   allowed on sorted list", and `Duplicates` decides about a text already
//   present (dupIgnore: not added, the existing index answered; dupError:
//   EListError "List does not allow duplicates"; dupAccept: added).
// - Indexes out of range raise EListError "List index out of bounds (<i>)".
// - `OnChange` fires after each change, once for a bulk change (text
//   assignment, `Assign`, `Sort`), and not at all between `BeginUpdate` and
//   `EndUpdate`; the outermost `EndUpdate` fires it once when anything
//   changed meanwhile.

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TPersistent {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString &text);
    TObject *Objects(int index) const;
    void SetObjects(int index, TObject *object);

    // Index of the new (or, with dupIgnore, the existing) text.
    int Add(const QString &text) { return AddObject(text, nullptr); }
    int AddObject(const QString &text, TObject *object);
    // Index may be Count (append).
    void Insert(int index, const QString &text, TObject *object = nullptr);
    void Delete(int index);
    void Clear();

    // First index of a text equal to Text, -1 when none.
    int IndexOf(const QString &text) const;
    // Sorted lists: whether the text is present, with Index its position or
    // the place where it would go. Unsorted lists search in order.
    bool Find(const QString &text, int &index) const;

    bool Sorted() const { return m_sorted; }
    // Switching it on sorts the list.
    void SetSorted(bool value);
    void Sort();
    TDuplicates Duplicates() const { return m_duplicates; }
    void SetDuplicates(TDuplicates value) { m_duplicates = value; }
    bool CaseSensitive() const { return m_caseSensitive; }
    // A sorted list is sorted again under the new rule.
    void SetCaseSensitive(bool value);

    // The lines, each followed by CR LF. Writing splits at CR LF, CR or LF;
    // a last line break adds no empty line. Objects are dropped.
    QString Text() const;
    void SetText(const QString &text);

    // Comma text. Reading: items are separated by commas and by blanks
    // (characters up to U+0020) around them; an item in double quotes may
    // hold anything, a doubled quote standing for one; an unquoted item runs
    // to the next comma or blank; a comma with nothing after it ends in an
    // empty item. Writing: the items joined by ",", each one that is empty
    // or holds a blank, a comma or a double quote put in double quotes.
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // name=value lines: the name is the text before the first "=" (empty
    // without one), the value the text after it.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    int IndexOfName(const QString &name) const;
    // Empty when no line has that name.
    QString Values(const QString &name) const;
    // Replaces the value of the first line with that name, or adds a line;
    // an empty value deletes the line.
    void SetValues(const QString &name, const QString &value);

    void BeginUpdate();
    void EndUpdate();

    TNotifyEvent OnChange;

    // From another string list: texts, objects, and the sorting settings
    // stay this list's own (a sorted list sorts the copied texts).
    void Assign(const TPersistent *source) override;

protected:
    virtual void Changed();

private:
    struct TItem {
        QString text;
        TObject *object = nullptr;
    };
    int Compare(const QString &a, const QString &b) const;
    void CheckIndex(int index) const;
    void CheckUnsorted() const;
    void SortItems();
    // Runs Work inside BeginUpdate/EndUpdate, also when it raises.
    void Batch(const std::function<void()> &work);
    void ReplaceWithLines(const QString &text);
    void ReplaceWithCommaText(const QString &text);

    QList<TItem> m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    TDuplicates m_duplicates = dupIgnore;
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
};

// Whether the list holds exactly these strings, in this order.
inline bool operator==(const TStringList &list, const QStringList &strings)
{
    if (list.Count() != strings.size())
        return false;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Strings(i) != strings[i])
            return false;
    return true;
}

} // namespace platform
