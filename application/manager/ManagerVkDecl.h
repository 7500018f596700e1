// Keys, value names and fixed texts of the manager that more than one of its units use.
#pragma once

#include <QLatin1StringView>

namespace VLMng {

// The manager's own settings key; the shared key is VLReg::KeySetup.
inline constexpr QLatin1StringView KeyManager{"SOFTWARE\\VELMORA\\LIMNEX_VK\\MANAGER"};
inline constexpr QLatin1StringView Validate{"Validate"};
inline constexpr QLatin1StringView ShowWelcomePrjDlg{"ShowWelcomePrjDlg"};
inline constexpr QLatin1StringView ShowWelcomeIdDlg{"ShowWelcomeIdDlg"};

inline constexpr QLatin1StringView Title{"Limnex Vk Manager"};
inline constexpr QLatin1StringView DefaultProjectName{"default"};

// Window sizes in pixels.
constexpr int WindowWidth = 1048;
constexpr int ExpandedHeight = 880;
constexpr int CollapsedBodyHeight = 170;

}  // namespace VLMng
