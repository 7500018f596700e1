// The values of one channel by raw word, computed once each: a plot that maps a million
// records through a channel's value chain meets the same few thousand words again and
// again. What is kept belongs to one state of the chain (a key of its settings) and is
// forgotten when the key changes.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

class TVLValueMemo {
public:
    // Keeps what is known when key is the key it was computed under; else forgets it.
    void Validate(const QByteArray& key);
    void Clear();

    // The value of raw: computed by compute(raw, invalid) the first time, then kept.
    template <class Compute>
    double Get(quint16 raw, bool& invalid, Compute&& compute)
    {
        if (fState.empty()) {
            fState.assign(WORDS, 0);
            fValue.assign(WORDS, 0.0);
        }
        quint8& state = fState[raw];
        if (state == 0) {
            bool inv = false;
            fValue[raw] = compute(raw, inv);
            state = inv ? 2 : 1;
        }
        invalid = state == 2;
        return fValue[raw];
    }

private:
    static constexpr int WORDS = 65536;
    QByteArray fKey;
    std::vector<quint8> fState;  // 0 not yet computed, 1 a value, 2 none
    std::vector<double> fValue;
};
