#pragma once
// The demo history writes each document as the clerk who would have saved
// it: the write units stamp the session's employee number, so it is set for
// the save and given back after.

#include "session/Session.h"

#include <QString>

class ActingAs {
public:
    explicit ActingAs(const QString &empNo) : m_saved(gEmpNo) { gEmpNo = empNo; }
    ~ActingAs() { gEmpNo = m_saved; }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

private:
    QString m_saved;
};
