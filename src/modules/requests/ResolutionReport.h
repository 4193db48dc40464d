#pragma once
// The purchase resolution of a request as the report catalogue serves it
// ("Acts.mrd", and "Cont_Acts.mrd" for works and repairs): the request, its
// delivery date and terms, and per line the unit price and the amount each
// of the quoting companies A, B and C offered, with their totals.

#include "framework/TablePrintout.h"

#include <QHash>

namespace db { class Connection; }

class ResolutionPrintout : public TablePrintout {
public:
    enum Kind { Purchase, WorksAndRepairs };
    // The companies' names title their columns, so the request is read first.
    ResolutionPrintout(db::Connection &conn, const QString &purcNo, Kind kind);

    // The request's header, the companies' names and A's code by field.
    const QHash<QString, QString> &request() const { return m_head; }

private:
    ResolutionPrintout(QHash<QString, QString> head, db::Connection &conn, const QString &purcNo, Kind kind);
    QString head(const char *field) const;
    void buildHeader(Kind kind);
    void buildTerms();

    QHash<QString, QString> m_head;
};

namespace reports {
struct Document;
// "Acts.mrd" and "Cont_Acts.mrd": parameter [request number].
Document buildActs(db::Connection &conn, const QStringList &parameters);
Document buildContActs(db::Connection &conn, const QStringList &parameters);
} // namespace reports
