#pragma once
// The character and paste rules of the grid's text editor, per editor
// kind (QtCore only, so the whole table is tested without a widget).
//
// TypedChar decides one typed character against the editor's text, caret
// and selection: accepted (possibly changed: upper or lower case), refused
// with a beep, or refused silently. The separators come from the caller
// (the user's regional settings). PastedText decides a whole pasted text
// the same way: the text the editor would hold after the paste is
// accepted, changed (case kinds) or refused whole.

#include "grid/core/GridTypes.h"

#include <QChar>
#include <QString>

namespace grid {

enum TCharVerdict { cvAccept, cvBeep, cvIgnore };

struct TEditCharState {
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    // edValidChars: the characters allowed (empty: none but Backspace and
    // Enter).
    QString ValidChars;
    // Ctrl is held (Ctrl shortcuts of the float kinds pass).
    bool Ctrl = false;
};

// Whether the kind is served by the grid's text editor.
bool IsTextEditorKind(TEditorType kind);

// The verdict on Ch; on cvAccept Ch may have been changed (case kinds).
TCharVerdict TypedChar(TEditorType kind, const TEditCharState &state, QChar &ch);

// The text after typing an accepted character into edMixedCase: every
// word starts upper case.
QString MixedCaseText(const QString &text);

// Whether NewText (the editor's text with the paste in it) may stand for
// the kind; Accepted may differ from NewText for the case kinds.
bool PastedText(TEditorType kind, const QString &newText, const QString &validChars, QString &accepted);

} // namespace grid
