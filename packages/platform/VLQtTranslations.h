// Qt's own texts (file dialog columns and buttons, the context menus of edits, the
// standard buttons) in German, as every text of the suite is, whatever language the
// desktop has. Debian ships the catalogues in the Qt translations package.
#pragma once

// Installs the German catalogue of Qt's base module into the running application (once;
// later calls do nothing). False when the catalogue is missing: Qt then speaks English.
bool VLInstallQtTranslations();
