#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::rel { class Dados; }

namespace zv::boletos {

// The filters of the "Consulta" page.
struct FiltroConsultaBoleto {
    enum class Opcao { Todos, NumBoleto, Cliente, Vencimento };
    enum class Situacao { Todos, Recebidos, AReceber };
    enum class Financeiro { Todos, ComVinculo, SemVinculo };
    Opcao opcao = Opcao::Todos;
    QDate de;
    QDate ate;
    QString numero;   // "Nº do Boleto": matched anywhere inside the slip number
    int cdCliente = 0; // "Cliente": the chosen customer's code
    Situacao situacao = Situacao::Todos;
    Financeiro financeiro = Financeiro::Todos;
};

// One row of the issued-slip list: one stored Boleto row with the instalment it is linked to
// (same launch, person, document and slip number); a row without one (a loose slip, or an
// instalment since gone) shows nothing received and its stored value as balance.
struct LinhaConsultaBoleto {
    QString numBoleto;
    QString nmPessoa;
    QString dsLancamento;
    QString numDocumento;
    QDate dtEmissao;
    QDate dtVencimento;
    zv::Currency valor;
    zv::Currency amortizado;
    zv::Currency saldo;
    QDate dtPagamento;
    int cdPessoa = 0;
    qint64 cdBoleto = 0;
};

// The list and the normal report: each Boleto row once, ordered by customer name and slip number.
QList<LinhaConsultaBoleto> ConsultarBoleto(const QSqlDatabase& db, const FiltroConsultaBoleto& filtro);
// The same rows as report data (columns NumBoleto, nmPessoa, dsLancamento, NumDocumento, dtEmissao,
// dtVencimento, Valor, vlAmortizado, Saldo).
zv::rel::Dados dadosConsulta(const QList<LinhaConsultaBoleto>& linhas);
// The grouped report: one line per slip and document of a customer (slip number, document, issue
// and due dates), with the sum of the values of the instalments it names (same customer, launch and
// document; with "c/ vínculo" those that carry the slip's number, with "s/ vínculo" those that do
// not; "Recebidos"/"a Receber" by what they received), each instalment once. A loose slip names no
// instalment and has no line (columns nmPessoa, NumBoleto, dtEmissao, dtVencimento, NumDocumento,
// Valor).
zv::rel::Dados AgruparBoletos(const QSqlDatabase& db, const FiltroConsultaBoleto& filtro);

// Sum of the balances of the rows.
zv::Currency totalAReceber(const QList<LinhaConsultaBoleto>& linhas);

// Whether the slip number is already stored for another customer.
bool ConsultaBoleto(const QSqlDatabase& db, const QString& numero, int cdPessoa);

// Deletes one Boleto row with its event ("Exclusão de boleto. Cod: " + key, option "3") in one
// transaction; other rows of the slip and the instalments' dsBoleto stay. Throws zv::Erro with
// "Não foi possível excluir o boleto selecionado. Tente novamente!" when it fails, and one naming
// the slip, with nothing written, when another station deleted the row since it was listed.
void ExcluiBoleto(const QSqlDatabase& db, qint64 cdBoleto, const QString& numero, zv::Currency valor, int cdUsuario);

} // namespace zv::boletos
