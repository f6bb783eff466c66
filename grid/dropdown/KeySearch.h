#pragma once
// The incremental search of the list pickers (detail, image and colour):
// each key press adds its character to the text collected so far, which
// the picker looks up among its item captions; the text is cleared by a
// 500 ms key timer that the first key of a search switches on and later
// keys leave running (a running timer is not restarted), so a search ends
// 500 ms after its first key however many keys follow.
//
// A key adds the character its virtual-key code stands for: a letter key
// its upper-case letter, a digit key (or a digit of the numeric keypad) its
// digit, the space bar a blank. Keys that type none of these (Shift, the
// function keys, punctuation) are left out, so that a capital typed with
// Shift still finds its item.

#include "platform/controls/ExtCtrls.h"

#include <QString>

namespace grid {

// The character a key adds to a search; a null character for none.
QChar SearchCharOfKey(quint16 key);

class TKeySearch {
public:
    explicit TKeySearch(QObject *owner);

    // Adds the key's character (when it has one) and switches the timer
    // on; answers whether it added one.
    bool AddKey(quint16 key);
    // The text collected so far (upper case).
    const QString &Text() const { return FCurSearch; }
    // Switches the timer off and empties the text.
    void KeyTimerTick();
    platform::TTimer &KeyTimer() { return *FKeyTimer; }

private:
    platform::TTimer *FKeyTimer;
    QString FCurSearch;
};

} // namespace grid
