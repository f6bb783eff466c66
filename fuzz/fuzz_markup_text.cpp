// Markup text operations on arbitrary texts: no crash, no index out of
// range, and the invariants the grid relies on.

#include "FuzzInput.h"

#include "grid/markup/MarkupTags.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"

#include <cstdlib>

using fuzz::check;

// Splits the input into three texts (a markup text, a search term and a control value) and runs
// the grid's markup helpers over them, checking bounds and round trips with fuzz::check. The text
// goes through plain-text conversion, visible-to-raw index mapping, a tag-by-tag walk of its
// prepared form, highlighting, entity, wide-text and line-break encoding, and control edits. The
// control edits work on a copy, so every other step sees the unchanged input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList texts = fuzz::Texts(data, size, 3);
    const QString &text = texts.at(0);
    const QString &search = texts.at(1);
    const QString &value = texts.at(2);

    const QString plain = grid::MarkupToPlainText(text);
    check(plain.size() <= text.size() * 2);
    grid::StripMarkupTags(text);
    // The step 1 + size/8 keeps the probes to about nine at any length and runs two past the end:
    // a 40-character text probes 0, 6, 12 … 36, 42.
    for (int n = 0; n <= text.size() + 2; n += 1 + text.size() / 8) {
        const int raw = grid::VisibleToRawIndex(text, n);
        check(raw >= 0 && raw <= text.size() + 1);
    }

    // Walking a prepared text tag by tag always moves forward and stays inside.
    const QString prepared = grid::PrepareMarkupText(text);
    // A plain character advances by one and a tag by its checked Length of at least one, so the
    // walk always ends.
    for (qsizetype i = 0; i < prepared.size();) {
        if (prepared.at(i) != u'<') {
            ++i;
            continue;
        }
        const grid::TMarkupTag tag = grid::ReadMarkupTag(prepared, i);
        check(tag.Length >= 1 && tag.Length <= prepared.size() - i);
        // Once a tag reports DropsRest, the walk stops and nothing after it is read as a tag.
        if (tag.DropsRest)
            break;
        QString attribute;
        grid::MarkupTagAttribute(tag.Text, QStringLiteral("SRC"), true, attribute);
        int points = 0;
        if (grid::MarkupFontSize(tag.Text, points))
            check(points > 0 && points <= grid::kMaxMarkupFontSize);
        i += tag.Length;
    }
    grid::DecodeMarkupRunEntities(text);

    for (bool caseSensitive : {true, false}) {
        const QString marked = grid::HiLightMarkup(text, search, QStringLiteral("hi"), caseSensitive);
        const QString unmarked = grid::UnHiLightMarkup(marked, QStringLiteral("hi"));
        // Without tags or entities of its own a text comes back unchanged.
        if (!text.contains(u'<') && !text.contains(u'>') && !text.contains(u'&'))
            check(unmarked == text);
    }

    for (bool all : {false, true})
        check(grid::DecodeHTMLEntities(grid::EncodeHTMLEntities(text, all), all) == text);
    check(grid::DecodeWideCellText(grid::EncodeWideCellText(text)) == text);
    if (!text.contains(QChar(9)) && !text.contains(QChar(8)) && !text.contains(QChar(1))) {
        QString breaks = text;
        // Both replacements bring every break to CR LF: "a\rb\r\nc" becomes "a\r\nb\r\nc", while a
        // lone LF stays as it is.
        breaks.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        breaks.replace(u'\r', QLatin1String("\r\n"));
        const QString encoded = grid::EncodeCellLineBreaks(text);
        check(!encoded.contains(u'\r') && !encoded.contains(u'\n'));
        check(grid::DecodeCellLineBreaks(encoded, true) == breaks || !text.contains(u'\r'));
        if (!text.contains(u'\r'))
            check(grid::DecodeCellLineBreaks(encoded, true) == text);
    }

    QString controls = text;
    if (grid::HasMarkupControl(controls)) {
        const QString id = grid::GetNextMarkupEditControl(controls, QString());
        // The value is read back only when the set succeeded.
        if (grid::SetMarkupControlValue(controls, id, value)) {
            QString read;
            check(grid::GetMarkupControlValue(controls, id, read));
        }
        grid::UncheckMarkupRadios(controls);
        grid::GetMarkupControlMaxLen(controls, id);
    }
    return 0;
}
