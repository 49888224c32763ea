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
// Rewrites customer, seller, day and remarks of booking `dados.id`.
void alteraAgendamento(const TDadosAgendamento& dados);
// Deletes one booking.
void excluiAgendamento(int id);

} // namespace zv::cadastros
