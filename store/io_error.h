#pragma once
// A data file's failure: what the store throws. One place turns a system error
// number into the window's text (the error box) and into the German text the
// command line and the reports use.

#include <QString>
#include <stdexcept>
#include <string>

class InOutError : public std::runtime_error {
public:
    enum class Kind { NotFound, AccessDenied, DiskFull, ReadBeyondEnd, Other };

    // The classic numbers for what the system has no error number for.
    static constexpr int kReadBeyondEnd = 100;
    static constexpr int kNotOpen = 103;
    static constexpr int kBadPosition = 131;

    explicit InOutError(int code);
    int code() const { return code_; }
    Kind kind() const { return kind_; }
    // "bu1.dat: Zugriff verweigert".
    QString german(const QString& file) const;

private:
    InOutError(Kind kind, int code, const std::string& windowText);
    int code_;
    Kind kind_;
};
