#pragma once
// A scripted message-dialog service for window tests: records every box the
// program shows and answers from a queue (OK when the queue is empty).

#include "platform/controls/Dialogs.h"

#include <QString>

#include <deque>
#include <vector>

namespace testsupport {

struct DialogCall {
    QString text;
    platform::TMsgDlgType type;
    platform::TMsgDlgButtons buttons;
};

class DialogRecorder {
protected:
    std::vector<DialogCall> calls;
    std::deque<int> answers;

private:
    platform::ScopedMessageDialogService m_scoped{
        [this](const QString &text, platform::TMsgDlgType type, platform::TMsgDlgButtons buttons) {
            calls.push_back({text, type, buttons});
            if (answers.empty())
                return static_cast<int>(platform::mrOk);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }};
};

} // namespace testsupport
