#pragma once
// Qt's own texts (file and print dialogs, standard buttons, the text
// editing menu) in Portuguese (Brazil), from the translations that come
// with Qt.

class QTranslator;

namespace ostrelina {

// Loads Qt's Portuguese (Brazil) translation into `traducao`; false when
// it is not installed (the texts then stay in English).
bool CarregarTraducaoQt(QTranslator& traducao);

}  // namespace ostrelina
