#include "grid/dropdown/KeySearch.h"

#include "platform/controls/Keys.h"

namespace grid {

namespace {

constexpr int kSearchTimeout = 500;

} // namespace

QChar SearchCharOfKey(quint16 key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == platform::VK_SPACE)
        return QChar(key);
    // The keypad's digit keys have codes of their own (they would read as
    // '`' and 'a' to 'i').
    if (key >= platform::VK_NUMPAD0 && key <= platform::VK_NUMPAD0 + 9)
        return QChar('0' + (key - platform::VK_NUMPAD0));
    return {};
}

TKeySearch::TKeySearch(QObject *owner) : FKeyTimer(new platform::TTimer(owner))
{
    FKeyTimer->SetEnabled(false);
    FKeyTimer->SetInterval(kSearchTimeout);
    FKeyTimer->OnTimer = [this](platform::TObject *) { KeyTimerTick(); };
}

bool TKeySearch::AddKey(quint16 key)
{
    const QChar ch = SearchCharOfKey(key);
    if (ch.isNull())
        return false;
    FCurSearch += ch;
    FKeyTimer->SetEnabled(true);
    return true;
}

void TKeySearch::KeyTimerTick()
{
    FKeyTimer->SetEnabled(false);
    FCurSearch.clear();
}

} // namespace grid
