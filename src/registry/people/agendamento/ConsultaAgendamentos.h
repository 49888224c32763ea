#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace zv::db {
class Consulta;
}

// The pre-sale bookings' statements, without widgets: the list, the report and the two look-ups
// of the booking screen.
namespace zv::cadastros {

// A booking as the list and the report read it: id, cod_cliente, Cliente (the customer's name),
// cod_usuario, Funcionario (the seller's name), dt_agendamento, dt_baixa, obs.
QString sqlAgendamentos();

// The list's filter fields, in the order of the screen's combo.
enum class FiltroAgendamento { Cliente = 0, Vendedor = 1 };

// The list: names of the customer (or seller) starting with the typed text (a "%" typed is kept as
// a pattern), only the settled bookings when `soBaixadas`, by customer name.
void montaListaAgendamentos(zv::db::Consulta& consulta, FiltroAgendamento filtro, const QString& texto, bool soBaixadas);

// What the report prints: one customer and one seller when their codes are given (null: all), the
// bookings whose booked day (or settlement day, `porBaixa`) lies within the period, both ends in.
struct TFiltroRelAgendamento {
    QVariant cdCliente;
    QVariant cdVendedor;
    bool porBaixa = false;
    QDate inicio;
    QDate fim;
};
// The report's statement with its values bound, by seller name, booked day and customer name.
ConsultaPreparada consultaRelAgendamentos(const TFiltroRelAgendamento& filtro);

// An entry of the screen's look-ups: the person's name and code and, for a customer, the code of
// its registered seller (null when it has none).
struct TPessoaAgenda {
    QString nome;
    int codigo = 0;
    QVariant vendedor;
};
// Active customers (with their seller) and active employees, by name.
QList<TPessoaAgenda> clientesAtivosAgenda();
QList<TPessoaAgenda> vendedoresAtivosAgenda();

} // namespace zv::cadastros
