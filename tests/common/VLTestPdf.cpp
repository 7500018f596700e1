/*
 * Runs poppler's command-line tools and turns their output into Qt values. One runner starts each
 * tool, waits for it and records the test failure if it goes wrong, so its callers only hand back
 * an empty value. Text, page data and words are read from standard output, the last two by regular
 * expressions, while a page picture comes back through a file in a temporary folder.
 */
#include "VLTestPdf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs a tool with an argument list (never a shell) and gives its standard output.
bool run(const QString& program, const QStringList& args, QByteArray& out)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString() << " cannot be started (is poppler-utils installed?)";
        return false;
    }
    // Closing the input gives a tool that reads it an end of file instead of a wait that lasts
    // until the time-out.
    p.closeWriteChannel();
    // A time-out of two minutes, a crash and a non-zero exit code all count as failure, and out
    // then keeps what the caller put in it.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString() << " failed: "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    out = p.readAllStandardOutput();
    return true;
}

QString unescape(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and replacing "&amp;"
    // first would turn it into "<".
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

QString VLTest_PdfText(const QString& pdf, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    QByteArray out;
    return run(QStringLiteral("pdftotext"), args, out) ? QString::fromUtf8(out) : QString();
}

TVLPdfInfo VLTest_PdfInfo(const QString& pdf)
{
    TVLPdfInfo info;
    QByteArray out;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, out))
        return info;
    const QString text = QString::fromUtf8(out);
    // The multiline option lets ^ match at the start of each line, since the fields stand in the
    // middle of the output. A field that is not found keeps its default.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    if (const auto m = pages.match(text); m.hasMatch())
        info.Pages = m.captured(1).toInt();
    if (const auto m = size.match(text); m.hasMatch())
        info.PageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return info;
}

QList<TVLPdfWord> VLTest_PdfWords(const QString& pdf)
{
    QList<TVLPdfWord> words;
    QByteArray out;
    if (!run(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}, out))
        return words;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
                       "([^<]*)</word>"));
    int page = 0;
    auto it = tag.globalMatch(QString::fromUtf8(out));
    while (it.hasNext()) {
        const auto m = it.next();
        // The pattern matches page tags as well as words, in document order, so counting the page
        // tags passed so far gives each word its page.
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        TVLPdfWord w;
        w.Page = page;
        w.Text = unescape(m.captured(5));
        w.Box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.append(w);
    }
    return words;
}

QImage VLTest_PdfPage(const QString& pdf, int page, int dpi)
{
    // The folder is deleted when the function returns, by which time the picture has been loaded
    // into memory. With -singlefile the tool adds no page number to the name, so the result is
    // exactly base plus ".png".
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QByteArray out;
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
              QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
              base},
             out))
        return QImage();
    QImage image(base + QStringLiteral(".png"));
    if (image.isNull())
        ADD_FAILURE() << "pdftoppm gave no page " << page << " of " << pdf.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}
