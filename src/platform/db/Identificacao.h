#pragma once
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zv::db {

// A look-up of the one record a stored text names: a description, a name, a document number,
// typed by a person or read from a document or a file. The rule, the same answer on both engines:
//  - a row whose text is exactly the one given comes first;
//  - only when none is, the text matches folded (case and accents ignored, zv_fold), so "Água"
//    finds "Água" even where "AGUA" exists, and "agua" finds either;
//  - of the rows that match alike, the one of the smallest key comes first.
// The pieces go into the caller's statement, whose other conditions stay its own:
//   Consulta q(db, "SELECT cdTipo FROM TpLancto WHERE " + d.condicao() + " ORDER BY " + d.ordem("cdTipo") + " LIMIT 1");
//   d.liga(q, texto).executa();
// A text that cannot differ by case or accents (digits of a CPF) still takes the order, so two
// holders of one number answer the smaller code on either engine.
class TextoIdentifica {
public:
    // `coluna` as the statement names it ("T.dsCusto"); `marca` the parameter's name, distinct
    // from the statement's others (a second marca + "_exato" is bound as well).
    explicit TextoIdentifica(QString coluna, QString marca = QStringLiteral("identifica"));

    // "zv_fold(<coluna>) = zv_fold(:<marca>)": every row the text names, exact or folded.
    QString condicao() const;
    // "CASE WHEN <coluna> = :<marca>_exato THEN 0 ELSE 1 END, <chave>": the exact rows first, then
    // by key (`chave` may list several columns: "P.cdPessoa" or "cdGrupo, cdSubGrupo").
    QString ordem(const QString& chave) const;
    // Binds the text to both markers.
    Consulta& liga(Consulta& q, const QString& texto) const;

private:
    QString m_coluna;
    QString m_marca;
};

// The first column of the first row of `select` ("SELECT cdTipo FROM TpLancto", without a WHERE)
// among the rows whose `coluna` names `texto`, by the rule above, and that meet `outras` when given
// (conditions joined by AND, "P.Ser = :ser", whose values `lista` binds); a null QVariant when none
// does.
QVariant identifica(const QSqlDatabase& db, const QString& select, const QString& coluna, const QString& chave,
                    const QString& texto, const QString& outras = {}, Parametros lista = {});

// The record a typed part of a text picks (a reference's beginning, a nickname's piece): among the
// rows whose `coluna` matches `texto` as `busca` filters (zv::db::filtroTexto: folded, the user's
// wildcards as the mode takes them), the row whose whole text is exactly `texto` first; of the
// others the first in `ordem` (the order of the list the answer is shown in, ending with its key,
// so that two alike answer the same on both engines). `outras` and `lista` as for identifica.
QVariant identificaPorBusca(const QSqlDatabase& db, const QString& select, const QString& coluna, const QString& ordem,
                            const QString& texto, Busca busca, const QString& outras = {}, Parametros lista = {});

// The same rule over a list in memory (a screen's list of names): the position of the entry of
// `textos` that `texto` names, exact first, folded (zv::db::dobra, as zv_fold) only when none is;
// of entries alike, the one of the smallest key in `chaves` (same positions), or the first when
// the list carries no keys. -1 when none does.
int indiceIdentificado(const QStringList& textos, const QString& texto, const QList<qint64>& chaves = {});

} // namespace zv::db
