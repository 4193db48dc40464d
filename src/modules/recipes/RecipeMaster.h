#pragma once
// The recipe master: every recipe whose menu name begins with the text given,
// its figures and its ingredients, one block per recipe; the catalogue serves
// it as "RECIPE_Master.mrd".

#include <QStringList>

namespace db { class Connection; }

namespace reports {
struct Document;
// "RECIPE_Master.mrd": parameter [menu name].
Document buildRecipeMaster(db::Connection &conn, const QStringList &parameters);
} // namespace reports
