/*
 * Registers TO_CHAR, LPAD, SYSDATE, DEC_MUL and DEC_DIV as C callbacks on the connection's raw
 * sqlite3 handle, giving SQLite the functions the shared statements call. The callbacks read their
 * arguments as UTF-8 text or doubles and answer with text or doubles. TO_CHAR and LPAD give NULL
 * for a NULL first argument, and the decimal functions give NULL for either NULL operand. TO_CHAR
 * relies on formatDateText, which reads fixed positions of date text.
 */
#include "db/SqliteFunctions.h"
#include "db/DbError.h"
#include "db/Decimal.h"

#include <QDateTime>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

QString argText(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // SQL NULL gives a null QString.
    return p ? QString::fromUtf8(p) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when this returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void toChar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, formatDateText(argText(argv[0]), argText(argv[1])));
}

// LPAD('7', 3, '0') gives "007" and LPAD('x', 4, 'ab') gives "abax". LPAD('12345', 3) keeps the
// first three characters, "123". A width of 0 or less gives empty text, and an empty fill only
// cuts.
void lpad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(argv[0]);
    const int width = sqlite3_value_int(argv[1]);
    const QString fill = argc > 2 ? argText(argv[2]) : QStringLiteral(" ");
    if (width <= 0) {
        resultText(ctx, QString());
        return;
    }
    if (s.size() >= width || fill.isEmpty()) {
        resultText(ctx, s.left(width));
        return;
    }
    QString pad;
    while (pad.size() < width - s.size())
        pad += fill;
    resultText(ctx, pad.left(width - s.size()) + s);
}

// A statement over many rows calls it once a row: the text is made anew only
// when the second changes.
void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The cache is per thread, so calls on different threads never share it.
    thread_local qint64 second = -1;
    thread_local QByteArray text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        second = now;
        text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    }
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// DEC_MUL(a, b, scale): the product rounded as PostgreSQL rounds the exact
// product of two NUMERIC figures; SQLite would round the product's double.
void decMul(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, multiplyAt(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                          sqlite3_value_int(argv[2])));
}

// DEC_DIV(a, b, scale): the exact quotient rounded half away from zero, 0
// for a divisor of 0.
void decDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, divideAt(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                        sqlite3_value_int(argv[2])));
}

} // namespace

QString formatDateText(const QString &value, const QString &format)
{
    // Reads positions of 'YYYY-MM-DD HH:MI:SS' text: year at 0, month at 5, day at 8, hour at 11,
    // minute at 14 and second at 17. A part past the end of shorter text is empty.
    const QString year = value.mid(0, 4), month = value.mid(5, 2), day = value.mid(8, 2);
    const QString hour = value.mid(11, 2), minute = value.mid(14, 2), second = value.mid(17, 2);
    QString out;
    const QString f = format.toUpper();
    for (qsizetype i = 0; i < f.size();) {
        auto take = [&](const char *token, const QString &part) {
            const qsizetype n = qsizetype(qstrlen(token));
            if (f.mid(i, n) != QLatin1String(token))
                return false;
            out += part;
            i += n;
            return true;
        };
        // Tokens are matched on the upper-cased format, but other characters are copied from the
        // format as given. HH24 is tried before MM. With 'YYYYMM', the result is the year's four
        // digits followed by the month's two.
        if (take("YYYY", year) || take("HH24", hour) || take("MM", month) || take("DD", day)
            || take("MI", minute) || take("SS", second))
            continue;
        out += format.at(i);
        ++i;
    }
    return out;
}

void registerSqliteFunctions(QSqlDatabase &db)
{
    // The driver's handle is a QVariant holding a sqlite3 pointer, so db must be an open SQLite
    // connection.
    auto *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    if (!handle)
        throw DbError(QStringLiteral("SQLite handle not available"));
    // SYSDATE is registered without SQLITE_DETERMINISTIC, since its answer changes over time. LPAD
    // is registered for two and for three arguments on one callback that reads argc.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "TO_CHAR", 2, flags, nullptr, toChar, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "LPAD", 2, flags, nullptr, lpad, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "LPAD", 3, flags, nullptr, lpad, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "SYSDATE", 0, SQLITE_UTF8, nullptr, sysdate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "DEC_MUL", 3, flags, nullptr, decMul, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "DEC_DIV", 3, flags, nullptr, decDiv, nullptr, nullptr, nullptr);
}

} // namespace db
