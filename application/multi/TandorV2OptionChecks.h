// What the channel and settings dialogs of the multi-channel logger program refuse:
// the analog inputs' median filter lengths, the target's address, port and serial
// number, and the packet size. Each gives the texts of its error boxes in order.
#pragma once

#include <QString>
#include <QStringList>

namespace TandorV2 {

inline constexpr char TextMedian[] =
    "Die Länge des Medianfilters kann 3,5,7,9,11,13 oder 15 betragen\r\nEine Länge von 0 schaltet den Filter aus.";
inline constexpr char TextBadIP[] = "Die IP-Adresse ist ungültig !";
inline constexpr char TextBadPort[] = "Die Port-Nummer ist ungültig ! \r\n(gültiger Bereich 1..65535)";
inline constexpr char TextBadSerial[] = "Seriennummer nur von 0 bis 4095 gültig !";
inline constexpr char TextBadPktSize[] = "Gültige Paketgröße von 128 bis 65535 !";

// 0 (off) or an odd length from 3 to 15.
bool MedianIsValid(int ALength);
// The address is checked before the port; the serial number on its own.
QStringList TargetErrors(const int (&AIP)[4], int APort, int ASerial);
bool PktSizeIsValid(int ASize);

}  // namespace TandorV2
