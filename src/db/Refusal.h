#pragma once
// Refusals: an operation the rules do not allow, told to the user in the
// rules' own words. Raised by write units and by the server procedures'
// calls alike, caught by the screens' runs, shown by the standard error
// display.

#include <QString>
#include <stdexcept>

// Raised to refuse an operation; shown like any other failure.
class EUserExcept : public std::runtime_error {
public:
    explicit EUserExcept(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A document's own refusal a user reads as a notice, not as a failure: a
// confirmed document that cannot be changed any more, a day already closed,
// a document deleted meanwhile, a posting the stock procedures refuse.
// Shown in the information box.
class ERefusal : public EUserExcept {
public:
    using EUserExcept::EUserExcept;
};
