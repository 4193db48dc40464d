#include "db/procedures/PostingMarks.h"

#include <QRegularExpression>

namespace db::stock {

namespace {

// A document a row of a table belongs to: its journal kind and the
// expression of its key, R standing for the row (NEW or OLD).
struct Mark {
    const char *kind;
    const char *key;
};

struct MarkedTable {
    const char *table;
    std::vector<Mark> marks;
};

// A transfer issue-out's issue belongs to its transfer.
#define LEG_OF_ISSUE(HEADER)                                                                                       \
    "(SELECT T.MOVE_NO FROM OD020MS T WHERE T.DELI_NO = " HEADER ".DELI_NO AND " HEADER ".DELI_GUBUN = '2')"
#define ISSUE_HEADER "OD010MS H WHERE H.DELI_DATE = R.DELI_DATE AND H.STRG_CODE = R.STRG_CODE AND H.DELI_NUM = R.DELI_NUM"
#define RETU_KEY "DAY(R.RETU_DATE) || '|' || R.C_CODE || '|' || CAST(CAST(R.RETU_NUM AS INTEGER) AS VARCHAR(5))"

const std::vector<MarkedTable> &markedTables()
{
    static const std::vector<MarkedTable> all = {
        {"OC010MS", {{"PUT", "R.INSP_NO"}}},
        {"OC010DT", {{"PUT", "(SELECT H.INSP_NO FROM OC010MS H WHERE H.INSP_DATE = R.INSP_DATE AND H.C_CODE = R.C_CODE "
                             "AND H.INSP_NUM = R.INSP_NUM)"}}},
        {"OD010MS", {{"DELI", "R.DELI_NO"}, {"MOVE", LEG_OF_ISSUE("R")}}},
        {"OD010DT", {{"DELI", "(SELECT H.DELI_NO FROM " ISSUE_HEADER ")"},
                     {"MOVE", "(SELECT T.MOVE_NO FROM OD020MS T, " ISSUE_HEADER " AND T.DELI_NO = H.DELI_NO "
                              "AND H.DELI_GUBUN = '2')"}}},
        {"OD020MS", {{"MOVE", "R.MOVE_NO"}}},
        {"OD020DT", {{"MOVE", "(SELECT H.MOVE_NO FROM OD020MS H WHERE H.MOVE_DATE = R.MOVE_DATE "
                              "AND H.FROM_STRG_CODE = R.FROM_STRG_CODE AND H.TO_STRG_CODE = R.TO_STRG_CODE "
                              "AND H.MOVE_NUM = R.MOVE_NUM)"}}},
        {"OD030MS", {{"RETU", RETU_KEY}}},
        {"OD030DT", {{"RETU", RETU_KEY}}},
        {"OZ020MS", {{"SIL", "DAY(R.SILS_DATE) || '|' || R.STRG_CODE || '|' || R.SILS_GUBUN"}}},
    };
    return all;
}

#undef LEG_OF_ISSUE
#undef ISSUE_HEADER
#undef RETU_KEY

// A key's DAY(column), the date as 'YYYY-MM-DD' in what the engine has by
// itself: the triggers run also where the program's own SQLite functions are
// not registered (an administrator's sqlite3 shell). The program stores a
// date on SQLite as that text.
QString withDays(QString key, Engine engine)
{
    static const QRegularExpression day(QStringLiteral("DAY\\(([^)]+)\\)"));
    return key.replace(day, engine == Engine::SQLite ? QStringLiteral("SUBSTR(\\1,1,10)")
                                                     : QStringLiteral("TO_CHAR(\\1,'YYYY-MM-DD')"));
}

// The marks of the row `row` (NEW or OLD) of the table.
QString markStatements(const MarkedTable &t, const char *row, Engine engine)
{
    QString out;
    for (const Mark &m : t.marks) {
        const QString key = withDays(QString::fromLatin1(m.key), engine);
        out += QStringLiteral("INSERT INTO OZ_POSTING_DIRTY (SRC_KIND, SRC_KEY) SELECT '%1', K FROM (SELECT %2 K) X "
                              "WHERE K IS NOT NULL AND K <> ''; ")
                   .arg(QLatin1String(m.kind), QString(key).replace(QLatin1String("R."), QLatin1String(row) + QLatin1Char('.')));
    }
    return out;
}

} // namespace

QStringList postingMarkTriggers(Engine engine)
{
    QStringList ddl;
    for (const MarkedTable &t : markedTables()) {
        const QLatin1String table(t.table);
        if (engine == Engine::SQLite) {
            ddl << QStringLiteral("CREATE TRIGGER OZ_MARK_%1_I AFTER INSERT ON %1 BEGIN %2END").arg(table, markStatements(t, "NEW", engine))
                << QStringLiteral("CREATE TRIGGER OZ_MARK_%1_U AFTER UPDATE ON %1 BEGIN %2%3END")
                       .arg(table, markStatements(t, "OLD", engine), markStatements(t, "NEW", engine))
                << QStringLiteral("CREATE TRIGGER OZ_MARK_%1_D AFTER DELETE ON %1 BEGIN %2END").arg(table, markStatements(t, "OLD", engine));
            continue;
        }
        ddl << QStringLiteral("CREATE OR REPLACE FUNCTION OZ_MARK_%1() RETURNS trigger AS $$ BEGIN "
                              "IF TG_OP <> 'INSERT' THEN %2END IF; "
                              "IF TG_OP <> 'DELETE' THEN %3END IF; "
                              "RETURN NULL; END $$ LANGUAGE plpgsql")
                   .arg(table, markStatements(t, "OLD", engine), markStatements(t, "NEW", engine))
            << QStringLiteral("CREATE TRIGGER OZ_MARK_%1 AFTER INSERT OR UPDATE OR DELETE ON %1 "
                              "FOR EACH ROW EXECUTE FUNCTION OZ_MARK_%1()")
                   .arg(table);
    }
    return ddl;
}

} // namespace db::stock
