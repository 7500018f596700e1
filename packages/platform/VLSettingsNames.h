// Key paths and value names of the settings store, spelled exactly as the stored
// settings of the suite name them (the store is case-sensitive, so one spelling only).
#pragma once

#include <QLatin1StringView>

namespace VLReg {

// Shared key of the suite and the key of the previous product generation.
inline constexpr QLatin1StringView KeySetup{"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP"};
inline constexpr QLatin1StringView KeyProjects{"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\PROJECTS"};
// A project key is this base + "_" + index, or + "_ACTIVE".
inline constexpr QLatin1StringView KeyProjectBase{"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\PROJECTS\\PROJECT"};
inline constexpr QLatin1StringView KeySetupV7{"SOFTWARE\\VELMORA\\LIMNEX\\SETUP"};

// Folders (key KeySetup).
inline constexpr QLatin1StringView PathToDataDir{"PathToDataDir"};
inline constexpr QLatin1StringView PathToSetupDir{"PathToSetupDir"};
inline constexpr QLatin1StringView PathToAsciiDir{"PathToAsciiDir"};
inline constexpr QLatin1StringView PathToImportDir{"PathToImportDir"};
inline constexpr QLatin1StringView PathToExportDir{"PathToExportDir"};
inline constexpr QLatin1StringView PathToTempDir{"PathToTempDir"};
inline constexpr QLatin1StringView PathToStylesDir{"PathToStylesDir"};
// Where the suite's shared document tree lies when not in the user's documents folder.
inline constexpr QLatin1StringView PathToDocumentsDir{"PathToDocumentsDir"};

// Active window style (key KeySetup).
inline constexpr QLatin1StringView PathToStyleFile{"PathToStyleFile"};
inline constexpr QLatin1StringView StyleName{"StyleName"};

// Program paths (key KeySetup).
inline constexpr QLatin1StringView PathToDatabaseExeFile{"PathToDatabaseExeFile"};
inline constexpr QLatin1StringView PathToConnectExeFile{"PathToConnectExeFile"};
inline constexpr QLatin1StringView PathToKestroExeFile{"PathToKestroExeFile"};
inline constexpr QLatin1StringView PathToProbesExeFile{"PathToProbesExeFile"};
inline constexpr QLatin1StringView PathToWDL_V2_ExeFile{"PathToWDL_V2_ExeFile"};
inline constexpr QLatin1StringView PathToWDL_V3_ExeFile{"PathToWDL_V3_ExeFile"};
inline constexpr QLatin1StringView PathToCalibExeFile{"PathToCalibExeFile"};
inline constexpr QLatin1StringView PathToHandheldExeFile{"PathToHandheldExeFile"};
inline constexpr QLatin1StringView PathToSetupExeFile{"PathToSetupExeFile"};
inline constexpr QLatin1StringView PathToQdlViewerExeFile{"PathToQdlViewerExeFile"};
inline constexpr QLatin1StringView PathToWdlViewerExeFile{"PathToWdlViewerExeFile"};
inline constexpr QLatin1StringView PathToTextEditorExeFile{"PathToTextEditorExeFile"};

// Parameters shared by the main windows (key KeySetup, integers).
inline constexpr QLatin1StringView ColorGroup{"ColorGroup"};
inline constexpr QLatin1StringView MainToolBarSize{"MainToolBarSize"};
inline constexpr QLatin1StringView GraphToolBarSize{"GraphToolBarSize"};
inline constexpr QLatin1StringView GraphListToolBarSize{"GraphListToolBarSize"};
inline constexpr QLatin1StringView MainToolBarPos{"MainToolBarPos"};
inline constexpr QLatin1StringView GraphToolBarPos{"GraphToolBarPos"};
inline constexpr QLatin1StringView GraphListToolBarPos{"GraphListToolBarPos"};

// Projects (key KeyProjects and the project keys).
inline constexpr QLatin1StringView NumOfProjects{"NumOfProjects"};
inline constexpr QLatin1StringView Name{"Name"};
inline constexpr QLatin1StringView Path{"Path"};
inline constexpr QLatin1StringView Info{"Info"};

// The operator and the probe port (key KeySetup), shared by the manager, the device
// programs and the connection program.
inline constexpr QLatin1StringView UserID{"UserID"};
inline constexpr QLatin1StringView UserName{"UserName"};
inline constexpr QLatin1StringView ComPortPB{"ComPortPB"};

// The device path of each COM port the settings name ("COM1".."COM16", "Standard COM"):
// values named like the port, in this key.
inline constexpr QLatin1StringView KeyComPorts{"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\PORTS"};

// The handheld transfer program's own key: the last state of its delete option.
inline constexpr QLatin1StringView KeyHandheld{"SOFTWARE\\VELMORA\\LIMNEX_VK\\TDS"};
inline constexpr QLatin1StringView DeleteFlag{"DeleteFlag"};

// The calibration program keeps its settings under the family key without the
// generation suffix (MainToolBarSize and MainToolBarPos as above), and its probe port
// as PortForDevice in KeySetupV7.
inline constexpr QLatin1StringView KeyCalib{"SOFTWARE\\VELMORA\\LIMNEX\\VLCALIB"};
inline constexpr QLatin1StringView AutoContact{"AutoContact"};
inline constexpr QLatin1StringView PortForDevice{"PortForDevice"};

// Previous generation (key KeySetupV7, read only).
inline constexpr QLatin1StringView PathData{"PathData"};
inline constexpr QLatin1StringView PathSetup{"PathSetup"};

}  // namespace VLReg
