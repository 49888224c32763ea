#pragma once
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// What the cheque registry writes to table `Cheque`, without widgets: each operation is one
// transaction holding the cheque rows and their event-log rows (option "1"). The screen asks every
// question before calling these.
namespace zv::vendas {

// One cheque as the registry's data page holds it. Empty dates and texts are stored as null.
struct TDadosChequeCadastro {
    qint64 nrCodigo = 0;
    int cdPessoa = 0;
    int cdBanco = 0;
    QString dsAgencia;
    QString nrConta;
    QString dsCheque;
    QString dsComp;
    zv::Currency vlCheque;
    QString dsStatus = QStringLiteral("A"); // "A", "P", "D", "C", "T"
    QString dsDebCred = QStringLiteral("C"); // "C" received, "D" issued
    QDate dtCadastro;
    QDate dtBomPara;
    QDate dtDeposito;
    QDate dtCompensacao;
    QDate dtProrrogado;
    std::optional<int> cdTroca;              // exchange bank, for "T"
    QString dsSitCheque;                     // returned: "N" not paid, "P" paid, empty none
    QDate dtDevolucao;
    QDate dtPgto;
    double vlPgto = 0;
    bool cobranca = false;
    std::optional<int> cdAline;
    QString dsAline;
    QString cpfCnpj;
    QString dsCorrentista;
    QString dsVendedor;
    QString dsTel;
    QString dsNota;
    QString dsMemo;
};

// Who writes: the user's code and the name he logged in with (the row keeps "code name", 15).
struct TAutorCheque {
    int cdUsuario = 0;
    QString nmUsuario;
    QString dsUsuario() const;
};

// How the date of deposit of a cleared cheque is set: the server's date or its date for deposit.
enum class DataDeposito { Hoje, Programada };

class TGravacaoCheque {
public:
    // A cheque with the same number, account, person and bank already exists.
    static bool duplicado(const QSqlDatabase& db, const QString& dsCheque, const QString& nrConta, int cdPessoa, int cdBanco);

    // Inserts a new cheque ("Cadastro de cheque Nr: "): the key is the largest plus one, taken
    // under the key's lock inside the insert's transaction (a collision retries the whole).
    // Answers the key.
    static qint64 inclui(const QSqlDatabase& db, const TDadosChequeCadastro& c, const TAutorCheque& autor);

    // The columns a change of the registry writes, as bound: the copies of a change are compared in
    // this form. An empty return reason is 0 and an empty text.
    static zv::db::Colunas colunasAlteracao(const TDadosChequeCadastro& c);

    // Changes the cheque the registry loaded (`lido` as read, `mostrado` as its page showed it) to
    // what the user left (`c`): only the fields he changed are written, with the change's date and
    // user ("Alteração de cheque Nr: "; a changed number adds the two number-change rows against the
    // number shown). The person, kind, account and clearing code stay. `deposito` answers the date
    // question; without it the date of deposit is `c.dtDeposito`. The exchange bank is the user's
    // only for "T". Refused with zv::db::CopiaVencida, nothing written, when another station deleted
    // the cheque or changed one of those fields since the load. Answers the date of deposit written.
    static QDate altera(const QSqlDatabase& db, const TDadosChequeCadastro& lido, const TDadosChequeCadastro& mostrado,
                        const TDadosChequeCadastro& c, std::optional<DataDeposito> deposito, const TAutorCheque& autor);

    // Deletes the cheque ("Exclusão de cheque Nr:" with the number and amount shown). A cheque
    // already gone throws zv::db::CopiaVencida naming it.
    // Deletes the cheque the screen shows (`lido`, as loaded): refused when another station changed
    // or deleted it since.
    static void exclui(const QSqlDatabase& db, const TDadosChequeCadastro& lido, int cdUsuario);

    // What became of a cheque listed open that is no longer open, as a message tells it ("foi
    // compensado", "foi cancelado", "foi excluído", …); none while it is still open.
    static std::optional<QString> deixouDeEstarAberto(const QSqlDatabase& db, qint64 nrCodigo);

    // Clears one open cheque ("Compensação de cheque."): "P" and the date of deposit. A cheque
    // that is no longer "A" is left alone. Answers the date of deposit stored, none when nothing
    // was cleared.
    static std::optional<QDate> compensa(const QSqlDatabase& db, qint64 nrCodigo, DataDeposito deposito, int cdUsuario);

    // Clears every open cheque of the kind ("C" or "D") whose date for deposit is on or before the
    // server's date, in one statement; `carimbaCompensacao` also stamps the clearing date with the
    // server's date. One event row also when nothing was due. Answers the rows cleared.
    static int compensaVencidos(const QSqlDatabase& db, const QString& debCred, DataDeposito deposito,
                                bool carimbaCompensacao, int cdUsuario);

    // A cheque ticked on the exchange list: its code and the amount the list showed.
    struct ChequeListado {
        qint64 nrCodigo = 0;
        zv::Currency valor;
    };
    struct TrocaFeita {
        int trocados = 0;
        zv::Currency soma;     // the amount of the cheques exchanged
        QStringList deixados;  // each ticked cheque left alone, with what became of it since the list
    };
    // Exchanges the ticked received cheques at bank `cdTroca`: "T", the exchange bank and the
    // server's date as the exchange date. Each is read again under lock, in code order; one no
    // longer open, gone or of another amount than listed is left alone and named in `deixados`.
    // The event "Troca de cheques." records the sum of those exchanged; with none exchanged
    // nothing is written.
    static TrocaFeita troca(const QSqlDatabase& db, QList<ChequeListado> listados, int cdTroca, int cdUsuario);
};

} // namespace zv::vendas
