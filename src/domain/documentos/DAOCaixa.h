#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/LinhaCaixa.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <utility>

// The one writer of Caixa rows: one column map over TLinhaCaixa. Each insert names the columns it
// stores (the others keep the schema's defaults) and runs on the connection of the caller's open
// transaction; every value is bound.
class TDAOCaixa {
public:
    // The sale's cash rows renumbered (see NumeracaoVenda.h).
    static QString textoNumeracao(const QString& chave);
    // Every column of the map, in its order.
    static const QStringList& Colunas();
    // The columns every till row writes: key, moment, operator, day, value, debit or credit, means,
    // category and turn. A path adds the others it writes.
    static QStringList ColunasComuns();
    static void insere(const QSqlDatabase& db, const TLinhaCaixa& linha, const TEscritaCaixa& escrita);
    // One prepared statement for every row.
    static void insere(const QSqlDatabase& db, const QList<TLinhaCaixa>& linhas, const TEscritaCaixa& escrita);
    // Deletes the document's till rows where `condicao` also holds: empty or " AND …", a fixed text
    // of the program whose markers `valores` binds. Answers the rows deleted.
    static int excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao = {},
                                 const QList<std::pair<QString, QVariant>>& valores = {});
    // The same, answering the day and value of each row deleted, in the order the rows were written
    // (a claim that reads what it removes).
    struct Removida {
        QDate dtData;
        zv::Currency vlValor;
    };
    static QList<Removida> excluiDoDocumentoLendo(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                                  const QList<std::pair<QString, QVariant>>& valores);
    // Moves the document's till rows to person `novaPessoa`; answers the rows changed.
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);
    // Takes `diferenca` off the document's credit-sale row.
    static int reduzVendaPrazo(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency diferenca);
    // Undoes a receipt's till rows: the credit sale and purchase rows it had settled go back to
    // unsettled, the rows it wrote itself are deleted.
    static void desfazRecibo(const QSqlDatabase& db, int nrRecibo);
    // Deletes the till rows of the complementary launches ("A") of a supplier's goods receipt, which
    // the same transaction deletes whole next (TDAOLancto::excluiComplementares): no stamp moves.
    static void excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor);
};
