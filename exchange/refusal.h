#pragma once
// Why words cannot come in or go out as asked, in German for the user: a
// file that cannot be imported (the message names the line or element), a
// data folder that cannot give what an export or a sheet needs, or a
// command line that asks for what cannot be. Thrown while a request is read
// and checked; the function that does the whole job turns it into its result.

#include <QString>
#include <stdexcept>

namespace exchange {

class Refusal : public std::runtime_error {
public:
    enum class Kind { InvalidFile, DataFolder, Request };
    Refusal(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind_(kind) {}
    Kind kind() const { return kind_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind kind_;
};

}  // namespace exchange
