#pragma once
#include <QDate>
#include <QString>

// Saving and deleting a pre-sale booking, without widgets; each write is one transaction on the
// main connection and throws zv::db::ErroBanco when it fails (nothing kept).
namespace zv::cadastros {

struct TDadosAgendamento {
    int id = 0; // the booking's key; 0 for a new one
    int cdCliente = 0;
    int cdVendedor = 0;
    QDate data; // the booked day (any time of day is dropped)
    QString obs;
};

// Inserts the booking and answers the key the database gave it.
int incluiAgendamento(const TDadosAgendamento& dados);
// The change of booking `novo.id` the screen loaded (`lido`: as the list read it; `mostrado`: as the
// screen showed it) to `novo`: only the customer, seller, day or remarks changed are written;
// refused with zv::db::CopiaVencida, nothing written, when the booking went or another station
// changed those same fields since the load.
void alteraAgendamento(const TDadosAgendamento& lido, const TDadosAgendamento& mostrado, const TDadosAgendamento& novo);
// Deletes one booking; false when it was not there.
bool excluiAgendamento(int id);
// "o agendamento 12": how a refusal names a booking.
QString registroAgendamento(int id);

} // namespace zv::cadastros
