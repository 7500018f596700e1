// Overview and graph settings stored in the simulated logger.
#include "LoggerSimSettings.h"

namespace LoggerSim {

namespace {

// Gives the page number in the first payload byte, or -1 for an empty payload or a number not
// below DESKTOP_TABS. The cast to uint8_t keeps bytes from 0x80 up from turning into negative
// indexes where char is signed.
int TabOf(const QByteArray& APayload)
{
    return !APayload.isEmpty() && uint8_t(APayload[0]) < DESKTOP_TABS ? uint8_t(APayload[0]) : -1;
}

TAnswer ReadTab(uint8_t ACommand, const std::array<QByteArray, DESKTOP_TABS>& AStore, const QByteArray& APayload)
{
    const int t = TabOf(APayload);
    if (t < 0 || AStore[t].isEmpty())
        return TAnswer::Nak();
    return TAnswer::Packet(ACommand, AStore[t]);
}

// A page write is the page number, a zero byte and the 24 elements of 24 bytes.
bool WriteTab(std::array<QByteArray, DESKTOP_TABS>& AStore, const QByteArray& APayload)
{
    const int t = TabOf(APayload);
    // The two header bytes count towards the length, so mid() below yields a full page. A short
    // write leaves the stored page as it was, and bytes after the page are dropped.
    if (t < 0 || APayload.size() < 2 + DESKTOP_TAB_SIZE)
        return false;
    AStore[t] = APayload.mid(2, DESKTOP_TAB_SIZE);
    return true;
}

}  // namespace

// The result says whether the command belongs here, not whether it succeeded: a refused request
// also returns true, with Nak in AAnswer. On false AAnswer is untouched.
bool HandleSettings(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    switch (ACommand) {
    case WDCB_DESKTOP_READ:
        AAnswer = ReadTab(ACommand, AModel.Desktop, APayload);
        return true;
    case WDCB_DESKTOP_COLOR_READ:
        AAnswer = ReadTab(ACommand, AModel.DesktopColor, APayload);
        return true;
    case WDCB_DESKTOP_WRITE:
        AAnswer = TAnswer::AckOrNak(WriteTab(AModel.Desktop, APayload));
        return true;
    case WDCB_DESKTOP_COLOR_WRITE:
        AAnswer = TAnswer::AckOrNak(WriteTab(AModel.DesktopColor, APayload));
        return true;
    case WDCB_DESKTOPMAIN_READ:
        AAnswer = AModel.DesktopMain.isEmpty() ? TAnswer::Nak() : TAnswer::Packet(ACommand, AModel.DesktopMain);
        return true;
    case WDCB_DESKTOPMAIN_WRITE:
        if (APayload.size() < DESKTOPMAIN_SIZE) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        AModel.DesktopMain = APayload.left(DESKTOPMAIN_SIZE);
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_GRAPHIC_READ:
        // Unlike the pages, the graph list has no size check: an empty one is sent as an empty
        // packet.
        AAnswer = TAnswer::Packet(ACommand, AModel.Graphic);
        return true;
    case WDCB_GRAPHIC_WRITE:
        AModel.Graphic = APayload;
        AAnswer = TAnswer::Ack();
        return true;
    default:
        return false;
    }
}

}  // namespace LoggerSim
