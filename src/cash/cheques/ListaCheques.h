#pragma once
#include "platform/core/Currency.h"
#include "sales/pagamento/cheque/GravacaoCheque.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace zv::db {
class Consulta;
}

// The reads of the cheque registry, without widgets: the list with its filters, the row colours,
// the exchange list and the look-ups of the data page. Every value is bound.
namespace zv::caixa::cheques {

// The filter fields of the list, in the order of the screen's combo.
enum CampoFiltroCheque {
    FiltroTodos = 0, FiltroCorrentista, FiltroCodigo, FiltroNomeBanco, FiltroDataCadastro, FiltroDataBomPara,
    FiltroDataDeposito, FiltroDataCompensacao, FiltroDataDevolucao, FiltroDataPagamento, FiltroDataProrrogado,
    FiltroCpfCnpj, FiltroNumeroCheque, FiltroNumeroConta, FiltroTitular, FiltroValor
};
const QStringList& itensFiltroCheque();
// Whether the filter field is a period alone (the filter text plays no part).
bool filtroPorData(int campo);

// The list's situation filter, in the order of the screen's group.
enum SituacaoLista { SitTodos = 0, SitACompensar, SitCompensados, SitDevolvidos, SitCancelados, SitTrocados };
const QStringList& itensSituacaoLista();
// The returned sub-state filter: "Devolvido não pago", "Devolvido pago", "Todos".
enum SitDevolvidoLista { DevNaoPago = 0, DevPago, DevTodos };
const QStringList& itensSitDevolvidoLista();

struct FiltroListaCheques {
    bool emitidos = false;             // "Emitidos" (D) or "Recebidos" (C)
    int situacao = SitTodos;
    int sitDevolvido = DevTodos;       // only for "Devolvidos"
    bool cobranca = false;             // only for "Devolvidos"
    std::optional<int> bancoTroca;     // only for "Trocados no Banco"; none is "(Todos)"
    int campo = FiltroTodos;
    QString texto;                     // prefix of the text fields; an empty text filters nothing
    QDate de;
    QDate ate;
    QString ordem;                     // a list column chosen by a title click; empty for the default
};

// The list query for the filter: the visible columns first (bank, person, amount, date for
// deposit, cheque, clearing, registration, agency, account, deposit), then the others.
void montaListaCheques(zv::db::Consulta& consulta, const FiltroListaCheques& filtro);
// The cheque of a record of the list (its columns as the list names them), as the registry's save
// compares it.
zv::vendas::TDadosChequeCadastro chequeDaLista(const QSqlRecord& registro);
// The list columns shown, in order, with their titles.
const QStringList& colunasVisiveisCheque();
const QStringList& titulosColunasCheque();
// Whether a list column may order the list (memo columns may not).
bool colunaOrdenavel(const QString& coluna);

// The colour of a list row: blue for a cheque to deposit today, green for a cleared one, red for
// a past date for deposit, normal for a future one.
enum class CorCheque { Normal, Azul, Verde, Vermelho };
CorCheque corCheque(const QDate& bomPara, const QString& status, const QDate& hoje);

// --- Exchange page ---
struct ChequeTroca {
    qint64 codigo = 0;
    QString correntista;
    QDate bomPara;
    zv::Currency valor;
};
// The open received cheques whose date for deposit (or registration date, `porCadastro`) lies in
// the period, both days included.
QList<ChequeTroca> leChequesTroca(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool porCadastro);
// "000012 - NAME - dd/MM/yyyy - 150.00": the code with at least six digits (every digit of a longer
// one). The list line keeps the code itself in its data (codigoDoItem); nothing reads it back from
// the text.
QString textoItemTroca(const ChequeTroca& c);

// --- Look-ups of the data page ---
using Par = std::pair<QString, int>; // name and code
QList<Par> pessoas(const QSqlDatabase& db);
QList<Par> vendedores(const QSqlDatabase& db);
QList<Par> bancos(const QSqlDatabase& db);
QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco);
// The agency of the company's account; none when there is no such account.
std::optional<QString> agenciaDaConta(const QSqlDatabase& db, int cdBanco, const QString& nrConta);
// The return reason of the code; empty when there is none.
QString descricaoAlinea(const QSqlDatabase& db, int cdAlinea);
// The person of a CPF (11 digits) or CNPJ (14 digits); none when not found.
std::optional<Par> pessoaPorDocumento(const QSqlDatabase& db, const QString& digitos);
// The CPF or CNPJ of the person; empty when there is none.
QString documentoDaPessoa(const QSqlDatabase& db, int cdPessoa);

} // namespace zv::caixa::cheques
