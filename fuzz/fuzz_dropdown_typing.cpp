// The drop-down edit's typing rules on the in-memory edit: random settings,
// then a random run of characters, editing keys, pastes and selections.
// Nothing crashes, the caret and the selection stay inside the text, the
// length limit holds for whatever the rules write, and no swallowed change
// notification is left pending after a step.

#include "FuzzInput.h"

#include "grid/dropdown/DropDownTyping.h"

#include "platform/core/FormatSettings.h"

namespace {

// Reads the input byte by byte; 0 once it is used up.
struct Reader {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    QString Text(int maxLength)
    {
        static const char16_t alphabet[] = u"0123456789.,-;abcXYZ $kg\u00e9";
        const int length = Byte() % (maxLength + 1);
        QString text;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = Byte();
            text += b < 200 ? QChar(alphabet[b % (std::size(alphabet) - 1)]) : QChar(char16_t(b * 131));
        }
        return text;
    }
};

bool Inside(const grid::TDropDownEditState &s)
{
    return s.SelStart >= 0 && s.SelLength >= 0 && s.SelStart + s.SelLength <= s.Text.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Reader in{data, size};
    const std::uint8_t pick = in.Byte();
    const platform::ScopedFormatSettings separators(platform::FormatSettingsWithDecimal(pick & 1 ? u',' : u'.'));
    grid::TDropDownEditRules rules;
    rules.EditType = grid::TDropDownEditType(in.Byte() % (grid::etValidChars + 1));
    rules.Precision = qint16(int(in.Byte() % 6) - 1);
    rules.Signed = pick & 2;
    rules.AutoThousandSeparator = !(pick & 4);
    rules.ExcelStyleDecimalSeparator = pick & 8;
    rules.LengthLimit = qint16(in.Byte() % 6);
    rules.MaxLength = in.Byte() % 12;
    if (pick & 16)
        rules.Prefix = QStringLiteral("$");
    if (pick & 32)
        rules.Suffix = QStringLiteral(" kg");
    rules.ValidChars = QStringLiteral("0123abc");
    grid::TDropDownEditState state;
    state.Text = rules.Prefix + rules.Suffix;
    state.SelStart = int(rules.Prefix.size());
    int steps = 0;
    while (in.More() && ++steps < 200) {
        const grid::TDropDownEditState before = state;
        const std::uint8_t op = in.Byte();
        grid::TTypingAnswer answer;
        switch (op % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const QString typed = in.Text(1);
            const QChar ch = typed.isEmpty() ? QChar(8) : typed.at(0);
            answer = grid::TypeCharacter(rules, state, ch, {bool(op & 16), bool(op & 32)});
            break;
        }
        case 4: {
            static const quint16 keys[] = {grid::kKeyBack, grid::kKeyDelete, grid::kKeyLeft,
                                           grid::kKeyRight, grid::kKeyHome, grid::kKeyEnd};
            answer = grid::PressEditingKey(rules, state, keys[in.Byte() % 6], op & 16);
            break;
        }
        case 5: answer = grid::PasteText(rules, state, in.Text(8)); break;
        default: {
            const int length = int(state.Text.size());
            grid::TDropDownEditModel model(rules, state);
            model.SetSelection(in.Byte() % (length + 1), in.Byte() % (length + 1));
            answer.State = model.State();
            break;
        }
        }
        fuzz::check(Inside(answer.State));
        fuzz::check(!answer.State.BlockChange);
        if (rules.MaxLength > 0)
            fuzz::check(answer.State.Text.size() <= std::max<qsizetype>(rules.MaxLength, before.Text.size()));
        // The value read back as a number never fails.
        (void)grid::DisplayToFloat(rules, grid::ValueText(rules, answer.State.Text));
        state = answer.State;
    }
    return 0;
}
