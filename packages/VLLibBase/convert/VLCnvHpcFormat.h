// The Hydra exchange file that the exports of both families write: the keyword header
// from "#HYDRA-MESSDATEN" to "#DATEN:" and the table of columns of exactly 10
// characters (right-aligned, cut to their first 10 characters, no separator), numbers
// with 3 decimals and a decimal point whatever the regional settings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "VLDateTime.h"

constexpr int HPC_COLUMN_WIDTH = 10;

// A column text fitted into its 10 characters.
QString HPC_Column(const QString& AText);
// A text between double quotes.
QString HPC_Quoted(const QString& AText);
// The first 8 characters of an 8-bit text of the device (alias name or unit) in double
// quotes: the two quotes keep the column at its 10 characters.
QString HPC_QuotedAlias(const QByteArray& AText);
// A number: fixed-point, 3 decimals, 10 significant digits, ".".
QString HPC_Number(double AValue);
// The columns as the file holds them.
QByteArray HPC_NumberColumn(double AValue);
QByteArray HPC_BlankColumn();
// The minutes of the time column: from the first record of the data file to the
// record, negative for an older record.
double HPC_Minutes(quint32 ATime, qint32 AFirst);

// The lines of the header: names as the device file holds them, the test start (as
// shown) and the three column lines (parameters, units, rest values) already fitted.
QStringList HPC_Header(const QString& ATestSite, const QString& AMeasPoint, TDateTime ATestStart,
                       const QString& AParams, const QString& AUnits, const QString& ARests);
