#pragma once
#include "frame/forms/MdRel.h"
#include "frame/store/ConsultaPreparada.h"

#include <QDate>

// The pre-sale bookings' print ("Relatório de Agendamentos de Pré-Vendas"): a group per seller,
// one line per booking (customer, booked day, settlement day) and the count of bookings.
class TFrmRelAgendamento : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelAgendamento(const ConsultaPreparada& consulta, const QDate& inicio, const QDate& fim, QWidget* parent = nullptr);

    // Whether the statement found any booking.
    bool temDados() const { return m_temDados; }

private:
    bool m_temDados = false;
};
