/*
 * Records each box shown and matches it by kind against the oldest queued answer.
 */
#include "scripted_dialogs.h"

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

ScriptedDialogs::Answer ScriptedDialogs::take(const QString& kind, const QString& title, const QString& text,
                                              const QString& prefill)
{
    boxes.append(Box{kind, title, text, prefill, {}, false});
    if (answers_.isEmpty() || answers_.first().kind != kind) {
        // A mismatched answer stays queued and still counts in pending(); the caller gets No or
        // Cancel.
        unexpected << kind + ": " + text;
        return Answer{kind, false, std::nullopt};
    }
    return answers_.takeFirst();
}
