/*
 * Looks up KEY=VALUE arguments and splits command texts into arguments. The lookups by key all go
 * through valueOf, which strips quotes, compares the key and returns the value; Value searches
 * from the end and Values from the start. IsAdmin and TraceLevel build on these two.
 */
#include "VLCommandLine.h"

#include <QCoreApplication>

namespace {
// The value of an argument when it carries the key; none otherwise.
std::optional<QString> valueOf(const QString& argument, QStringView key)
{
    // Quotes are removed here around the whole argument and below around the value, so "PORT=5000"
    // in quotes and PORT="5000" both give 5000.
    const QString arg = VLUnquote(argument);
    // The equals sign must follow the key directly, so PORT does not match PORTS=1. The length
    // test comes first to keep at() in range; "PORT=" passes it and gives an empty value, which is
    // not the same as none.
    if (key.isEmpty() || arg.size() <= key.size() || arg.at(key.size()) != u'=')
        return std::nullopt;
    if (QStringView(arg).left(key.size()).compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return VLUnquote(arg.mid(key.size() + 1));
}
}  // namespace

TVLCommandLine::TVLCommandLine(const QStringList& arguments) : fArguments(arguments) {}

TVLCommandLine TVLCommandLine::OfApplication()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return TVLCommandLine(args);
}

QString TVLCommandLine::ParametersText() const
{
    QString text;
    for (const QString& a : fArguments)
        text += a + u' ';
    return text;
}

std::optional<QString> TVLCommandLine::Value(QStringView key) const
{
    // Searching backwards makes the last argument of a key win.
    for (qsizetype i = fArguments.size() - 1; i >= 0; --i)
        if (auto v = valueOf(fArguments.at(i), key))
            return v;
    return std::nullopt;
}

QString TVLCommandLine::ValueOr(QStringView key, const QString& def) const
{
    return Value(key).value_or(def);
}

QStringList TVLCommandLine::Values(QStringView key) const
{
    QStringList values;
    for (const QString& a : fArguments)
        if (auto v = valueOf(a, key))
            values.append(*v);
    return values;
}

QList<std::pair<QString, QString>> TVLCommandLine::Keys() const
{
    QList<std::pair<QString, QString>> keys;
    for (const QString& a : fArguments) {
        const QString arg = VLUnquote(a);
        const qsizetype eq = arg.indexOf(u'=');
        // An argument that starts with the equals sign has no key and is left out too.
        if (eq > 0)
            keys.append({arg.left(eq).toUpper(), VLUnquote(arg.mid(eq + 1))});
    }
    return keys;
}

bool TVLCommandLine::IsAdmin() const
{
    const auto admin = Value(u"ADMIN");
    return admin && admin->toUpper() == QLatin1String("TRUE");
}

int TVLCommandLine::TraceLevel() const
{
    int level = 0;
    for (const QString& v : Values(u"TRACE")) {
        bool ok = false;
        const int n = v.toInt(&ok, 10);
        // TRACE=3 followed by TRACE=abc or TRACE=0 keeps level 3.
        if (ok && n >= 1)
            level = n;
    }
    return level;
}

QString VLUnquote(const QString& text)
{
    // The length test leaves a lone quote character as it is. Only one pair is removed.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QStringList VLSplitCommandLine(const QString& text)
{
    QStringList args;
    QString current;
    bool quoted = false;
    // Tells an argument that has begun from a gap between arguments, so a pair of quotes with
    // nothing inside gives an empty argument while a run of blanks gives none.
    bool any = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (any)
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last argument has no blank after it. With an unclosed quote it runs to the end of the
    // text, blanks included.
    if (any)
        args.append(current);
    return args;
}
