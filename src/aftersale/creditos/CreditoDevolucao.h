#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::db {
class Consulta;
}

namespace zv::posvenda {

// Whose credits a screen keeps: customers' (persons without a supplier row) or suppliers'.
enum class LadoCredito { Cliente, Fornecedor };

// A credit as the data page shows it.
struct TDadosCredito {
    QString numero;      // the returned launch's number: up to 8 characters, upper case, no blanks
    QDate emissao;
    std::optional<int> cdVendedor;
    QString vendedor;    // the salesperson's text on screen
    int cdPessoa = 0;
    QString pessoa;      // the person's name
    zv::Currency valor;
    zv::Currency saldo;  // read from the instalment; 0 for a new credit
    QString observacoes;
    TChaveDocumento chave() const { return {numero, cdPessoa, QStringLiteral("Y")}; }
};

enum class CampoFiltroCredito { Todos, Lancamento, Pessoa, Estado, Data };

struct TFiltroCredito {
    CampoFiltroCredito campo = CampoFiltroCredito::Pessoa;
    QString texto;
    QDate de, ate;
};

// The credits from returned goods: a "Y" launch with one instalment through the domain's account
// store. Each write is one transaction; its messages are shown after it ended.
class TCreditoDevolucao {
public:
    // The number as stored: blanks removed, upper case.
    static QString normalizaNumero(const QString& texto);
    // The list statement prepared on `q` with its values bound: columns DsLacnto, cdpessoa,
    // cdcomissao, Data, Saldo, Valor, UF, Cliente, dsObs, Vendedor.
    static void preparaLista(zv::db::Consulta& q, LadoCredito lado, const TFiltroCredito& f);
    // The credits with a balance above zero, by emission date.
    static QList<TDadosCredito> lista(const QSqlDatabase& db, LadoCredito lado, const TFiltroCredito& f);

    static bool inclui(const QSqlDatabase& db, LadoCredito lado, const TDadosCredito& c, int cdUsuario);
    enum class Alteracao { Gravada, Recusada, Desatualizada };
    // Rewrites the credit as the screen loaded it (`carregado`: its key and the values read), whatever
    // number the screen shows now; the amount spent stays. Its first write claims the credit
    // (TDAOLancto::reclamaCopia: the document's lock, before the credit's, as a cancellation takes
    // them); then, under the lock every spending of the person's credit takes, the stored credit is
    // read again: one cancelled, changed, moved or deleted since it was loaded is refused
    // (Desatualizada: to be loaded again), and a
    // credit with any part spent never moves to another person (Recusada, naming what was spent:
    // the sale or entry that spent it could no longer give it back). Nothing is written on a refusal.
    static Alteracao altera(const QSqlDatabase& db, LadoCredito lado, const TDadosCredito& carregado, const TDadosCredito& c,
                            int cdUsuario);
    // A credit with any part spent is never deleted: the sale or receipt that spent it could no
    // longer give it back. `recusaExclusao` names what was spent and where (empty: nothing spent);
    // `exclui` claims the credit first, as `altera` does (a cancelled one is no longer deleted),
    // checks it again under the lock every spending of the person's credit takes, and shows the
    // refusal as a warning.
    static QString recusaExclusao(const QSqlDatabase& db, const TChaveDocumento& chave);
    static bool exclui(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency valor, int cdUsuario);

    // The person's name by code, active or not (empty when there is none).
    static QString nomePessoa(const QSqlDatabase& db, int cdPessoa);
    // The narrow-printer slip: 26 lines for a customer, 25 for a supplier.
    static QStringList comprovante(LadoCredito lado, const TDadosCredito& c, const QString& nmEmpresa);
    // Hands the slip to the narrow printer's configured command; a failure is shown as an error.
    static bool imprimeComprovante(LadoCredito lado, const TDadosCredito& c, const QString& nmEmpresa);
};

} // namespace zv::posvenda
