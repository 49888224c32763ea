#pragma once
#include "makerlink/chamadostecnicos/relatorios/FiltrosChamado.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

namespace zv::db {
class Consulta;
}

// The list page of the service-call registers and the look-up lists of their data pages, read
// with bound values.
namespace zv::chamadostecnicos {

// Where the two registers' lists differ.
struct OpcoesLista {
    // "Baixados" compares the departure date with the period (the register with e-mail); otherwise
    // every status compares the call date.
    bool baixadosPelaSaida = false;
    // The closing time as column hrEncerramento ("00:00:00" when none).
    bool comEncerramento = false;
};

// Prepares the list statement: the calls whose customer has a customer row and whose technician
// an employee row, in the period, with the filters of `f` as bound values ("Público": any customer
// classification but "I"), ordered by date and scheduled time (by number for the number filter).
// Columns: Número, Data, Hora_Marcada, Tipo, Status, Cliente, Técnico, Solução, Codigo_cli,
// Codigo_Tec, Contato, Data_Chegada, Hora_Saida, dsPublicoPrivado, Hora_Chegada, Data_Saida, Causa
// and, with the option, hrEncerramento.
void montaLista(zv::db::Consulta& q, const FiltroListaChamados& f, const OpcoesLista& opcoes);

// Name and code lists of the data page, in name order.
// Active people with an employee row of an existing job.
QList<std::pair<QString, int>> tecnicos(const QSqlDatabase& db);
// People of kind "C".
QList<std::pair<QString, int>> clientes(const QSqlDatabase& db);
// Every product, by name.
QList<std::pair<QString, int>> produtos(const QSqlDatabase& db);
// The type name of the customer (nmTipo of TpCliente through Cliente.cdCodigo); empty when none.
QString tipoContrato(const QSqlDatabase& db, int cdPessoa);
// The product's retail price, the unit value of a material added to a call.
zv::Currency precoProduto(const QSqlDatabase& db, int cdProduto);

} // namespace zv::chamadostecnicos
