#pragma once
// A data file's failure as the command line and the editor's report box say
// it: in German, naming the file. The window's error box keeps the store's own
// texts.

#include <QString>

class InOutError;

namespace exchange {

QString storeError(const QString& file, const InOutError& e);

}  // namespace exchange
