#pragma once
// Qt's own texts in German: the file dialogs, the standard buttons, an edit
// field's context menu. The boxes whose texts the program gives keep them.

class QCoreApplication;

namespace qt_translation {

// Installs Qt's German translation (qtbase_de) from Qt's translations folder;
// false, and English as before, when it is not there.
bool installGerman(QCoreApplication& app);

}  // namespace qt_translation
