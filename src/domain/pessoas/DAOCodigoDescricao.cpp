/*
 * Keeps six small code-and-description tables through one set of methods. Each method first looks
 * the table name up in a fixed list, and the entry found supplies the column names and statements,
 * so the caller's own text never becomes part of the SQL. A new row draws its code inside a
 * transaction, a change compares the loaded description with the new one, and a deletion first
 * checks for references.
 */
#include "domain/pessoas/DAOCodigoDescricao.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace {

// A known table with its code column and statements.
struct TabelaCodigoDescricao {
    // Only altera needs colunaDescricao; the insert and delete texts already name their columns.
    QLatin1StringView tabela;
    QLatin1StringView colunaCodigo;
    QLatin1StringView colunaDescricao;
    // Both statements bind under the names codigo and descricao, whatever the table calls its
    // columns, so one parameter list serves each entry.
    const char* insere;
    const char* exclui;
};

// The names in an entry must agree with those inside its statements: inclui computes the new code
// from colunaCodigo but stores it through the insert text.
const TabelaCodigoDescricao TabelasCodigoDescricao[] = {
    {QLatin1StringView("TpCliente"), QLatin1StringView("cdCodigo"), QLatin1StringView("nmTipo"),
     "INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (:codigo, :descricao)",
     "DELETE FROM TpCliente WHERE cdCodigo = :codigo"},
    {QLatin1StringView("Regiao"), QLatin1StringView("cdRegiao"), QLatin1StringView("dsRegiao"),
     "INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (:codigo, :descricao)",
     "DELETE FROM Regiao WHERE cdRegiao = :codigo"},
    {QLatin1StringView("Cargo"), QLatin1StringView("cdCargo"), QLatin1StringView("nmCargo"),
     "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (:codigo, :descricao)",
     "DELETE FROM Cargo WHERE cdCargo = :codigo"},
    {QLatin1StringView("Setor"), QLatin1StringView("cdSetor"), QLatin1StringView("dsSetor"),
     "INSERT INTO Setor (cdSetor, dsSetor) VALUES (:codigo, :descricao)",
     "DELETE FROM Setor WHERE cdSetor = :codigo"},
    {QLatin1StringView("Escola"), QLatin1StringView("cdEscola"), QLatin1StringView("dsEscola"),
     "INSERT INTO Escola (cdEscola, dsEscola) VALUES (:codigo, :descricao)",
     "DELETE FROM Escola WHERE cdEscola = :codigo"},
    {QLatin1StringView("SerieEscolar"), QLatin1StringView("cdSerie"), QLatin1StringView("dsSerie"),
     "INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (:codigo, :descricao)",
     "DELETE FROM SerieEscolar WHERE cdSerie = :codigo"},
};

// The match is exact, case included: "Cargo" is found, "cargo" throws. The reference stays valid
// because it points into the static list.
const TabelaCodigoDescricao& tabelaConhecida(const QString& tabela)
{
    for (const TabelaCodigoDescricao& t : TabelasCodigoDescricao)
        if (tabela == t.tabela)
            return t;
    throw zv::Erro(QStringLiteral("Tabela de código e descrição desconhecida: ") + tabela);
}

} // namespace

qint64 TDAOCodigoDescricao::inclui(const QSqlDatabase& db, const QString& tabela, const QString& descricao)
{
    const TabelaCodigoDescricao& t = tabelaConhecida(tabela);
    // Joins the caller's transaction, so the code is taken and used under one lock.
    zv::db::Transacao transacao(db);
    const qint64 codigo = zv::db::proximaChave(db, QString(t.tabela), QString(t.colunaCodigo));
    zv::db::executa(db, QString::fromLatin1(t.insere), {{"codigo", codigo}, {"descricao", descricao}});
    transacao.confirma();
    return codigo;
}

void TDAOCodigoDescricao::altera(const QSqlDatabase& db, const QString& tabela, const QVariant& codigo,
                                 const QString& carregada, const QString& descricao, const QString& registro)
{
    const TabelaCodigoDescricao& t = tabelaConhecida(tabela);
    const QString coluna(t.colunaDescricao);
    // The code travels apart as the key, so only the description is compared and written.
    zv::db::gravaAlteracoes(db, QString(t.tabela), {{QString(t.colunaCodigo), codigo}}, {{coluna, carregada}},
                            {{coluna, descricao}}, registro);
}

bool TDAOCodigoDescricao::exclui(const QSqlDatabase& db, const QString& tabela, const QVariant& codigo)
{
    const TabelaCodigoDescricao& t = tabelaConhecida(tabela);
    // A code still named elsewhere (customers of a type or region, employees of a position or sector,
    // school lists of a school or grade …) stays.
    zv::db::exigeSemReferencias(db, QString(t.tabela), {{QString(t.colunaCodigo), codigo}});
    // Reached only when the reference check did not throw; zero deleted rows become false.
    return zv::db::executa(db, QString::fromLatin1(t.exclui), {{"codigo", codigo}}) > 0;
}

qint64 TDAOCodigoDescricao::proximoCodigo(const QSqlDatabase& db, const QString& tabela)
{
    const TabelaCodigoDescricao& t = tabelaConhecida(tabela);
    // MAX of an empty table is NULL, which reads as 0, so the first code offered is 1; after 41
    // comes 42. Nothing reserves the number here.
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString(t.colunaCodigo), QString(t.tabela))).toLongLong() + 1;
}
