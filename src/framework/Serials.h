#pragma once
// Keys numbered as maximum + 1 inside the saving transaction. Two
// workstations saving at the same moment can read the same maximum; the
// second insert then meets the first one's key. Instead of losing the
// user's work, the attempt is undone to a savepoint and made again with the
// next number, a few times, inside the same transaction.

#include "db/Connection.h"
#include "db/Query.h"

#include <QString>
#include <functional>

// `attempt` reads the next number and inserts with it. Throws the last
// error when the key is still taken after `tries` attempts, or at once for
// any other error.
void InsertWithNextSerial(db::Connection &conn, const std::function<void()> &attempt, int tries = 5);

namespace widgets { class RecordSet; }

// Inserts the current record of `rec` (`insertSql`, bound from the record)
// under a code that is its class's code followed by the next serial:
// `nextCodeSql` draws it from :DIVIDE_CODE, the record's DIVIDE_CODE, and
// the record's ITEM_CODE takes it. The next serial again when another
// workstation took that one first.
void InsertWithClassCode(db::Connection &conn, widgets::RecordSet &rec, const QString &nextCodeSql,
                         const QString &insertSql);

// The next running number of a key read as maximum + 1 (`sql` returns it as
// its first column) for the number column `table`.`column`: a number the
// column cannot hold (100 for two digits, 1000 for three) is refused with
// EUserExcept (kMsgSerialFull) instead of failing on the server.
QString NextSerial(db::Connection &conn, const QString &sql, const db::Params &params, const char *table,
                   const char *column);
// The most lines a document's line number column holds; more are refused
// with EUserExcept (kMsgTooManyLines).
void RequireLineCapacity(int lines, const char *table, const char *column);
// The greatest whole number the catalogue's number column holds.
int SerialCapacity(const char *table, const char *column);

inline const QString kMsgSerialFull = QStringLiteral("일련번호는 %1까지입니다. 더 이상 등록할 수 없습니다.");
inline const QString kMsgTooManyLines = QStringLiteral("항목은 %1개까지 입력할 수 있습니다.");
