/*
 * Builds the text pieces of the Hydra file: fitted columns, quoted names, numbers, the time value
 * and the header lines. Numbers are formatted first, then fitted to the column width and last
 * converted to 8-bit text, so data rows and header columns share one width.
 */
#include "VLCnvHpcFormat.h"

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFloatFormat.h"
#include "VLString.h"

QString HPC_Column(const QString& AText)
{
    return STR_Align(AText, ALIGN_RIGHT, HPC_COLUMN_WIDTH, QStringLiteral(" "));
}

QString HPC_Quoted(const QString& AText)
{
    return u'"' + AText + u'"';
}

QString HPC_QuotedAlias(const QByteArray& AText)
{
    // The cut comes before the quoting, otherwise a long alias would lose its closing quote: 12
    // characters become 8 plus 2 quotes.
    return HPC_Quoted(CP_ToUnicode(AText.left(HPC_COLUMN_WIDTH - 2)));
}

QString HPC_Number(double AValue)
{
    // The format forces its decimal point whatever the regional settings say.
    return STR_CommaToPoint(FloatToStrF(AValue, ffFixed, 10, 3));
}

QByteArray HPC_NumberColumn(double AValue)
{
    return CP_FromUnicode(HPC_Column(HPC_Number(AValue)));
}

QByteArray HPC_BlankColumn()
{
    return QByteArray(HPC_COLUMN_WIDTH, ' ');
}

double HPC_Minutes(quint32 ATime, qint32 AFirst)
{
    // The top bit of the time is masked off, and 64-bit operands keep an older record from
    // wrapping around: with a first time of 1000, 1090 gives 1.5 and 970 gives -0.5.
    return double(qint64(ATime & 0x7FFFFFFFu) - qint64(AFirst)) / 60.0;
}

QStringList HPC_Header(const QString& ATestSite, const QString& AMeasPoint, TDateTime ATestStart,
                       const QString& AParams, const QString& AUnits, const QString& ARests)
{
    // Each keyword between the first and last line is followed by exactly one value line, so the
    // project number keeps an empty one.
    return {QStringLiteral("#HYDRA-MESSDATEN"),
            QStringLiteral("#PROJEKTNAME:"),
            ATestSite,
            QStringLiteral("#PROJEKTNUMMER:"),
            QString(),
            QStringLiteral("#MESSTELLENBEZEICHNUNG:"),
            AMeasPoint,
            QStringLiteral("#DATUMTESTBEGINN:"),
            FormatDateTime(QStringLiteral("dd.mm.yyyy"), ATestStart),
            QStringLiteral("#ZEITTESTBEGINN:"),
            FormatDateTime(QStringLiteral("hh:nn:ss"), ATestStart),
            QStringLiteral("#MESSPARAMETER:"),
            AParams,
            QStringLiteral("#EINHEITEN:"),
            AUnits,
            QStringLiteral("#RUHEWERTE:"),
            ARests,
            QStringLiteral("#DATEN:")};
}
