#include "domain/fidelidade/NEGUsoPontos.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Relogio.h"

#include <cstdlib>

namespace {

constexpr qint64 MsPorDia = 24LL * 60 * 60 * 1000;

// Whole days between two moments, whichever comes first.
qint64 diasEntre(const QDateTime& a, const QDateTime& b)
{
    return std::llabs(a.msecsTo(b)) / MsPorDia;
}

} // namespace

QDateTime TNEGUsoPontos::GetUltimaDataDeUsoDePontos(const TCliente& cliente)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(zv::dominio::conexao()).date();
    const QDateTime inicioHoje(hoje, QTime(0, 0));
    const int dias = cliente.fator() ? cliente.fator()->diasExpiracao() : 0;
    const QDateTime limite(hoje.addDays(-dias), QTime(0, 0));

    // The last event: the later of the last use and the last reset.
    const QDateTime uso = TDAOUsoPontos::GetUltimaDataDeUsoDePontos(cliente);
    const QDateTime zerou = TDAOUsoPontos::GetUltimaDataZerouPontos(cliente);
    QDateTime ultimo = uso;
    if (!ultimo.isValid() || (zerou.isValid() && zerou > ultimo))
        ultimo = zerou;

    if (ultimo.isValid())
        return diasEntre(ultimo, inicioHoje) <= dias ? ultimo : limite;

    // Never used nor reset: from the enrolment day while it is within the expiry.
    if (cliente.dtFidelizacao().isValid()) {
        const qint64 desdeAdesao = diasEntre(cliente.dtFidelizacao(), inicioHoje);
        if (desdeAdesao <= dias)
            return QDateTime(hoje.addDays(-desdeAdesao), QTime(0, 0));
    }
    return limite;
}
