// The command line of every program of the suite: the arguments as the system hands
// them over (one per key, already split, never through a shell) read by key. A key is
// found without regard to case at the start of an argument ("admin=true" is ADMIN),
// the last argument of a key decides, and double quotes around a value are removed, so
// that a value written the old way, quoted, reads the same as one passed unquoted.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class TVLCommandLine {
public:
    TVLCommandLine() = default;
    // The arguments without the program name.
    explicit TVLCommandLine(const QStringList& arguments);
    // The running program's arguments (QCoreApplication::arguments() without the first).
    static TVLCommandLine OfApplication();

    const QStringList& Arguments() const { return fArguments; }
    bool IsEmpty() const { return fArguments.isEmpty(); }
    // Every argument followed by one blank, in order; empty without arguments. This is
    // how the programs write their command line into trace lines.
    QString ParametersText() const;

    // The value of the last argument that begins with key + "=", quotes removed; none
    // when no argument has the key.
    std::optional<QString> Value(QStringView key) const;
    QString ValueOr(QStringView key, const QString& def) const;
    bool Has(QStringView key) const { return Value(key).has_value(); }
    // The values of every argument of the key, in order.
    QStringList Values(QStringView key) const;

    // Every argument of the form KEY=VALUE as (KEY upper-cased, VALUE unquoted), in
    // order; arguments without "=" are left out.
    QList<std::pair<QString, QString>> Keys() const;

    // The two switches every program reads: the last ADMIN= says TRUE (in any case),
    // and the trace level of the last TRACE= with a decimal number of at least 1 (a
    // value that is no number, or below 1, is passed over; 0 without any).
    bool IsAdmin() const;
    int TraceLevel() const;

private:
    QStringList fArguments;
};

// A value or argument without the double quotes around it; anything else unchanged.
QString VLUnquote(const QString& text);
// Splits a command text at blanks outside double quotes and removes the quotes, as the
// system splits a command line into arguments ("IP=\"10.0.0.5\" PORT=5000" gives
// IP=10.0.0.5 and PORT=5000).
QStringList VLSplitCommandLine(const QString& text);
