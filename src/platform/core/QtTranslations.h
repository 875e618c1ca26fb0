#pragma once
// Qt's own texts (file dialogs, OK/Cancel, "Look in:") in the interface language: Bulgarian from the
// translations of the Qt installation (Debian's qt6-translations-l10n), English as built in.
namespace zeph::platform {

// 0 installs Qt's Bulgarian translations, 1 removes them, any other value changes nothing. Dialogs
// take the new texts when they are next made. False when the Bulgarian translations are not
// installed (Qt's texts then stay English).
bool useQtTexts(int languageIndex);

}  // namespace zeph::platform
