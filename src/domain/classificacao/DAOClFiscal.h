#pragma once
#include <optional>
#include "platform/db/CopiaRegistro.h"

#include <QString>
#include <QVariant>

namespace zv::db {
class Transacao;
}

// One fiscal classification (table ClFiscal) as its registry writes it.
struct TLinhaClFiscal {
    qint64 cdCodigo = 0;
    QString cdClassificacao; // the NCM
    QString dsClassificacao;
    double vltaxa = 0;       // PIS plus COFINS
    double nrPIS = 0;
    double nrCOFINS = 0;
    QString dsPIS;
    QString dsCOFINS;
    QString EX_IPI;
    QString MemoAdic;
    QVariant IdCEST;         // null: no CEST
    QString dsCodigoNaturezaReceita;
};

// The store of the fiscal classifications: the only writer of ClFiscal. Each write runs in the
// caller's open transaction.
class TDAOClFiscal {
public:
    // Stores the classification under the next free code (taken inside the transaction) and
    // answers that code.
    static qint64 Insere(zv::db::Transacao& t, const TLinhaClFiscal& c);
    // A screen's copy of a classification, as the change below binds it.
    static zv::db::Colunas Copia(const TLinhaClFiscal& c);
    // The change of a classification loaded earlier (`carregada`, of Copia), in the caller's open
    // transaction: locks the row, refuses (zv::db::CopiaVencida naming `registro`) when it went or
    // another station changed one of the columns the user changed, and writes only those; when the
    // NCM changed, the products of this classification that carry the stored NCM follow it.
    static void AlteraCopia(zv::db::Transacao& t, const zv::db::CopiaCarregada& carregada, const TLinhaClFiscal& c,
                            const QString& registro);
    // Answers the rows deleted (0: the classification was already gone). Refused with
    // zv::db::RegistroEmUso, nothing deleted, while a product names it (its code, or its NCM when no
    // other classification of that NCM stays).
    static int Exclui(zv::db::Transacao& t, qint64 cdCodigo);
    // The CEST code (TB_CEST.CEST) of a CEST row; none when no row has that id.
    static std::optional<QString> CestDoId(const QSqlDatabase& db, qint64 idCEST);
    // The legal texts of PIS and COFINS of every classification.
    static void DescreveLeis(zv::db::Transacao& t, const QString& descricao);
    // PIS and COFINS rates (percent) and their sum, on every classification or only on the taxed ones.
    static void AplicaTaxas(zv::db::Transacao& t, double pis, double cofins, double soma, bool soTributadas);
};

namespace zv::dominio {
// Marks the service CFOPs (descriptions with "PRESTACAO" or "SERVICO") unless some CFOP is marked
// already; answers how many were marked.
int marcaCfopsServico(zv::db::Transacao& t);
} // namespace zv::dominio
