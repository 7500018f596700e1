#!/bin/sh
# Stands in for the outside handheld reader in the handheld transfer tests: notes its
# arguments and how many entries its target folder held, copies the fixture files into
# that folder (its first argument), and ends with the exit code asked for, or crashes.
{
    for a in "$@"; do printf '%s\n' "$a"; done
    printf 'entries=%s\n' "$(ls -A "$1" 2>/dev/null | wc -l)"
} > "$FAKE_READER_ARGS"
if [ -n "$FAKE_READER_FIXTURES" ]; then
    cp "$FAKE_READER_FIXTURES"/* "$1"
fi
if [ -n "$FAKE_READER_DELAY" ]; then
    sleep "$FAKE_READER_DELAY"
fi
if [ "$FAKE_READER_CRASH" = 1 ]; then
    kill -SEGV $$
fi
exit "${FAKE_READER_CODE:-0}"
