// The overview-desktop requests the program builds itself: one page's elements, one
// page's colours, and the names and visibility of all pages. Every byte a value does not
// cover is 0; a free slot (group 0) goes out as a cleared one: no element, the default
// colours. Texts are Windows-1252, cut to their field and zero-filled.
#pragma once

class TVLDesktopWDL;
class TVLPktOUT;

namespace TandorV2 {

// Payload sizes of the three requests.
constexpr int DesktopPageSize = 578;
constexpr int DesktopMainSize = 200;

// One page (0..7) with its 24 element slots; false, with the packet cleared, for
// another page.
bool MakeDesktopWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, int APage);
bool MakeDesktopColorWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, int APage);
// The visibility flags (tab shown: 1) and the names of the eight pages.
void MakeDesktopMainWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, const bool (&AVisible)[8]);

}  // namespace TandorV2
