/*
 * Turns the bytes of whole files into text and turns text back into bytes. Both decoders first
 * look for a byte-order mark. For unmarked bytes, DecodeTextBytes goes straight to StringFromAnsi,
 * while DecodeTextFileBytes tries UTF-8 first and falls back only when that reading fails. The
 * readers pass ReadFileBytes output through one of these decoders, and LoadTextFileLines then
 * splits the text at line breaks. On the writing side, lines are joined with CR LF and encoded
 * according to TTextWriteEncoding, with a mark in front where the encoding calls for one.
 */
#include "platform/core/TextFile.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/HugePages.h"
#include "platform/core/SysUtils.h"

#include <QFile>
#include <QStringDecoder>

namespace platform {

namespace {

bool StartsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark)
{
    // Bytes shorter than the mark cannot start with it, and this check also keeps the loop below
    // from indexing past the end.
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // Stateless: each call decodes its bytes on their own, with nothing carried over from an
    // earlier call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The text after a byte-order mark; false without one.
bool DecodeMarked(const QByteArray &bytes, QString &text)
{
    const QByteArrayView view(bytes);
    // Each branch slices the mark off before decoding, so the mark never reaches the text.
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        text = Decode(QStringConverter::Utf8, view.sliced(3));
    else if (StartsWith(bytes, {0xFF, 0xFE}))
        text = Decode(QStringConverter::Utf16LE, view.sliced(2));
    else if (StartsWith(bytes, {0xFE, 0xFF}))
        text = Decode(QStringConverter::Utf16BE, view.sliced(2));
    else
        return false;
    return true;
}

} // namespace

QString DecodeTextBytes(const QByteArray &bytes)
{
    QString text;
    if (DecodeMarked(bytes, text))
        return text;
    return StringFromAnsi(bytes);
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // Each break ends the line before it. For example, "a\r\nb\n" gives "a" and "b": the
            // CR LF pair counts as one break, and the final LF leaves start equal to n. "a\n\nb"
            // gives "a", "" and "b".
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text after the last break with no break of its own becomes the last line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList LoadTextFileLines(const QString &fileName, qint64 maxBytes)
{
    return SplitTextLines(DecodeTextBytes(ReadFileBytes(fileName, maxBytes)));
}

bool HasByteOrderMark(const QByteArray &bytes)
{
    return StartsWith(bytes, {0xEF, 0xBB, 0xBF}) || StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF});
}

QString DecodeTextFileBytes(const QByteArray &bytes)
{
    QString text;
    if (DecodeMarked(bytes, text))
        return text;
    // One pass: the UTF-8 reading is kept unless it met a malformed sequence.
    // It goes straight into a text whose big blocks may take huge pages, so
    // that a big file's text is written with few page faults.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace is an upper bound on the UTF-16 units the decoder can write. The buffer is
    // allocated at that size without initialising it and is cut down to the written length
    // afterwards.
    text = QString(utf8.requiredSpace(bytes.size()), Qt::Uninitialized);
    AdviseHugePages(text.constData(), size_t(text.size()) * sizeof(QChar));
    const QChar *end = utf8.appendToBuffer(text.data(), QByteArrayView(bytes));
    // A single malformed sequence anywhere throws away the whole UTF-8 reading.
    if (utf8.hasError())
        return StringFromAnsi(bytes);
    // appendToBuffer returns the position just past the last unit written, so this distance is the
    // real length of the text.
    text.truncate(end - text.constData());
    return text;
}

QByteArray EncodeTextFile(const QString &text, TTextWriteEncoding encoding)
{
    switch (encoding) {
    case TTextWriteEncoding::System:
        return text.toUtf8();
    case TTextWriteEncoding::Utf8Mark:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TTextWriteEncoding::Utf16LEMark: {
        QByteArray out("\xFF\xFE");
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        out += QByteArray(encoder.encode(text));
        return out;
    }
    case TTextWriteEncoding::Oem:
        return OemFromString(text);
    }
    // Reached only for a value outside the named cases, which are then written as UTF-8.
    return text.toUtf8();
}

QByteArray EncodeTextFileLines(const QStringList &lines, TTextWriteEncoding encoding)
{
    // Each line is counted with two extra units for its CR LF, so the reservation fits exactly and
    // the appends never reallocate.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        // Every line, the last one included, gets CR LF. For example, ["a","b"] becomes
        // "a\r\nb\r\n", and an empty list yields empty text, which is just the mark for a marked
        // encoding.
        text += QLatin1String("\r\n");
    }
    return EncodeTextFile(text, encoding);
}

QString ReadTextFile(const QString &fileName, qint64 maxBytes)
{
    // Decodes with DecodeTextFileBytes, where LoadTextFileLines uses DecodeTextBytes.
    return DecodeTextFileBytes(ReadFileBytes(fileName, maxBytes));
}

} // namespace platform
